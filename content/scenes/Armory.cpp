/*
 * Builds the armory screen and the weapon stand that goes with it, as plain objects wired into one
 * WeaponSelectionScript. The static helpers make the pieces: a coloured box per weapon with its
 * clip and muzzle flash, a labelled stat bar, a layout row. BuildArmory walks the catalogue once
 * and fills the script's parallel lists with texts, numbers, models and buttons, then adds the
 * details, the stat bars and the action buttons. Control comes back through button callbacks and
 * through an animation event on the model holder. BuildWeaponStand reuses the same model code
 * without any screen.
 */
#include "content/scenes/Armory.h"

#include "content/Builders.h"
#include "content/WeaponCatalogue.h"
#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/AnimatorGenericEventScript.h"
#include "game/frontend/StoreDoublePistolHandlerScript.h"
#include "game/frontend/WeaponSelectionScript.h"

using namespace engine;

namespace content {
namespace {

// Compared with the catalogue entry's own index, so renumbering the catalogue means changing this
// too; otherwise the pair's extra parts land on another weapon.
constexpr int kDoublePistolIndex = 14;

Color ClassColor(WeaponClass kind) {
  switch (kind) {
    case WeaponClass::Pistol:
      return Color(0.35f, 0.35f, 0.38f);
    case WeaponClass::SMG:
      return Color(0.25f, 0.28f, 0.22f);
    case WeaponClass::Rifle:
      return Color(0.30f, 0.24f, 0.16f);
    case WeaponClass::Shotgun:
      return Color(0.40f, 0.26f, 0.15f);
    case WeaponClass::Sniper:
      return Color(0.18f, 0.22f, 0.18f);
    case WeaponClass::Heavy:
      return Color(0.22f, 0.22f, 0.24f);
  }
  // The switch has no default, so a weapon class without a case here comes out grey.
  return Color::gray;
}

Vector3 ModelSize(WeaponClass kind) {
  switch (kind) {
    case WeaponClass::Pistol:
      return {0.05f, 0.14f, 0.22f};
    case WeaponClass::SMG:
      return {0.06f, 0.18f, 0.55f};
    case WeaponClass::Sniper:
      return {0.06f, 0.16f, 1.25f};
    case WeaponClass::Heavy:
      return {0.14f, 0.22f, 1.0f};
    // Rifle and Shotgun share this size, as would a class added later.
    default:
      return {0.06f, 0.18f, 0.9f};
  }
}

// The size goes to the renderer and the transform is not scaled, so children of a visual are
// placed in plain scene units.
GameObject* Visual(const std::string& name, Transform* parent, const Vector3& local,
                   const Vector3& size, const Color& color) {
  GameObject* go = MakeObject(name, parent, local);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = PrimitiveType::Cube;
  r->size = size;
  r->material.color = color;
  return go;
}

// One weapon's model with its test-shot clip and its muzzle effect.
GameObject* WeaponModel(const WeaponEntry& w, Transform* parent, GameObject** muzzle) {
  // The same size drives the body and the muzzle offset, half the length plus 0.05: a sniper of
  // 1.25 puts its flash at z = 0.675, just past the front face.
  const Vector3 size = ModelSize(w.kind);
  GameObject* model =
      Visual(std::string("Model_") + w.name, parent, {0, 0.25f, 0}, size, ClassColor(w.kind));
  // A quarter turn lays the weapon's length along x, so a camera looking down z sees it from the
  // side. The muzzle is a child and turns with it.
  model->transform()->SetLocalRotation(Quat::Euler(0, 90, 0));
  auto* animation = model->AddComponent<Animation>();
  // The shot waits to be played, unlike the holder's entrance clip, which starts by itself.
  animation->playAutomatically = false;
  animation->AddClip(AnimationClip("Fire", 0.3f));
  *muzzle = Visual("Muzzle", model->transform(), {0, 0.02f, size.z * 0.5f + 0.05f},
                   {0.08f, 0.08f, 0.08f}, Color(1.0f, 0.8f, 0.3f));
  (*muzzle)->SetActive(false);
  if (w.index == kDoublePistolIndex) {
    // The second pistol of the pair fires on its own clip a moment after the display shows.
    GameObject* second = MakeObject("SecondPistolFire", model->transform());
    animation->AddClip(AnimationClip("SecondPistolFire", 0.3f));
    // z = 0.16 is what the muzzle formula gives for a pistol's 0.22 length (0.11 + 0.05); x = 0.12
    // moves this flash beside the first one.
    GameObject* vfx = Visual("VFXPistol", model->transform(), {0.12f, 0.02f, 0.16f},
                             {0.06f, 0.06f, 0.06f}, Color(1.0f, 0.8f, 0.3f));
    vfx->SetActive(false);
    auto* pair = model->AddComponent<StoreDoublePistolHandlerScript>();
    pair->secondPistolFire = second;
    pair->VFXPistol = vfx;
  }
  // Models start hidden, since the armory stacks them all at one spot on the holder; whoever wants
  // one seen must activate it.
  model->SetActive(false);
  return model;
}

// Returns the fill image and hands the percentage text back through `percent`, which must not be
// null. The bar starts empty, matching its "0%".
Image* Bar(const std::string& name, Transform* parent, Text** percent) {
  GameObject* row = MakeObject(name, parent);
  row->AddComponent<RectTransform>();
  row->AddComponent<HorizontalLayoutGroup>();
  MakeText("Label", row->transform(), name, 24);
  Image* bar = MakeImage("Fill", row->transform(), Color(0.9f, 0.75f, 0.2f));
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.0f;
  *percent = MakeText("Percent", row->transform(), "0%", 24);
  return bar;
}

GameObject* Row(const std::string& name, Transform* parent) {
  GameObject* row = MakeObject(name, parent);
  row->AddComponent<RectTransform>();
  row->AddComponent<HorizontalLayoutGroup>();
  return row;
}

}  // namespace

GameObject* BuildWeaponStand(const std::string& name, int catalogueIndex, const Vector3& position) {
  GameObject* stand = MakeObject(name);
  stand->transform()->SetPosition(position);
  // Centred at -0.1 and 0.2 high, so the plinth's top lies exactly at the stand's origin.
  Visual("Plinth", stand->transform(), {0, -0.1f, 0}, {1.6f, 0.2f, 0.6f}, Color(0.5f, 0.5f, 0.52f));
  // An index without a weapon leaves the plinth bare.
  if (const WeaponEntry* w = WeaponAt(catalogueIndex)) {
    GameObject* muzzle = nullptr;
    WeaponModel(*w, stand->transform(), &muzzle)->SetActive(true);
  }
  return stand;
}

void BuildStandCamera(const Vector3& standPosition) {
  GameObject* cam = MakeObject("StandCamera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  // From 0.5 up and 2.2 back, the 8 degree tilt drops the view's centre by about 0.31, to 0.19
  // above the stand's origin, close to the model's 0.25.
  cam->transform()->SetPosition(standPosition + Vector3(0, 0.5f, -2.2f));
  cam->transform()->SetRotation(Quat::Euler(8, 0, 0));
}

WeaponSelectionScript* BuildArmory(Transform* uiRoot, const Vector3& standPosition, Text* coins) {
  GameObject* panel = MakeObject("Armory", uiRoot);
  panel->AddComponent<RectTransform>()->StretchToParent();
  Transform* t = panel->transform();
  auto* armory = panel->AddComponent<WeaponSelectionScript>();
  // The callbacks hold this Ref and test it before each call, so a click with no armory behind it
  // does nothing.
  Ref<WeaponSelectionScript> a(armory);
  // Turns a member function without arguments into such a guarded click handler.
  auto bind = [a](void (WeaponSelectionScript::*op)()) {
    return [a, op] {
      if (WeaponSelectionScript* s = a.get()) (s->*op)();
    };
  };
  armory->Lockedimg = Sprite{"weapon_button", {160, 96}};
  armory->Unlockedimg = Sprite{"weapon_button_owned", {160, 96}};
  armory->selectedimg = Sprite{"weapon_button_selected", {160, 96}};

  Transform* top = Row("TopRow", t)->transform();
  if (coins) {
    armory->coinsCounter = coins;
  } else {
    MakeText("CoinsLabel", top, "COINS", 26);
    armory->coinsCounter = MakeText("Coins", top, "0", 28);
  }
  MakeButton("Primary", top, "PRIMARY", [a] {
    if (a) a->OnWeaponsTypeClick(kPrimaryCategory);
  });
  MakeButton("Secondary", top, "SECONDARY", [a] {
    if (a) a->OnWeaponsTypeClick(kSecondaryCategory);
  });

  // The order matters: 0 is primary and 1 secondary, both in weaponsCatagories and where the loop
  // below picks a weapon's list.
  GameObject* panels[] = {Row("PrimaryWeapons", t), Row("SecondaryWeapons", t)};
  for (GameObject* p : panels) {
    armory->weaponsCatagories.emplace_back(p);
    p->SetActive(false);
  }

  // The stand: a plinth, the models on it, and the holder's entrance clip that ends in the
  // test shot.
  GameObject* stand = MakeObject("WeaponStand");
  stand->transform()->SetPosition(standPosition);
  Visual("Plinth", stand->transform(), {0, -0.1f, 0}, {1.6f, 0.2f, 0.6f}, Color(0.5f, 0.5f, 0.52f));
  GameObject* holder = MakeObject("WeaponHolder", stand->transform());
  auto* entrance = holder->AddComponent<Animation>();
  entrance->playAutomatically = true;
  AnimationClip clip("Entrance", 0.4f);
  // The event time equals the clip's length, so it comes as the entrance ends; change the two
  // together.
  clip.AddEvent(0.4f, "OnAnimationEnd");
  entrance->AddClip(clip);
  holder->AddComponent<AnimatorGenericEventScript>()->weaponSelection = armory;
  armory->weaponHolderAnimator = entrance;

  // Each pass adds one element to every per-weapon list, keeping a position the same weapon
  // throughout. Buttons report `w.index` instead of the position, so the two agree only while the
  // catalogue's entries are numbered from 0 in order.
  for (const WeaponEntry& w : WeaponCatalogue()) {
    armory->weaponsTag.push_back(w.name);
    armory->weaponsName.push_back(w.displayName);
    armory->weaponsAmountInGame.push_back(w.price);
    armory->GunsInfo.push_back(w.info);
    armory->weaponPower.push_back(w.stats.power);
    armory->weaponDamage.push_back(w.stats.damage);
    armory->weaponRange.push_back(w.stats.range);
    armory->weaponGrip.push_back(w.stats.grip);
    armory->weaponCategory.push_back(w.category);
    GameObject* muzzle = nullptr;
    armory->weaponModels.emplace_back(WeaponModel(w, holder->transform(), &muzzle));
    armory->muzzleVFX.emplace_back(muzzle);

    const int index = w.index;
    Transform* list = panels[w.category == kSecondaryCategory ? 1 : 0]->transform();
    Button* b = MakeButton("Weapon_" + std::to_string(index), list, "", [a, index] {
      if (a) a->BtnOnWeaponClick(index);
    });
    // The label child of the button is its name; the price and the marks follow it.
    Text* name = b->transform()->Find("Text")->gameObject()->GetComponent<Text>();
    // Renamed only after the lookup, which depends on MakeButton naming its label "Text".
    name->gameObject()->name = "Name";
    armory->weaponNamesTM.emplace_back(name);
    armory->weaponsAmountTM.emplace_back(MakeText("Price", b->transform(), "", 22));
    // Every weapon starts out shown as locked, with the owned mark hidden.
    GameObject* lock = MakeText("Locked", b->transform(), "LOCKED", 20)->gameObject();
    GameObject* owned = MakeText("Owned", b->transform(), "OWNED", 20)->gameObject();
    owned->SetActive(false);
    armory->isWeaponLocked.emplace_back(lock);
    armory->isWeaponUnLocked.emplace_back(owned);
    armory->BtnWeapons.emplace_back(b);
  }

  Transform* details = Row("Details", t)->transform();
  armory->SelectedWeaponName = MakeText("SelectedName", details, "", 34);
  armory->weaponInGameAmountTM = MakeText("Price", details, "", 30);
  armory->txt_GunInfo = MakeText("Info", t, "", 24);
  Transform* bars = Row("Stats", t)->transform();
  // One variable serves all four bars, so each text must be stored before the next Bar call
  // overwrites it.
  Text* percent = nullptr;
  armory->powerBar = Bar("Power", bars, &percent);
  armory->powerText = percent;
  armory->damageBar = Bar("Damage", bars, &percent);
  armory->damageText = percent;
  armory->rangeBar = Bar("Range", bars, &percent);
  armory->rangeText = percent;
  armory->gripBar = Bar("Grip", bars, &percent);
  armory->gripText = percent;

  Transform* actions = Row("Actions", t)->transform();
  Button* buy = MakeButton("Buy", actions, "BUY", bind(&WeaponSelectionScript::BtnOnBuyClick));
  armory->weaponInGameAmountTM1 = MakeText("Price", buy->transform(), "", 24);
  armory->btnBuyInGame = buy->gameObject();
  Button* tryIt =
      MakeButton("Try", actions, "TRY FOR ONE MISSION", bind(&WeaponSelectionScript::OnTryBtn));
  armory->lockedData.emplace_back(tryIt->gameObject());
  GameObject* equipped = MakeText("Equipped", actions, "EQUIPPED", 28)->gameObject();
  Button* equip =
      MakeButton("Equip", actions, "EQUIP", bind(&WeaponSelectionScript::OnBtnEquipClick));
  // The equipped mark and the equip button form the owned weapon's group, as the trial button does
  // for a locked one; the equip button is also kept by itself in btnEquip.
  armory->unlockData = {equipped, equip->gameObject()};
  armory->btnEquip = equip;
  return armory;
}

}  // namespace content
