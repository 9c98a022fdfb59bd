/*
 * Declares a record for an item and the component that holds a bot's records in one general list
 * and several narrower ones. The pickup passes its kind to GenricThingsPicker on the bot that
 * touches it.
 */
#pragma once
// What a bot carries; only the first gun is used: the weapon model shown when the bot arms.
#include <vector>

#include "engine/Engine.h"

namespace DrovaneAI {

class BaseEnemy;

enum class InventoryType {
  Guns = 0,
  Shirts = 1,
  Pants = 2,
  Jackets = 3,
  Heads = 4,
  Eyes = 5,
  Shoes = 6,
  Bagpack = 7,
  Gillie = 8
};

struct Items {
  engine::Ref<engine::GameObject> Item;
  int ItemNo = 0;
  bool inInventory = false;
  // Objects are compared by address, so two copies of the same thing differ, while two empty
  // references match if the number and flag agree.
  bool operator==(const Items& o) const {
    return Item.get() == o.Item.get() && ItemNo == o.ItemNo && inInventory == o.inInventory;
  }
};

class Inventrory : public engine::Behaviour {
  ENGINE_COMPONENT(Inventrory, engine::Behaviour)

 public:
  std::vector<Items> _inventoryList;
  // The lists do not pair one to one with InventoryType: Jackets and Eyes have none here, while
  // _hats, _hairs and _helmets have no kind.
  std::vector<Items> _guns, _shirts, _pants, _heads, _shoes, _bagPack, _gillieSuits, _hats, _hairs,
      _helmets;

  static void DeclareOperations(engine::OperationBuilder<Inventrory>& ops);

  void Custom_Start();
  void GenricThingsPicker(InventoryType type);
  void playpickAnim();
  void WeaponPicked();
  void AddInInventoryList(const Items& item);
  void RemoveFromInventoryList(const Items& item);
  static void TurnInventoryThings(engine::GameObject* object, bool on);
  void AddInInventory(int, InventoryType) {}

 private:
  BaseEnemy* Hub();
  engine::Ref<BaseEnemy> hub_;
};

}  // namespace DrovaneAI
