// The menu scene: the objects that live for the whole run (menu holder, sound façade), the
// first-run defaults, the tutorial marker, and the menu canvas with every screen by ID.
#include <array>
#include <iterator>

#include "content/Builders.h"
#include "content/Content.h"
#include "content/TimedDisplay.h"
#include "content/scenes/Armory.h"
#include "content/scenes/RewardScreens.h"
#include "content/scenes/StoryLevels.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameConstants.h"
#include "game/frontend/CountrySelectionScreenHandler.h"
#include "game/frontend/DesktopSettingsPanel.h"
#include "game/frontend/EnvSelectionScript.h"
#include "game/frontend/EpisodeMissionSelectionScript.h"
#include "game/frontend/EpisodeSelectionHandlerScript.h"
#include "game/frontend/ForceFullyBuyNewWeaponHandler.h"
#include "game/frontend/GameRankingHandlerScript.h"
#include "game/frontend/LevelSelectionHandler.h"
#include "game/frontend/LevelSelectionScreenHandler.h"
#include "game/frontend/LoadingScreen.h"
#include "game/frontend/MMTutorial.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/MissionSelectionScreen.h"
#include "game/frontend/ModeSelectionScript.h"
#include "game/frontend/PlayerProfileCustomizationScreen.h"
#include "game/frontend/PlayerStatsSetterScript.h"
#include "game/frontend/RankSystemHandler.h"
#include "game/frontend/SettingPanel.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/frontend/getplayerInfo.h"
#include "game/mediation/BannerHandlerScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PlayerPrefsManager.h"
#include "game/profile/PrefsKeys.h"
#include "game/tdm/MultiplayerHandlerScript.h"
#include "game/tdm/TDMBattleGroundSelectionScript.h"
#include "platform/leaderboard/LeaderboardService.h"

using namespace engine;

namespace content {
namespace {

using Menu = Ref<MainMenuHandler>;

// Missions of an episode: the campaign's progress stops at 50.
constexpr int kMissionsPerEpisode = 50;

AudioClipPtr Clip(const char* name, float seconds) {
  return AudioClip::Create(name, seconds);
}

// Names are numbered from 1, so Clips("button", 5, 0.15f) yields button_1 to button_5, in that
// order. A count of zero gives an empty list, and every clip of a set shares the same length.
std::vector<AudioClipPtr> Clips(const char* stem, int n, float seconds) {
  std::vector<AudioClipPtr> out;
  for (int i = 1; i <= n; ++i)
    out.push_back(AudioClip::Create(std::string(stem) + "_" + std::to_string(i), seconds));
  return out;
}

// Music and effects get a source each, so that a sound effect need not take over the source the
// music plays on. Both have playOnAwake off: nothing sounds until the script asks for it. The
// object has no parent, which keeps it apart from the menu canvas.
void BuildSoundManager() {
  GameObject* go = MakeObject("SoundManager");
  auto* sound = go->AddComponent<SoundManagerScript>();
  auto* music = go->AddComponent<AudioSource>();
  music->playOnAwake = false;
  auto* effects = go->AddComponent<AudioSource>();
  effects->playOnAwake = false;
  sound->musicSource = music;
  sound->soundSource = effects;
  sound->mainMenuMusic = Clip("music_menu", 96.0f);
  sound->gameplayMusic = Clip("music_gameplay", 120.0f);
  sound->gameplayCompletedMusic = Clip("music_completed", 6.0f);
  sound->gameplayFailedMusic = Clip("music_failed", 5.0f);
  sound->btnClickSFX = Clips("button", 5, 0.15f);
  sound->coinsSFX = Clip("coin", 0.2f);
  sound->otherSFX = Clips("other", 3, 0.6f);
  sound->deathSFX = Clips("death", 4, 1.1f);
  sound->atMissionComlpete = Clips("vo_mission_complete", 3, 1.8f);
  sound->atMissionFailed = Clips("vo_mission_failed", 3, 1.8f);
  sound->atEnemyKill = Clips("vo_enemy_down", 4, 1.0f);
  sound->atReloading = Clips("vo_reloading", 3, 0.9f);
  sound->atGrenade = Clips("vo_grenade", 3, 0.9f);
  sound->atHeadshots = Clips("vo_headshot", 3, 0.9f);
  sound->atStart = Clips("vo_mission_start", 2, 1.6f);
}

// A menu button that calls the handler (which may be gone by the time a stale click lands).
template <class F>
Button* MenuButton(const std::string& name, Transform* parent, const std::string& label, Menu m,
                   F call) {
  // The Ref is resolved once per click and the result tested before use. The callback therefore
  // receives a live handler by reference and needs no check of its own; after the handler is gone
  // a click does nothing.
  return MakeButton(name, parent, label, [m, call] {
    if (MainMenuHandler* h = m.get()) call(*h);
  });
}

// Only the range is set, not a starting value, and no listener is attached. Callers hand the
// slider to its panel first and add the listener afterwards, so the panel already knows its slider
// when the first change is reported.
Slider* MakeSlider(const std::string& name, Transform* parent, float minValue, float maxValue) {
  GameObject* go = MakeObject(name, parent);
  go->AddComponent<RectTransform>();
  auto* slider = go->AddComponent<Slider>();
  slider->minValue = minValue;
  slider->maxValue = maxValue;
  return slider;
}

// The layout group places the children side by side in the order they are added, so callers build
// a row's buttons in the order they should appear.
Transform* Row(const std::string& name, Transform* parent) {
  GameObject* row = MakeObject(name, parent);
  row->AddComponent<RectTransform>();
  row->AddComponent<HorizontalLayoutGroup>();
  return row->transform();
}

// Canvas units the top bar takes from every menu screen.
constexpr float kTopBarHeight = 120.0f;

// A menu screen fills the canvas below the top bar, on a panel of its own.
GameObject* MenuScreen(const std::string& name, Transform* root, bool visible) {
  GameObject* s = MakeScreen(name, root, visible);
  auto* rt = s->GetComponent<RectTransform>();
  // Shrinking the height by 120 takes 60 from the top and 60 from the bottom; moving the centre
  // down by 60 then puts the bottom edge back and leaves the whole 120 free at the top. The two
  // values must change together, which is why both come from kTopBarHeight.
  rt->sizeDelta = {0.0f, -kTopBarHeight};
  rt->anchoredPosition = {0.0f, -kTopBarHeight * 0.5f};
  Backdrop(s);
  return s;
}

GameObject* TitledScreen(const std::string& name, Transform* root, const std::string& title) {
  // Titled screens start hidden, since showing one is left to the menu handler or to a button. A
  // screen that must be up at once calls MenuScreen itself with true, as the country selection
  // does.
  GameObject* s = MenuScreen(name, root, false);
  MakeText("Title", s->transform(), title, 56);
  return s;
}

// Back in the lower left corner, Play in the lower right, where thumbs rest.
void AddBack(GameObject* s, Menu m) {
  // Every screen shares the same call, so the button carries no destination: where Back leads is
  // decided in the handler and not where the screen is built.
  Button* back = MenuButton("Back", s->transform(), "BACK", m,
                            [](MainMenuHandler& h) { h.BtnOnBackClickGeneric(); });
  Anchor(back, {0.0f, 0.0f}, {240, 84}, {150, 70});
}

void AddPlay(GameObject* s, Menu m, const std::string& label = "PLAY") {
  // Like Back, Play passes no hint of the screen it sits on. The label parameter changes only the
  // caption, so the mission list's START does the same as any other PLAY.
  Button* play =
      MenuButton("Play", s->transform(), label, m, [](MainMenuHandler& h) { h.OnBtnPlayClick(); });
  Anchor(play, {1.0f, 0.0f}, {320, 100}, {-190, 78});
  play->GetComponentInChildren<Text>(true)->fontSize = 40;
}

// Has to run before the screens that borrow its pieces: the coin text goes to the armory and the
// battleground selection, and the name tag goes to the profile. Until this has run, those fields
// of the handler are still unset.
void BuildTopBar(Transform* root, MainMenuHandler* handler, Menu m) {
  GameObject* bar = MakeObject("TopBar", root);
  auto* barRect = bar->AddComponent<RectTransform>();
  barRect->StretchToParent();
  // After the stretch the bar spans its parent. Raising the lower anchor to the top edge makes
  // both anchors meet there, so sizeDelta's height becomes the real height of 120, and the pivot
  // at 1 makes the bar hang down from that edge. The stretch has to come first, as these lines
  // adjust what it set.
  barRect->anchorMin = {0.0f, 1.0f};
  barRect->pivot = {0.5f, 1.0f};
  barRect->sizeDelta = {0.0f, kTopBarHeight};
  Backdrop(bar, Color(0.02f, 0.03f, 0.05f, 0.85f));
  Transform* t = bar->transform();
  // Every piece has a fixed place, so a growing coin count moves no button.
  handler->coinsCounter = MakeText("Coins", t, "0", 36);
  Anchor(handler->coinsCounter.get(), {1.0f, 0.5f}, {220, 56}, {-130, 0});
  handler->coinsCounter->alignment = TextAnchor::MiddleRight;
  handler->coinsCounter->color = Color(1.0f, 0.84f, 0.2f);
  // Two fields of the handler share one text, so a write through either shows up in the same place
  // and the bar never has two balances that disagree.
  handler->coinText = handler->coinsCounter;
  handler->playerNameTag = MakeText("PlayerName", t, "", 32);
  Anchor(handler->playerNameTag.get(), {0.0f, 0.5f}, {260, 48}, {330, 0});
  handler->playerNameTag->alignment = TextAnchor::MiddleLeft;
  handler->playerNameTag->color = Color::white;
  handler->profileFlag = MakeImage("Flag", t);
  Anchor(handler->profileFlag.get(), {0.0f, 0.5f}, {64, 40}, {160, 0});
  Button* avatar =
      MenuButton("Avatar", t, "", m, [](MainMenuHandler& h) { h.BtnOnPlayerProfileIconClick(); });
  Anchor(avatar, {0.0f, 0.5f}, {96, 96}, {70, 0});
  // The picture shown is the button's own Image, so changing the avatar changes the face of the
  // button and no separate picture has to be kept over it.
  handler->playerMIcon = avatar->GetComponent<Image>();
  const std::pair<const char*, const char*> buttons[] = {
      {"Home", "HOME"},           {"Map", "MAP"},
      {"Rank", "RANK"},           {"Settings", "SETTINGS"},
      {"WeaponStore", "WEAPONS"}, {"FreeCoins", "FREE COINS"}};
  // This table runs parallel to the names above it: entry i is the click for button i, so a button
  // has to be added, removed or moved in both at once.
  void (MainMenuHandler::*const clicks[])() = {
      &MainMenuHandler::BtnHomeClick,          &MainMenuHandler::BtnOnMapClick,
      &MainMenuHandler::BtnOnRankClick,        &MainMenuHandler::BtnOnSettingClick,
      &MainMenuHandler::BtnOnWeaponStoreClick, &MainMenuHandler::BtnOnFreeCoinsClick};
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    // The member pointer is copied into the callback because the table is local and gone by the
    // time a click comes.
    Button* b = MenuButton(buttons[i].first, t, buttons[i].second, m,
                           [click = clicks[i]](MainMenuHandler& h) { (h.*click)(); });
    // Centres lie 205 apart and the buttons are 190 wide, leaving 15 between them. The first sits
    // at 600 and the sixth, i = 5, at 600 + 1025 = 1625. A seventh would come closer to the coin
    // counter at the right end.
    Anchor(b, {0.0f, 0.5f}, {190, 80}, {600 + 205.0f * static_cast<float>(i), 0});
  }
}

// The window's own options: size, fullscreen, field of view, inverted look.
void BuildDesktopSettings(Transform* settings) {
  // The panel object is a child of the settings screen and so is shown and hidden with it. Its
  // buttons hold no state: they call the panel, which has their label texts and can write the
  // current setting there.
  GameObject* go = MakeObject("Desktop", settings);
  go->AddComponent<RectTransform>();
  auto* panel = go->AddComponent<DesktopSettingsPanel>();
  Ref<DesktopSettingsPanel> p(panel);
  Transform* t = go->transform();
  // The search includes inactive objects, because these labels are fetched while the settings
  // screen is still hidden.
  const auto label = [](Button* b) { return b->GetComponentInChildren<Text>(true); };
  panel->resolutionLabel = label(MakeButton("Resolution", t, "WINDOW", [p] {
    if (p) p->NextResolution();
  }));
  panel->fullscreenLabel = label(MakeButton("Fullscreen", t, "FULLSCREEN", [p] {
    if (p) p->ToggleFullscreen();
  }));
  panel->invertLookLabel = label(MakeButton("InvertLook", t, "INVERTED LOOK", [p] {
    if (p) p->ToggleInvertLook();
  }));
  Slider* fov = MakeSlider("FieldOfView", t, 50.0f, 100.0f);
  panel->fieldOfView = fov;
  // The value passed by the event is ignored, because the panel holds the slider and can read it
  // there. That makes it necessary to set panel->fieldOfView before this listener can fire.
  fov->onValueChanged.AddListener([p](float) {
    if (p) p->FieldOfViewChanged();
  });
}

// Two scripts share this screen. The SettingPanel owns switches and sliders, while the menu
// handler answers the plus and minus buttons and the policy link; both must be given their
// references here before the screen is first shown.
GameObject* BuildSettings(Transform* root, MainMenuHandler* handler, Menu m) {
  GameObject* s = TitledScreen("Settings", root, "SETTINGS");
  s->AddComponent<BannerHandlerScript>()->toSetBanner = true;
  Transform* t = s->transform();
  auto* panel = s->AddComponent<SettingPanel>();
  Ref<SettingPanel> p(panel);
  panel->on = Sprite{"switch_on", {96, 48}};
  panel->off = Sprite{"switch_off", {96, 48}};
  panel->BTNSound = MakeButton("SoundSwitch", t, "SOUND", [p] {
    if (p) p->SoundOnOFF();
  });
  panel->SLDR_Volume = MakeSlider("Volume", t, 0.0f, 1.0f);
  // The listener tells the panel only that something moved, and the panel goes to its own
  // SLDR_Volume for the number. The sensitivity slider below works in the same way.
  panel->SLDR_Volume->onValueChanged.AddListener([p](float) {
    if (p) p->VolumeControl();
  });
  // One sensitivity slider for the panel and the menu's plus and minus buttons.
  Slider* sensitivity = MakeSlider("Sensitivity", t, prefs_keys::ControllerSensitivityMin,
                                   prefs_keys::ControllerSensitivityMax);
  panel->SLDR_sensitvity = sensitivity;
  handler->controllerSensitivitySlider = sensitivity;
  // A single listener is enough although the slider has two owners: it reports changes to the
  // panel, while the plus and minus buttons go through the handler, which holds the same slider.
  sensitivity->onValueChanged.AddListener([p](float) {
    if (p) p->SensitivityControl();
  });
  MenuButton("SensitivityMinus", t, "-", m, [](MainMenuHandler& h) { h.DecreaseSensitivity(); });
  MenuButton("SensitivityPlus", t, "+", m, [](MainMenuHandler& h) { h.IncreaseSensitivity(); });
  panel->_AutoShooton = MakeButton("AutoFire", t, "AUTO FIRE", [p] {
    if (p) p->AutoFireBtn();
  });
  // A tap on AUTO FIRE goes to the panel, and the panel's event carries it on to the menu handler.
  // The button itself is not wired to the handler, so the handler hears of it only when the panel
  // raises this event.
  panel->OnAutoShotClick.AddListener([m] {
    if (m) m->OnAutoFireClick();
  });
  MakeButton("RateUs", t, "RATE US", [p] {
    if (p) p->OnClickRateUs();
  });
  // The privacy panel is a child of the settings screen, made hidden, and closing the settings
  // hides it as well. Its CLOSE button and the settings' X are both named Close; having different
  // parents keeps a search by name among one parent's children unambiguous.
  GameObject* privacy = MakeScreen("PrivacyPanel", t, false);
  Backdrop(privacy);
  MakeText("Notice", privacy->transform(),
           "We use your data to show ads and improve the game. Read our privacy policy.", 28);
  MenuButton("PolicyLink", privacy->transform(), "PRIVACY POLICY", m,
             [](MainMenuHandler& h) { h.BtnOnPrivacyPolicyLink(); });
  Ref<GameObject> privacyRef(privacy);
  // The panel object is switched here and the script told afterwards, so OpenPrivacyPanel runs
  // with the panel already visible. Closing keeps the same order: hidden first, then the script is
  // told.
  MakeButton("Privacy", t, "PRIVACY", [p, privacyRef] {
    if (privacyRef) privacyRef->SetActive(true);
    if (p) p->OpenPrivacyPanel();
  });
  MakeButton("Close", privacy->transform(), "CLOSE", [p, privacyRef] {
    if (privacyRef) privacyRef->SetActive(false);
    if (p) p->ClosePrivacyPanel();
  });
  MakeButton("Close", t, "X", [p] {
    if (p) p->CloseSettingPNL();
  });
  AddBack(s, m);
  BuildDesktopSettings(t);
  return s;
}

// The team-deathmatch lobby (screen 8): the two team lists, the searching banner, the
// countdown and the start button; its bot profiles and pictures are its own data.
GameObject* BuildLobby(Transform* root, Menu m) {
  // The screen is filled once with empty rows and slots for the script to write into during
  // matchmaking. It has to be built before the battleground selection, which takes this screen's
  // script and links its fee handler into it.
  GameObject* lobby = TitledScreen("Lobby", root, "LOBBY");
  Transform* t = lobby->transform();
  GameObject* header = MakeObject("Header", t);
  header->AddComponent<CanvasGroup>();
  MakeText("Caption", header->transform(), "TEAM DEATHMATCH - FIRST TO 50", 30);
  auto* lobbyScript = lobby->AddComponent<MultiplayerHandlerScript>();
  lobbyScript->header = header->GetComponent<CanvasGroup>();
  for (const char* name : {"Viper", "Ghost", "Nomad", "Havoc", "Rook", "Saber", "Kestrel", "Blaze",
                           "Onyx", "Talon", "Reaper", "Dusk"})
    lobbyScript->BOTS.emplace_back(0, name);
  // There are eight pictures for four slots, so the script has more to draw from than it can show
  // at a time. The sprite names count from 0, unlike the clip names made by Clips.
  for (int i = 0; i < 8; ++i)
    lobbyScript->RandomImages.push_back(Sprite{"lobby_picture_" + std::to_string(i), {128, 128}});
  Transform* pictures = MakeObject("Pictures", t)->transform();
  for (int i = 0; i < 4; ++i)
    lobbyScript->AssingingImages.emplace_back(MakeImage("Slot" + std::to_string(i), pictures));
  // Team 0 is blue and team 1 is red, and each gets kTeamSize name rows, hidden until there is a
  // player to show. Rows are pushed from top to bottom, so index 0 of either list is its first
  // line.
  for (int team = 0; team < 2; ++team) {
    Transform* list = MakeObject(team == 0 ? "Blue" : "Red", t)->transform();
    for (int i = 0; i < tdm::kTeamSize; ++i) {
      Text* row = MakeText("Name" + std::to_string(i), list, "", 30);
      row->gameObject()->SetActive(false);
      (team == 0 ? lobbyScript->teamBluePlayersName : lobbyScript->teamRedPlayersName)
          .emplace_back(row);
    }
  }
  GameObject* finding = MakeObject("FindingMatch", t);
  lobbyScript->findingMatchObj = finding;
  lobbyScript->findingMatchText = MakeText("Text", finding->transform(), "Finding Match.", 34);
  lobbyScript->countDown = MakeText("CountDown", t, "", 48);
  Ref<MultiplayerHandlerScript> l(lobbyScript);
  lobbyScript->btnStart = MakeButton("Start", t, "START", [l] {
                            if (l) l->BtnStartOnClick();
                          })->gameObject();
  // The scenes are listed in the order of kBattlegroundScenes, the same array the battleground
  // selection loops over. The number a battleground button passes on therefore matches a position
  // in this list.
  for (const char* scene : kBattlegroundScenes)
    lobbyScript->sceneNames.push_back(scene);
  MakeObject("Figure", t)->AddComponent<TeamScreenFemaleHandler>();
  AddBack(lobby, m);
  return lobby;
}

// The battleground choice for the next match (screen 15), one button a battleground.
// The battlegrounds' entry prices, paid when the lobby starts the match.
constexpr int kBattlegroundPrices[] = {0, 1000, 2500};

// Two scripts split one click: EnvSelectionScript deals with the price and
// TDMBattleGroundSelectionScript with the choice. The lobby gets the former as envSelection, so it
// reaches the same fee state when the match starts.
GameObject* BuildBattlegroundSelection(Transform* root, Menu m, MultiplayerHandlerScript* lobby,
                                       Text* coins) {
  GameObject* screen = TitledScreen("Battlegrounds", root, "BATTLEGROUNDS");
  auto* choice = screen->AddComponent<TDMBattleGroundSelectionScript>();
  auto* fee = screen->AddComponent<EnvSelectionScript>();
  fee->coinText = coins;
  lobby->envSelection = fee;
  GameObject* notice =
      MakeText("NotEnoughCoins", screen->transform(), "NOT ENOUGH COINS", 30)->gameObject();
  notice->SetActive(false);
  // The notice is taken down by the timer after two seconds, so no button is needed to dismiss it.
  // A new battleground click takes it down earlier.
  notice->AddComponent<TimedDisplay>()->seconds = 2.0f;
  fee->notEnoughCoins = notice;
  Ref<TDMBattleGroundSelectionScript> c(choice);
  Ref<EnvSelectionScript> f(fee);
  Ref<GameObject> n(notice);
  for (int env = 0; env < static_cast<int>(std::size(kBattlegroundScenes)); ++env) {
    // Prices are read by the index of the scene, so kBattlegroundPrices needs an entry for each
    // battleground: a new scene means a new price at the same position.
    const int price = kBattlegroundPrices[env];
    fee->envAmount.push_back(price);
    Button* b =
        MakeButton("Battleground" + std::to_string(env + 1), screen->transform(),
                   "BATTLEGROUND " + std::string(1, static_cast<char>('A' + env)), [c, f, n, env] {
                     // The notice doubles as the answer from the fee handler, and for that it must
                     // be off before the call. If it were still up from an earlier refusal, a
                     // battleground the player can pay for would look refused too. After
                     // BtnOnEnvClick an active notice means this very click was turned down.
                     if (n) n->SetActive(false);
                     if (f) f->BtnOnEnvClick(env);
                     // Too few coins: the notice, and the lobby stays closed.
                     if (n && n->activeSelf()) return;
                     if (c) c->OnBtnEnvironmentClick(env);
                   });
    // A price of 0 reads FREE instead of a number, so with the prices above the first button says
    // FREE, the second 1000 and the third 2500.
    MakeText("Price", b->transform(), price > 0 ? std::to_string(price) : "FREE", 20);
    // The borders start hidden and are stored in button order, next to envAmount, so one
    // environment number finds both the price and the border to light up.
    GameObject* border = MakeText("Border", b->transform(), "[ ]", 20)->gameObject();
    border->SetActive(false);
    fee->btnBorder.emplace_back(border);
  }
  AddBack(screen, m);
  return screen;
}

// The environment level selection: environment tabs over one grid of level buttons, and its
// own loading bar. The first three environments are open from the start; the arena opens with
// the others once an environment's progress passes 15.
GameObject* BuildEnvironmentLevels(Transform* root, Menu m) {
  // All environments share one grid of level buttons; a tab only tells the script which
  // environment the grid should stand for. The screen therefore holds a single set of buttons,
  // whose locks and marks have to be refreshed at each change of tab.
  GameObject* screen = TitledScreen("EnvironmentLevels", root, "ENVIRONMENT LEVELS");
  Transform* t = screen->transform();
  auto* levels = screen->AddComponent<LevelSelectionHandler>();
  Ref<LevelSelectionHandler> l(levels);
  levels->checksSprites = {Sprite{"check_off", {32, 32}}, Sprite{"check_on", {32, 32}}};
  levels->btnLevelSprites = {Sprite{"level_locked", {64, 64}}, Sprite{"level_open", {64, 64}}};
  const char* names[] = {"COMPOUND", "DROP ZONE", "OUTSKIRTS", "BOT ARENA"};
  Transform* tabs = Row("Environments", t);
  // Each pass adds one entry to every per-environment list, so env indexes them all alike. Ids
  // count from 0 while object names and tags count from 1: the BOT ARENA tab is env 3 and carries
  // the tag Env_4 and the status key isEnv_4.
  for (int env = 0; env < static_cast<int>(std::size(names)); ++env) {
    Button* b = MakeButton("Env_" + std::to_string(env + 1), tabs, names[env], [l, env] {
      if (l) l->OnEnvClickByID(env);
    });
    levels->btnEnv.emplace_back(b);
    levels->envName.emplace_back(names[env]);
    levels->soloModeEnvTags.push_back("Env_" + std::to_string(env + 1));
    // No key: open from the start.
    levels->soloEnvStatusTag.push_back(env < 3 ? "" : "isEnv_" + std::to_string(env + 1));
    GameObject* lock = MakeText("Lock", b->transform(), "LOCKED", 18)->gameObject();
    levels->envLocks.emplace_back(lock);
    // The arena's tab starts closed in both senses, deaf to clicks and with its lock showing.
    // Opening it takes both changes, since hiding the lock alone would leave a tab that does not
    // react.
    if (env >= 3) b->interactable = false;
    lock->SetActive(env >= 3);
    GameObject* mark = MakeText("Highlight", b->transform(), "<", 18)->gameObject();
    mark->SetActive(false);
    levels->envHighter.emplace_back(mark);
    levels->EnvCheck.emplace_back(MakeImage("Check", b->transform()));
  }
  levels->levelDesText.emplace_back(MakeText("Description", t, "", 28));
  GameObject* grid = MakeObject("Levels", t);
  levels->levelHolderContent = grid->AddComponent<RectTransform>();
  // Rows are made until they cover kUsableLevels, and a row is always seven buttons long. The
  // number of buttons is thus rounded up to a multiple of 7: a limit of 15 would give three rows
  // and 21 buttons.
  for (int row = 0; row * 7 < LevelSelectionHandler::kUsableLevels; ++row) {
    Transform* r = Row("Row" + std::to_string(row + 1), grid->transform());
    for (int i = row * 7; i < (row + 1) * 7; ++i) {
      // The button shows i + 1 but passes i, so Level_1 reports 0. Buttons are pushed in rising
      // order across the rows, which makes i the position in btnLevels, btnLocks and
      // isSelectedLevels too: the first button of the second row is i = 7.
      Button* b = MakeButton("Level_" + std::to_string(i + 1), r, std::to_string(i + 1), [l, i] {
        if (l) l->BtnOnLevelClick(i);
      });
      levels->btnLevels.emplace_back(b);
      levels->btnLocks.emplace_back(MakeText("Lock", b->transform(), "X", 16)->gameObject());
      GameObject* selected = MakeText("Selected", b->transform(), "*", 16)->gameObject();
      selected->SetActive(false);
      levels->isSelectedLevels.emplace_back(selected);
    }
  }
  MakeButton("Play", t, "PLAY", [l] {
    if (l) l->TriggerGameplyaScene();
  });
  // This loading screen belongs to the level selection and is separate from the overlay made by
  // BuildLoadingOverlay. Being modal, it keeps taps from reaching the level buttons beneath it
  // while it is up.
  GameObject* loading = MakeScreen("Loading", t, false);
  loading->GetComponent<CanvasGroup>()->modal = true;
  MakeText("Caption", loading->transform(), "LOADING...", 32);
  Image* bar = MakeImage("Bar", loading->transform(), Color(0.9f, 0.75f, 0.2f));
  // Filled is needed for fillAmount to have an effect; the bar then grows sideways from 0, empty,
  // to 1, full. Starting at 0 keeps a full bar from flashing up when the screen first appears.
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.0f;
  levels->loadingScreen = loading;
  levels->loadingBar = bar;
  AddBack(screen, m);
  return screen;
}

// The episode row and the mission list of the chosen episode (shown together; an episode click
// hides the row and refreshes the list, whose "EPISODES" button brings the row back).
void BuildMissionSelection(Transform* screen) {
  GameObject* episodes = MakeObject("Episodes", screen);
  episodes->AddComponent<RectTransform>();
  episodes->AddComponent<HorizontalLayoutGroup>();
  auto* episodeScreen = episodes->AddComponent<EpisodeSelectionHandlerScript>();
  Ref<EpisodeSelectionHandlerScript> e(episodeScreen);
  // Buttons, locks and highlighters are pushed together, so an episode's id is its place in all
  // three lists. The id passed on counts from 0 while the caption counts from 1: EPISODE 1 reports
  // 0.
  for (int id = 0; id < EpisodeSelectionHandlerScript::kEpisodes; ++id) {
    Button* b = MakeButton("Episode_" + std::to_string(id), episodes->transform(),
                           "EPISODE " + std::to_string(id + 1), [e, id] {
                             if (e) e->OnEpisodeClick(id);
                           });
    episodeScreen->btnEpisode.emplace_back(b);
    GameObject* lock = MakeText("Lock", b->transform(), "LOCKED", 20)->gameObject();
    episodeScreen->locks.emplace_back(lock);
    GameObject* mark = MakeText("Highlight", b->transform(), "<", 20)->gameObject();
    mark->SetActive(false);
    episodeScreen->highlighters.emplace_back(mark);
  }

  GameObject* list = MakeObject("Missions", screen);
  list->AddComponent<RectTransform>();
  list->AddComponent<HorizontalLayoutGroup>();
  auto* missionList = list->AddComponent<MissionSelectionScreen>();
  // This link lets an episode click reach the mission list. The list object itself is given rather
  // than its script, so the episode row can switch it off and on to have it refreshed.
  episodeScreen->missionSelection = list;
  Ref<GameObject> episodesRef(episodes);
  MakeButton("ChangeEpisode", list->transform(), "EPISODES", [episodesRef] {
    if (episodesRef) episodesRef->SetActive(true);
  });
  missionList->locked = Sprite{"mission_locked", {48, 48}};
  missionList->cleared = Sprite{"mission_cleared", {48, 48}};
  missionList->lvl_locked = Sprite{"level_locked", {120, 120}};
  missionList->lvl_cleared = Sprite{"level_cleared", {120, 120}};
  missionList->lvl_new = Sprite{"level_new", {120, 120}};
  // The place in LevelContainer is the mission number less one: Mission_1 is entry 0 and
  // Mission_50 is entry 49. Below the tile the children are Caption (0), New (1) and Status (2),
  // so a new child belongs after these.
  for (int k = 0; k < kMissionsPerEpisode; ++k) {
    // The caption comes first: it is the button's label and its child 0.
    Button* b = MakeButton("Mission_" + std::to_string(k + 1), list->transform(), "");
    // Fifty of them: small tiles, the mark in a corner.
    b->GetComponent<RectTransform>()->sizeDelta = {130, 70};
    b->transform()->Find("Text")->gameObject()->name = "Caption";
    MakeText("New", b->transform(), "NEW", 20)->gameObject()->SetActive(false);
    Anchor(MakeImage("Status", b->transform()), {1.0f, 1.0f}, {24, 24}, {-14, -14});
    missionList->LevelContainer.emplace_back(b->gameObject());
  }
  Ref<MissionSelectionScreen> listRef(missionList);
  Button* select = MakeButton("Select", list->transform(), "PLAY THIS MISSION", [listRef] {
    if (listRef) listRef->SelectButton();
  });
  // The script receives the play button as an object, so it can show or hide it as a whole. The
  // callback has been attached by then and needs no further wiring.
  missionList->SelectBTN = select->gameObject();
}

// The position is the country's id, used by the profile list and by the first-time choice alike.
// The flag sprites pushed in BuildMainMenu follow the same order: id 2 is Bluehaven here and
// flag_blue there. Reordering one list without the other would pair names with the wrong flags.
const char* const kCountryNames[] = {"No Country", "Redmark", "Bluehaven", "Greenvale",
                                     "Goldcoast"};

// The profile overlay's name field, avatar stepper and country list.
void BuildProfile(Transform* screen, MainMenuHandler* handler) {
  // Relies on the handler's name tag and avatar sprites, so the top bar must be built and the
  // sprites pushed before this runs; BuildMainMenu does both ahead of any screen.
  auto* profile = screen->gameObject()->AddComponent<PlayerProfileCustomizationScreen>();
  Ref<PlayerProfileCustomizationScreen> p(profile);
  GameObject* fieldObject = MakeObject("NameField", screen);
  fieldObject->AddComponent<RectTransform>();
  auto* field = fieldObject->AddComponent<InputField>();
  field->textComponent = MakeText("Text", fieldObject->transform(), "", 30);
  // The new text is not passed on, since the script reads the field it was given. The listener is
  // there so that the length display follows the typing and not only the DONE button.
  field->onValueChanged.AddListener([p](const std::string&) {
    if (p) p->UpdateTextLength();
  });
  profile->playerNameIF = field;
  profile->PlayerNameTag = handler->playerNameTag;
  Transform* avatarRow = Row("AvatarRow", screen);
  // The argument is a direction and not an avatar number: 0 is sent by the left arrow and 1 by the
  // right one. Which picture comes next is worked out by the script.
  MakeButton("PreviousAvatar", avatarRow, "<", [p] {
    if (p) p->SetPlayerAvatar(0);
  });
  profile->pPlayerIcon = MakeImage("AvatarChoice", avatarRow);
  MakeButton("NextAvatar", avatarRow, ">", [p] {
    if (p) p->SetPlayerAvatar(1);
  });
  // The avatars offered here are the handler's own, so an index chosen in the profile means the
  // same picture in the top bar.
  profile->playerIcon = handler->playerIcons;
  Transform* countries = Row("Countries", screen);
  for (int id = 0; id < static_cast<int>(std::size(kCountryNames)); ++id) {
    profile->countryNames.push_back(kCountryNames[id]);
    Button* b = MakeButton("Country_" + std::to_string(id), countries, "", [p, id] {
      if (p) p->BtnOnSelectCountry(id);
    });
    // Children: the selection mark (the button's own label), the flag, the name.
    Text* mark = b->transform()->Find("Text")->gameObject()->GetComponent<Text>();
    // The button's label is reused as the selection mark to keep it at child 0; flag and name then
    // follow as 1 and 2. All marks start hidden, so no country looks chosen before the script has
    // set one.
    mark->gameObject()->name = "Selected";
    mark->text = "*";
    mark->gameObject()->SetActive(false);
    MakeImage("Flag", b->transform());
    MakeText("Name", b->transform(), "", 22);
    profile->flagHolder.emplace_back(b->gameObject());
  }
  profile->pSelectedFlag = MakeImage("SelectedFlag", screen);
  Text* warning = MakeText("Warning", screen, "", 26);
  warning->gameObject()->SetActive(false);
  profile->warningTM = warning;
  MakeButton("Done", screen, "DONE", [p] {
    if (p) p->BtnOnDoneClick();
  });
}

// The paged mission grid of the environments: two pages of 26, the first 50 in use.
GameObject* BuildMissionGrid(Transform* screen) {
  // The panel is returned because the environment tabs switch it off and on to have the grid built
  // again. Everything belonging to the grid, paging arrows included, hangs below it and follows
  // that switch.
  GameObject* panel = MakeObject("Grid", screen);
  panel->AddComponent<RectTransform>();
  auto* grid = panel->AddComponent<EpisodeMissionSelectionScript>();
  auto* click = panel->AddComponent<LevelSelectionScreenHandler>();
  click->grid = grid;
  // The limit and the page size are separate figures: the pages hold 52 tiles, and the limit of 50
  // leaves the last two of the second page, at positions 50 and 51, without a mission.
  grid->levelLimit = kMissionsPerEpisode;
  grid->screenParentObj = Row("Pages", panel->transform());
  Ref<LevelSelectionScreenHandler> c(click);
  // The page size is read once and stored in the prefab's callback. Changing multiplier after this
  // point would not alter the number of tiles on a page, so it has to be settled before.
  const int perPage = grid->multiplier;
  // The callback is a recipe that runs later, each time a page is needed, and returns a fresh
  // object. It therefore captures only values that outlast this function: a Ref to the click
  // handler and the page size.
  grid->screenPrefab = Prefab("MissionPage", [c, perPage] {
    GameObject* page = MakeObject("Page");
    page->AddComponent<RectTransform>();
    page->AddComponent<HorizontalLayoutGroup>();
    for (int i = 0; i < perPage; ++i) {
      Button* b = MakeButton("Level", page->transform(), "");
      // Children: the highlighter (the label's place), the count, the caption, two spare, the lock.
      Text* highlight = b->transform()->Find("Text")->gameObject()->GetComponent<Text>();
      highlight->gameObject()->name = "Highlight";
      // The highlighter is the label created by MakeButton, renamed and filled with a single '>'
      // sign. It begins hidden, like the count and the lock, so a new tile shows only its caption
      // until the script has set it up.
      highlight->text.assign(1, '>');
      highlight->gameObject()->SetActive(false);
      MakeText("Count", b->transform(), "", 22)->gameObject()->SetActive(false);
      MakeText("Caption", b->transform(), "", 18);
      // Stars and Badge are empty but hold places 3 and 4, which puts the lock at 5. Removing them
      // would shift the lock to 3 and break any access by child number.
      MakeObject("Stars", b->transform());
      MakeObject("Badge", b->transform());
      MakeText("Lock", b->transform(), "LOCKED", 18)->gameObject()->SetActive(false);
      // The click must hand over the tile itself, which does not exist until MakeButton has
      // returned; that is why the listener is added here and not passed to MakeButton. The Ref
      // keeps the callback from using a tile whose page has been destroyed.
      Ref<GameObject> self(b->gameObject());
      b->onClick.AddListener([c, self] {
        if (c && self) c->LevelClick(self.get());
      });
    }
    return page;
  });
  Ref<EpisodeMissionSelectionScript> g(grid);
  Transform* paging = Row("Paging", panel->transform());
  // Order counts in screenBtns: Previous is entry 0 and Next is entry 1.
  grid->screenBtns.emplace_back(MakeButton("Previous", paging, "<", [g] {
    if (g) g->BtnOnPreviousScreenClick();
  }));
  grid->screenBtns.emplace_back(MakeButton("Next", paging, ">", [g] {
    if (g) g->BtnOnNextScreenClick();
  }));
  return panel;
}

// The rivals the leaderboard ranks the player among: their counts on the day of install and
// how many kills and headshots they add each day after.
const leaderboard::RivalProfile kRivals[] = {
    {"Viper", 1, 4200, 1300, 60, 18},    {"Ghost_77", 2, 3900, 1500, 55, 22},
    {"IronWolf", 3, 3600, 900, 50, 12},  {"Kestrel", 4, 3300, 1100, 48, 16},
    {"Blackjack", 1, 3000, 800, 45, 11}, {"Nomad", 2, 2700, 950, 40, 14},
    {"Sable", 3, 2500, 700, 38, 10},     {"Rook", 4, 2300, 650, 35, 9},
    {"Havoc", 1, 2100, 720, 33, 11},     {"Cinder", 2, 1900, 500, 30, 7},
    {"Maverick", 3, 1700, 560, 28, 8},   {"Onyx", 4, 1500, 430, 25, 6},
    {"Talon", 1, 1300, 400, 22, 6},      {"Drifter", 2, 1100, 380, 20, 6},
    {"Banshee", 3, 950, 300, 18, 5},     {"Warden", 4, 800, 260, 15, 4},
    {"Specter", 1, 650, 240, 12, 4},     {"Bolt", 2, 500, 150, 10, 3},
    {"Harrier", 3, 380, 120, 8, 2},      {"Flint", 4, 260, 90, 6, 2},
    {"Rookie_12", 1, 150, 40, 4, 1},     {"Sparrow", 2, 80, 20, 3, 1},
    {"Pebble", 3, 30, 8, 2, 1},          {"Newcomer", 4, 10, 2, 1, 0},
};

// The leaderboard screen: both lists with their own rows, the refresh button, the panel for
// no connection or no data; the service that answers it lives beside the menu.
void BuildLeaderboard(Transform* screen) {
  // The service is an object of its own without a parent, so it does not depend on the leaderboard
  // screen being visible. The roster is filled here in full, before the board can ask for any
  // ranking.
  auto* service = MakeObject("LeaderboardService")->AddComponent<leaderboard::LeaderboardService>();
  service->roster.assign(std::begin(kRivals), std::end(kRivals));
  auto* board = screen->gameObject()->AddComponent<RankSystemHandler>();
  Ref<RankSystemHandler> b(board);
  // The two messages are told apart by position: 0 for a missing connection and 1 for missing
  // data. A new message should be added at the end so that these keep their numbers.
  board->errorMessages = {"No internet connection. Check your connection and refresh.",
                          "No leaderboard data yet. Try again later."};
  board->rowTemplate = Prefab("LeaderboardRow", [] {
    GameObject* row = MakeObject("Row");
    row->AddComponent<RectTransform>();
    row->AddComponent<HorizontalLayoutGroup>();
    auto* setter = row->AddComponent<PlayerStatsSetterScript>();
    Transform* t = row->transform();
    setter->playerIDText = MakeText("Rank", t, "", 22);
    // Icon and flair are pushed in pairs, so one index serves both lists: 0 is gold, 1 silver and
    // 2 bronze. All start hidden, and a row outside the first three can stay as it was made.
    for (const char* medal : {"Gold", "Silver", "Bronze"}) {
      GameObject* icon = MakeText(std::string("Medal") + medal, t, medal, 20)->gameObject();
      icon->SetActive(false);
      setter->icons.emplace_back(icon);
      GameObject* flair = MakeObject(std::string("Flair") + medal, t);
      flair->SetActive(false);
      setter->flairs.emplace_back(flair);
    }
    setter->playerFlagImage = MakeImage("Flag", t);
    setter->playerNameText = MakeText("Name", t, "", 22);
    setter->playerKillText = MakeText("Count", t, "", 22);
    return row;
  });
  // Kills and headshots differ only in name and in the fields they fill, so the caller passes
  // those fields by reference and the helper writes into the board directly. It runs at once and
  // is never stored, which makes capturing by reference sound here.
  auto list = [&](const char* name, Ref<Transform>& content, Ref<GameObject>& holder,
                  Ref<GameObject>& loading) {
    GameObject* h = MakeObject(name, screen);
    h->AddComponent<RectTransform>();
    MakeText("Heading", h->transform(), name, 30);
    content = Row("Content", h->transform());
    holder = h;
    GameObject* l = MakeText(std::string(name) + "Loading", screen, "LOADING...", 26)->gameObject();
    loading = l;
    // Empty rows under the indicator: the shape of the list to come.
    auto* placeholder = l->AddComponent<GameRankingHandlerScript>();
    // The ten placeholder rows hang under the loading text, so they appear and vanish with it and
    // never mix with the real rows in Content.
    placeholder->count = 10;
    placeholder->content = Row("Placeholder", l->transform());
    placeholder->rowTemplate = Prefab("PlaceholderRow", [] {
      GameObject* row = MakeObject("Row");
      row->AddComponent<RectTransform>();
      MakeText("Rank", row->transform(), "--", 22);
      return row;
    });
  };
  list("Kills", board->killsContent, board->killsHolder, board->killsLoading);
  list("Headshots", board->headshotsContent, board->headshotsHolder, board->headshotsLoading);
  // Builds the player's own line for one list, again writing through references to the board's
  // fields. Badges are pushed in the order Badge1 to Badge3, so index 0 is the first, and both
  // badges and flair stay hidden until the board knows the rank.
  auto own = [&](const char* name, Ref<GameObject>& holder, Ref<Text>& rank, Ref<Image>& flag,
                 Ref<Text>& player, Ref<Text>& count, std::vector<Ref<GameObject>>& badges,
                 Ref<GameObject>& flair) {
    Transform* t = Row(name, screen);
    holder = t->gameObject();
    rank = MakeText("Rank", t, "", 24);
    flag = MakeImage("Flag", t);
    player = MakeText("Name", t, "", 24);
    count = MakeText("Count", t, "", 24);
    for (const char* badge : {"Badge1", "Badge2", "Badge3"}) {
      GameObject* go = MakeText(badge, t, badge, 20)->gameObject();
      go->SetActive(false);
      badges.emplace_back(go);
    }
    GameObject* f = MakeText("Flair", t, "TOP 3", 20)->gameObject();
    f->SetActive(false);
    flair = f;
  };
  own("OwnKills", board->killPlayerDataHolder, board->killRankID, board->killsFlag,
      board->killsName, board->killsCount, board->killRanks, board->killFlair);
  own("OwnHeadshots", board->headshotPlayerDataHolder, board->rankID, board->headshotFlag,
      board->headshotName, board->headshotCount, board->headshotRanks, board->headshotFlair);
  GameObject* unavailable = MakeObject("Unavailable", screen);
  unavailable->AddComponent<RectTransform>();
  board->errorPanelText = MakeText("Message", unavailable->transform(), "", 26);
  // The panel is switched off only after its message text has been made and stored, so the board
  // can change the wording and then simply show the panel.
  unavailable->SetActive(false);
  board->networkUnAvailablePanel = unavailable;
  board->btnRefresh = MakeButton("Refresh", screen, "REFRESH", [b] {
    if (b) b->BtnRefreshUserRanks();
  });
}

// The one-time new-weapon presentations, over the menu when the campaign level reached calls
// for one; each leads to the armory or away.
void BuildNewWeaponPresentations(Transform* root, Menu m) {
  // The screen itself starts active while both presentations inside it start hidden, so its script
  // can run with the menu and decide whether to show one. It is not entered in the screens array
  // and so has no ID.
  GameObject* s = MakeScreen("NewWeapon", root, true);
  auto* handler = s->AddComponent<ForceFullyBuyNewWeaponHandler>();
  Ref<ForceFullyBuyNewWeaponHandler> h(handler);
  Ref<GameObject> screen(s);
  auto presentation = [&](const char* name, const char* caption) {
    GameObject* p = MakeObject(name, s->transform());
    p->AddComponent<RectTransform>()->StretchToParent();
    Backdrop(p);
    MakeText("Caption", p->transform(), caption, 36);
    Ref<GameObject> self(p);
    // The three Refs are held by value because the callback outlives this function. The
    // presentation goes first, then the script is told to return to the menu, and the whole screen
    // is hidden last, so SwitchToMM runs while its own object is still active.
    auto close = [h, self, screen] {
      if (self) self->SetActive(false);
      if (h) h->SwitchToMM();
      if (screen) screen->SetActive(false);
    };
    // Closing comes before the jump, so the armory does not open beneath a presentation that is
    // still up. LATER uses the same close and goes nowhere else.
    MenuButton("GetIt", p->transform(), "TO THE ARMORY", m, [close](MainMenuHandler& menu) {
      close();
      menu.BtnOnWeaponStoreClick();
    });
    MakeButton("Later", p->transform(), "LATER", close);
    p->SetActive(false);
    return p;
  };
  handler->cq16Presentation = presentation("CQ16", "NEW WEAPON: CQ-16 CARBINE");
  handler->spectrePresentation = presentation("Spectre", "NEW WEAPON: SPECTRE-M4");
  // The ads holder is the banner strip of the menu, hidden while a presentation is up.
  handler->adsHolder = MakeObject("AdsHolder", root);
}

// The first-time country choice, over the menu until a flag is picked.
void BuildCountrySelection(Transform* root) {
  // Built visible, unlike the titled screens, and left out of the screens array. Taking it down
  // once a flag is picked, or at once when a country is already set, is therefore not a matter of
  // screen IDs.
  GameObject* s = MenuScreen("CountrySelection", root, true);
  MakeText("Title", s->transform(), "CHOOSE YOUR COUNTRY", 44);
  auto* country = s->AddComponent<CountrySelectionScreenHandler>();
  Ref<CountrySelectionScreenHandler> c(country);
  Transform* flags = Row("Flags", s->transform());
  // The id handed to OnFlagClick is the position in kCountryNames, so entry 0, No Country, is
  // offered as a button as well.
  for (int id = 0; id < static_cast<int>(std::size(kCountryNames)); ++id)
    MakeButton("Flag_" + std::to_string(id), flags, kCountryNames[id], [c, id] {
      if (c) c->OnFlagClick(id);
    });
}

}  // namespace

// The loading overlay: a canvas above everything, kept across scene loads.
void BuildLoadingOverlay() {
  // The order of 100 places this canvas above the review popup's, which has 90. The script sits on
  // the canvas and not on Loading_BG, so it stays active while the picture it controls is hidden.
  Canvas* canvas = MakeCanvas("LoadingCanvas", 100);
  auto* loading = canvas->gameObject()->AddComponent<LoadingScreen>();
  GameObject* bg = MakeScreen("Loading_BG", canvas->transform(), false);
  Backdrop(bg, Color(0.04f, 0.05f, 0.07f, 1.0f));
  // Nothing beneath the overlay takes a tap while it runs.
  bg->GetComponent<CanvasGroup>()->modal = true;
  loading->Loading_BG = bg;
  loading->txt_Tips = MakeText("Tip", bg->transform(), "", 28);
  loading->Tips = {"Crouch behind crates when your health runs low.",
                   "Headshots pay 600 coins each at the end of a mission.",
                   "A first-aid kit brings you back from the brink.",
                   "Grenades clear soldiers out of cover."};
  loading->txt_percent = MakeText("Percent", bg->transform(), "0%", 32);
  // Both bars are made alike, and the name decides which field receives the bar. The comparison
  // goes through std::string because comparing two char pointers would compare addresses and not
  // letters.
  for (const char* name : {"ShortFillbar", "LongFillbar"}) {
    Image* bar = MakeImage(name, bg->transform(), Color(0.9f, 0.75f, 0.2f));
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->GetComponent<RectTransform>()->sizeDelta = {900, 24};
    (std::string(name) == "ShortFillbar" ? loading->ShortFillbar : loading->LongFillbar) = bar;
  }
}

// The order is part of the design: run-long objects first, then the handler and its sprites, then
// the top bar, then the screens that borrow from them, and last the hand-over of the finished
// screen list. Moving a step up can leave it reading fields not yet set.
void BuildMainMenu(Scene&) {
  GameObject* holderObject = MakeObject("MMDataPersistenceHolder");
  auto* holder = holderObject->AddComponent<MMDataPersistenceHolderScript>();
  for (const char* name : kGameplayScenes)
    holder->episodeSceneName.push_back(name);
  // The environments without a scene of their own play in the first; the bot arena has one.
  holder->episodeSceneName.resize(kArenaEnvironment, kGameplayScenes[0]);
  // The resize leaves exactly kArenaEnvironment entries, so the arena's scene lands at index
  // kArenaEnvironment. That is also the number its tab passes to OnEnvClick, so this push has to
  // come right after the resize.
  holder->episodeSceneName.push_back(kArenaScene);
  // Most missions draw their enemy count (the spawner's rule for random missions); every fifth
  // is a set piece with a fixed count that grows through the episode.
  holder->DesignLevel(game::kMissionsPerEpisode);
  // Entries are overwritten by index, so DesignLevel has to come first. The loop meets the fifth
  // mission of each group: m = 4 gives Level_5 with 5 + 0 = 5 enemies, m = 9 gives Level_10 with
  // 6, and m = 14 gives Level_15 with 7.
  for (int m = 4; m < game::kMissionsPerEpisode; m += 5)
    holder->MissionData[static_cast<std::size_t>(m)] =
        LevelStats("Level_" + std::to_string(m + 1), 5 + m / 5, false);

  MakeObject("PlayerPrefsManager")->AddComponent<PlayerPrefsManager>();
  BuildSoundManager();
  // The overlay is made before the menu canvas and shares nothing with it, so replacing or
  // rebuilding the menu leaves it intact.
  BuildLoadingOverlay();
  MakeObject("MMTutorial")->AddComponent<MMTutorial>();

  auto* handler = MakeObject("MainMenu")->AddComponent<MainMenuHandler>();
  // This Ref is handed to every menu button. The raw pointer beside it is used only during the
  // build, to fill the handler's fields, and is not kept in any callback here.
  Menu m(handler);
  BuildMenuRewardCases(handler);
  // The sprites must be in place before BuildProfile takes them over further down.
  for (int i = 0; i < 6; ++i)
    handler->playerIcons.push_back(Sprite{"avatar_" + std::to_string(i), {128, 128}});
  for (const char* flag : {"flag_none", "flag_red", "flag_blue", "flag_green", "flag_gold"})
    handler->flagsSprites.push_back(Sprite{flag, {64, 40}});

  Canvas* canvas = MakeCanvas("MenuCanvas");
  Transform* root = canvas->transform();
  BuildTopBar(root, handler, m);

  // The braces set every slot to null, so an ID that gets no screen below is reliably empty and
  // not a stray pointer.
  std::array<GameObject*, MainMenuHandler::kScreenSlots> screens{};

  GameObject* entry = MenuScreen("MainScreen", root, false);
  entry->AddComponent<BannerHandlerScript>()->toSetBanner = false;
  {
    Transform* t = entry->transform();
    Text* title = MakeText("Title", t, "DROVANE", 96);
    Anchor(title, {0.5f, 0.8f}, {900, 130});
    title->alignment = TextAnchor::MiddleCenter;
    title->fontStyle = FontStyle::Bold;
    title->color = Color::white;
    AddPlay(entry, m);
    AddBack(entry, m);
    MenuButton("Music", t, "MUSIC", m, [](MainMenuHandler& h) { h.OnMusic(true); });
    MenuButton("Sound", t, "SOUND", m, [](MainMenuHandler& h) { h.OnSoundClick(true); });
    MenuButton("Options", t, "OPTIONS", m, [](MainMenuHandler& h) { h.BtnOnMMSettingScreen(); });
    MenuButton("Store", t, "STORE", m, [](MainMenuHandler& h) { h.BtnOnStoreClick(); });
    MenuButton("Tutorial", t, "TRAINING", m, [](MainMenuHandler& h) { h.BtnOnDemoEnvSelection(); });
    MenuButton("RateUs", t, "RATE US", m, [](MainMenuHandler& h) { h.BtnOnRateUSClick(); });
    MenuButton("PrivacyPolicy", t, "PRIVACY", m,
               [](MainMenuHandler& h) { h.BtnOnPrivacyPolicyLink(); });
    MenuButton("MoreGames", t, "MORE GAMES", m, [](MainMenuHandler& h) { h.BtnOnMoreGameClick(); });
    // On a desktop there is no system back key to leave by: the menu asks, as Back does.
    MenuButton("Quit", t, "QUIT", m,
               [](MainMenuHandler& h) { h.TriggerScreenByID(MainMenuHandler::kQuitPrompt); });
    // The other choices in a grid of three under the title.
    int slot = 0;
    // Slots run row by row. Slot 4, Tutorial, gets column 4 % 3 - 1 = 0 and row 4 / 3 = 1, so it
    // stands at x 0 and y 40 - 104 = -64. Slot 8, Quit, gets column 1 and row 2, at 350 and -168.
    // Each name has to match a button made above, because the result of Find is used directly.
    for (const char* name : {"Music", "Sound", "Options", "Store", "Tutorial", "RateUs",
                             "PrivacyPolicy", "MoreGames", "Quit"}) {
      const float col = static_cast<float>(slot % 3 - 1), row = static_cast<float>(slot / 3);
      Anchor(t->Find(name)->gameObject(), {0.5f, 0.5f}, {320, 84},
             {col * 350.0f, 40.0f - row * 104.0f});
      ++slot;
    }
  }
  screens[MainMenuHandler::kEntry] = entry;

  GameObject* map = TitledScreen("Map", root, "SELECT MODE");
  {
    // Choosing a mode is the map's own business; Play then goes where the mode leads.
    Transform* t = map->transform();
    auto* modes = map->AddComponent<ModeSelectionScript>();
    Ref<ModeSelectionScript> ms(modes);
    const char* names[] = {"Campaign", "TeamMatch", "Environments"};
    const char* labels[] = {"CAMPAIGN", "TEAM DEATHMATCH", "ENVIRONMENTS"};
    // The mode number also indexes names, labels and modeIsSelected. The mode constants therefore
    // have to run without gaps from 0, in the order campaign, team match, environments, and a new
    // mode needs a text in both tables.
    for (int mode = game::kModeSolo; mode <= game::kModeEnvironmentGrid; ++mode) {
      // The mode is set first, and only then does the environment mode open its screen, so the
      // grid already appears under the chosen mode. The other modes stay on the map and wait for
      // Play.
      Button* b = MakeButton(names[mode], t, labels[mode], [ms, m, mode] {
        if (ms) ms->OnModeSelectWithID(mode);
        // The environment grid has a screen of its own; Play does nothing for that mode.
        if (mode == game::kModeEnvironmentGrid && m) m->TriggerScreenByID(MainMenuHandler::kNoPlay);
      });
      GameObject* mark = MakeText("Selected", b->transform(), "*", 22)->gameObject();
      mark->SetActive(false);
      modes->modeIsSelected.emplace_back(mark);
    }
    MenuButton("Levels", t, "LEVELS", m, [](MainMenuHandler& h) {
      h.TriggerScreenByID(MainMenuHandler::kEnvironmentLevels);
    });
    AddPlay(map, m);
    AddBack(map, m);
  }
  screens[MainMenuHandler::kMap] = map;

  GameObject* grid = TitledScreen("EnvironmentGrid", root, "ENVIRONMENTS");
  Ref<GameObject> gridPanel = BuildMissionGrid(grid->transform());
  // The loop includes kArenaEnvironment itself, so there is one tab more than that number and the
  // last one is the arena. The ids match the positions in the holder's episodeSceneName.
  for (int env = 0; env <= kArenaEnvironment; ++env) {
    Button* tab = MenuButton("Environment" + std::to_string(env + 1), grid->transform(),
                             env == kArenaEnvironment ? std::string("BOT ARENA")
                                                      : "ENVIRONMENT " + std::to_string(env + 1),
                             m, [env, gridPanel](MainMenuHandler& h) {
                               // The environment must be set before the panel comes back, since
                               // the rebuilt grid reads the current choice. Switching it off first
                               // is what makes the second call a real change; a panel that is
                               // already active would not start over.
                               h.OnEnvClick(env);
                               // The grid shows the chosen environment's progress: built afresh.
                               if (gridPanel) {
                                 gridPanel->SetActive(false);
                                 gridPanel->SetActive(true);
                               }
                             });
    // The environments side by side above the grid, as tabs.
    const float centre = static_cast<float>(env) - 0.5f * static_cast<float>(kArenaEnvironment);
    Anchor(tab, {0.5f, 1.0f}, {320, 80}, {350.0f * centre, -150});
  }
  AddPlay(grid, m);
  AddBack(grid, m);
  screens[MainMenuHandler::kNoPlay] = grid;

  screens[MainMenuHandler::kEnvironmentLevels] = BuildEnvironmentLevels(root, m);

  GameObject* hub = TitledScreen("Hub", root, "ARMORY");
  AddPlay(hub, m);
  MenuButton("Weapons", hub->transform(), "WEAPONS", m,
             [](MainMenuHandler& h) { h.BtnOnStoreClick(); });
  MenuButton("Options", hub->transform(), "OPTIONS", m,
             [](MainMenuHandler& h) { h.BtnOnMMSettingScreen(); });
  AddBack(hub, m);
  // The player's name on the hub, as everywhere: from the store, when the hub first shows.
  hub->AddComponent<getplayerInfo>()->Name.emplace_back(
      MakeText("PlayerName", hub->transform(), "", 30));
  // The armory on the hub; its stand is out of sight of every level (the menu has no level).
  BuildArmory(hub->transform(), {0, -50, 0}, handler->coinsCounter.get());
  screens[MainMenuHandler::kHub] = hub;

  GameObject* profile = TitledScreen("Profile", root, "PROFILE");
  handler->playerProfileIcon = MakeImage("Avatar", profile->transform());
  // Run once the handler has its avatars and name tag. It adds its parts to the same screen as the
  // large avatar above, which belongs to the handler and not to the profile script.
  BuildProfile(profile->transform(), handler);
  AddBack(profile, m);
  screens[MainMenuHandler::kProfile] = profile;

  GameObject* freeCoins = TitledScreen("FreeCoins", root, "FREE COINS");
  MakeText("Offer", freeCoins->transform(), "Watch a video and get 500 coins", 32);
  MenuButton("Watch", freeCoins->transform(), "WATCH VIDEO", m,
             [](MainMenuHandler& h) { h.WatchVideoGetReward(); });
  AddBack(freeCoins, m);
  screens[MainMenuHandler::kFreeCoins] = freeCoins;

  GameObject* team = TitledScreen("TeamMatch", root, "TEAM DEATHMATCH");
  MakeText("Rules", team->transform(), "Five against five. First team to 50 kills wins.", 30);
  AddPlay(team, m);
  AddBack(team, m);
  screens[MainMenuHandler::kTeamIntro] = team;

  // Stored before the battleground selection is built, because that step fetches the lobby's
  // script back out of this slot.
  screens[MainMenuHandler::kLobby] = BuildLobby(root, m);

  GameObject* leaderboard = TitledScreen("Leaderboard", root, "LEADERBOARD");
  BuildLeaderboard(leaderboard->transform());
  AddBack(leaderboard, m);
  screens[MainMenuHandler::kLeaderboard] = leaderboard;

  GameObject* quit = TitledScreen("QuitPrompt", root, "QUIT");
  MakeText("Question", quit->transform(), "Do you want to quit?", 32);
  MenuButton("Yes", quit->transform(), "YES", m, [](MainMenuHandler& h) { h.BtnOnQuit(); });
  MenuButton("No", quit->transform(), "NO", m,
             [](MainMenuHandler& h) { h.TriggerScreenByID(MainMenuHandler::kEntry); });
  screens[MainMenuHandler::kQuitPrompt] = quit;

  GameObject* missions = TitledScreen("MissionSelection", root, "MISSIONS");
  BuildMissionSelection(missions->transform());
  AddPlay(missions, m, "START");
  AddBack(missions, m);
  screens[MainMenuHandler::kMissionSelection] = missions;

  // Slot 12 stays empty: asking for it launches gameplay, as any empty slot does.
  screens[MainMenuHandler::kSettings] = BuildSettings(root, handler, m);

  // Needs the hub as well as the root, because the hub gets the DailyReward button that the layout
  // below looks up by name. That layout therefore has to follow this call.
  screens[MainMenuHandler::kDailyReward] = BuildDailyRewardScreen(root, hub->transform(), handler);
  {
    // The hub: the armory fills the middle, the hub's own buttons line the bottom edge.
    Transform* h = hub->transform();
    Anchor(h->Find("Title")->gameObject(), {0.5f, 1.0f}, {900, 70}, {0, -45});
    h->Find("Title")->gameObject()->GetComponent<Text>()->alignment = TextAnchor::MiddleCenter;
    Anchor(h->Find("PlayerName")->gameObject(), {0.0f, 1.0f}, {400, 44}, {230, -45});
    h->Find("PlayerName")->gameObject()->GetComponent<Text>()->alignment = TextAnchor::MiddleLeft;
    // The three centres come out at -330, 0 and 330. At a width of 300 this leaves gaps of 30, and
    // the row is centred on the anchor in the middle of the bottom edge.
    float x = -330.0f;
    for (const char* name : {"Weapons", "Options", "DailyReward"}) {
      Anchor(h->Find(name)->gameObject(), {0.5f, 0.0f}, {300, 84}, {x, 70});
      x += 330.0f;
    }
    auto* armory = h->Find("Armory")->gameObject()->GetComponent<RectTransform>();
    armory->StretchToParent();
    // Taking 230 off the height and moving up by 25 leaves 115 - 25 = 90 free above and 115 + 25 =
    // 140 below. The title ends 80 below the top edge and the buttons end 112 above the bottom
    // one, so the armory touches neither.
    armory->sizeDelta = {0.0f, -230.0f};
    armory->anchoredPosition = {0.0f, 25.0f};
  }

  screens[MainMenuHandler::kBattlegrounds] = BuildBattlegroundSelection(
      root, m, screens[MainMenuHandler::kLobby]->GetComponent<MultiplayerHandlerScript>(),
      handler->coinsCounter.get());

  GameObject* modes = TitledScreen("GameModes", root, "GAME MODES");
  {
    Transform* t = modes->transform();
    MenuButton("QuickPlay", t, "QUICK PLAY", m,
               [](MainMenuHandler& h) { h.TriggerScreenByID(MainMenuHandler::kGameplayLaunch); });
    MenuButton("Campaign", t, "CAMPAIGN", m, [](MainMenuHandler& h) { h.BtnOnMapClick(); });
    MenuButton("TeamMatch", t, "TEAM DEATHMATCH", m,
               [](MainMenuHandler& h) { h.TriggerScreenByID(MainMenuHandler::kTeamIntro); });
    MenuButton("Story", t, "STORY", m,
               [](MainMenuHandler& h) { h.TriggerScreenByID(MainMenuHandler::kLaunchChild); });
    AddBack(modes, m);
  }
  screens[MainMenuHandler::kGameplayLaunch] = modes;

  GameObject* story = TitledScreen("StoryMode", root, "STORY MODE");
  AddBack(story, m);
  screens[MainMenuHandler::kLaunchChild] = story;

  // Both screens must exist by now: the story parts are spread over the game modes screen and the
  // story screen, and the handler is passed along for them to use.
  BuildStoryMenu(modes->transform(), story->transform(), handler);

  // Empty slots are copied too, so a position in handler->screen is still the screen's ID.
  // Skipping nulls would shift every screen behind them. Any slot assigned after this loop would
  // not reach the handler.
  for (GameObject* s : screens)
    handler->screen.emplace_back(s);
  // These two come after all the regular screens under the same root, as they are meant to lie
  // over whichever screen is showing.
  BuildCountrySelection(root);
  BuildNewWeaponPresentations(root, m);

  // The review popup is offered by the holder; it lives with the holder across scenes.
  // A canvas of its own: the window draws only what sits under one.
  GameObject* popupCanvas = MakeCanvas("RateUsCanvas", 90)->gameObject();
  // Hanging the canvas under the holder makes the popup share the holder's lifetime instead of the
  // menu's, which is why it is not simply another screen of the menu canvas. Passing false keeps
  // its local placement as it was made.
  popupCanvas->transform()->SetParent(holderObject->transform(), false);
  GameObject* popup = MakeScreen("RateUsPopup", popupCanvas->transform(), false);
  Anchor(popup, {0.5f, 0.5f}, {900, 420});
  Backdrop(popup);
  MakeText("Question", popup->transform(), "Enjoying the game? Rate us!", 32);
  MakeButton("Close", popup->transform(), "LATER", [p = Ref<GameObject>(popup)] {
    if (p) p->SetActive(false);
  });
  // The holder gets the popup itself and not its canvas. The canvas stays active with nothing
  // visible on it, and showing or hiding the popup is a single switch.
  holder->rateUsPopUP = popup;
}

}  // namespace content
