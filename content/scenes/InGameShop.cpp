// The in-mission weapon shop: a HUD button opens it over the frozen mission; a few weapons of
// the catalogue to buy or switch to, the balance, and the not-enough-cash notice.
#include "content/Builders.h"
#include "content/WeaponCatalogue.h"
#include "content/scenes/Armory.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/InventoryWeaponSelectionScript.h"
#include "game/weapons/weaponselector.h"

using namespace engine;

namespace content {

void BuildInGameShop(Transform* uiRoot, GameObject* player) {
  GameObject* screen = MakeScreen("WeaponShop", uiRoot, false);
  MakeText("Title", screen->transform(), "WEAPON SHOP", 48);
  auto* shop = screen->AddComponent<InventoryWeaponSelectionScript>();
  Ref<InventoryWeaponSelectionScript> s(shop);
  shop->wSelector = player ? player->GetComponent<weaponselector>() : nullptr;
  Transform* cashRow = MakeObject("Cash", screen->transform())->transform();
  cashRow->gameObject()->AddComponent<RectTransform>();
  cashRow->gameObject()->AddComponent<HorizontalLayoutGroup>();
  MakeText("Label", cashRow, "COINS", 26);
  shop->haveCashTM = MakeText("Amount", cashRow, "0", 28);
  GameObject* list = MakeObject("Weapons", screen->transform());
  list->AddComponent<RectTransform>();
  list->AddComponent<HorizontalLayoutGroup>();
  int entry = 0;
  for (int index : {0, 8, 11, 13, 18}) {
    const WeaponEntry* w = WeaponAt(index);
    if (!w) continue;
    const int id = entry++;
    Button* b = MakeButton("Weapon_" + std::to_string(index), list->transform(), "", [s, id] {
      if (s) s->OnBtnGunSelect(id);
    });
    // Children: the label (0), a picture (1), the name (2), the price (3), the lock (4).
    b->transform()->Find("Text")->gameObject()->name = "Label";
    MakeImage("Picture", b->transform());
    MakeText("Name", b->transform(), "", 22);
    MakeText("Price", b->transform(), "", 22);
    MakeText("Lock", b->transform(), "LOCKED", 20);
    shop->weaponsButtons.emplace_back(b->gameObject());
    shop->weaponsTag.push_back(w->name);
    shop->weaponsName.push_back(w->displayName);
    shop->weaponsAmount.push_back(w->price);
    shop->weaponsOrgID.push_back(w->index);
  }
  GameObject* notice =
      MakeText("NotEnoughCash", screen->transform(), "Not enough coins!", 30)->gameObject();
  notice->SetActive(false);
  shop->dontEnoughCash = notice;
  Ref<GameObject> shopScreen(screen);
  MakeButton("Close", screen->transform(), "CLOSE", [shopScreen] {
    if (shopScreen) shopScreen->SetActive(false);
  });
  if (Transform* hud = uiRoot->Find("HUD")) {
    if (auto* group = hud->gameObject()->GetComponent<CanvasGroup>())
      shop->Indicator.emplace_back(group);
    MakeButton("Shop", hud, "SHOP", [shopScreen] {
      if (shopScreen) shopScreen->SetActive(true);
    });
  }
}

}  // namespace content
