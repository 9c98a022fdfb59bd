// The in-mission weapon shop: a HUD button opens it over the frozen mission; a few weapons of
// the catalogue to buy or switch to, the balance, and the not-enough-cash notice.
#include "content/Builders.h"
#include "content/WeaponCatalogue.h"
#include "content/scenes/Armory.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/InventoryWeaponSelectionScript.h"
#include "game/frontend/WeaponTrailHandlerScript.h"
#include "game/weapons/weaponselector.h"

using namespace engine;

namespace content {

// Everything is wired at build time: the script gets its lists, texts and notice here, and the
// buttons only call back into it or toggle the screen. The screen starts hidden, so uiRoot should
// already hold the HUD for the SHOP button to be added.
void BuildInGameShop(Transform* uiRoot, GameObject* player) {
  GameObject* screen = MakeScreen("WeaponShop", uiRoot, false);
  Backdrop(screen);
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
  // The id counts only weapons that were found, so it stays equal to the position in the script's
  // lists. If index 8 had no entry, 11 would get id 1 rather than 2, and its click would still
  // pick the right row.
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
    // These five lists are parallel: one push to each per weapon, so position 1 in all of them
    // describes catalogue index 8. weaponsOrgID keeps the catalogue index, which the position
    // alone no longer tells.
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
  // Without a HUD the shop is still built, but nothing here opens it. The HUD's CanvasGroup is
  // optional on its own: if it is absent, only the Indicator entry is skipped and the button is
  // still made.
  if (Transform* hud = uiRoot->Find("HUD")) {
    if (auto* group = hud->gameObject()->GetComponent<CanvasGroup>())
      shop->Indicator.emplace_back(group);
    Button* open = MakeButton("Shop", hud, "SHOP", [shopScreen] {
      if (shopScreen) shopScreen->SetActive(true);
    });
    Anchor(open, {0.0f, 1.0f}, {170, 84}, {110, -62});
  }
}

void BuildTrialOffer(Transform* uiRoot) {
  GameObject* screen = MakeScreen("TrialOffer", uiRoot, false);
  Backdrop(screen);
  MakeText("Title", screen->transform(), "TRIAL WEAPON", 48);
  auto* offer = screen->AddComponent<WeaponTrailHandlerScript>();
  Ref<WeaponTrailHandlerScript> o(offer);
  offer->headerTag_1 =
      MakeText("Header", screen->transform(), "Watch a video and try this weapon", 30);
  // As in the shop, the three lists grow together and an index without a catalogue entry is
  // skipped in all of them. Each weapon's name text starts hidden, which leaves the script to show
  // the one on offer.
  for (int index : {3, 9, 12, 15, 16, 19, 21}) {
    const WeaponEntry* w = WeaponAt(index);
    if (!w) continue;
    GameObject* shown =
        MakeText(std::string("Weapon_") + w->name, screen->transform(), w->displayName, 34)
            ->gameObject();
    shown->SetActive(false);
    offer->trailWeapons.emplace_back(shown);
    offer->trailWeaponIDs.push_back(w->index);
    offer->weaponTags.push_back(w->name);
  }
  offer->watchVideoCount = MakeText("VideoCount", screen->transform(), "", 26);
  offer->btnWatchVideo = MakeButton("Watch", screen->transform(), "WATCH VIDEO", [o] {
                           if (o) o->WatchVideo();
                         })->gameObject();
  Button* tryIt = MakeButton("LetsTry", screen->transform(), "LET'S TRY", [o] {
    if (o) o->LetsTry();
  });
  // The offer starts with WATCH VIDEO showing and both LET'S TRY and the unlocked text hidden, so
  // a fresh screen offers the video first.
  tryIt->gameObject()->SetActive(false);
  offer->btnLetsTry = tryIt->gameObject();
  GameObject* unlocked =
      MakeText("Unlocked", screen->transform(), "WEAPON UNLOCKED", 34)->gameObject();
  unlocked->SetActive(false);
  offer->unlockWeaponTag = unlocked;
  Ref<GameObject> offerScreen(screen);
  MakeButton("Close", screen->transform(), "CLOSE", [offerScreen] {
    if (offerScreen) offerScreen->SetActive(false);
  });
  // Offered from both victory screens.
  for (const char* results : {"MissionComplete", "MissionCompleteBox"})
    if (Transform* t = uiRoot->Find(results)) {
      // Both buttons open the same offer screen. A results screen not found under uiRoot is passed
      // over, so those screens have to be built before this function runs.
      Button* trial = MakeButton("TrialWeapons", t, "TRIAL WEAPONS", [offerScreen] {
        if (offerScreen) offerScreen->SetActive(true);
      });
      // Beside the other video offers above the way on.
      Anchor(trial, {0.5f, 0.0f}, {300, 84}, {165, 240});
    }
}

}  // namespace content
