// The second environment level: the compound reached by air. The player rides a transport
// plane over it, jumps, opens the parachute and lands; the landing wakes the parked vehicles
// (a jeep and a monster truck among dummies) and hands over to the on-foot mission. Doors,
// alarms and lights are scripted with the level trigger components.
#include "content/Builders.h"
#include "content/Content.h"
#include "content/SelectedModeGate.h"
#include "content/levels/LevelFile.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/HitBoxx.h"
#include "game/session/AmbientScripts.h"
#include "game/session/AnimationEventScripts.h"
#include "game/session/EpisodeDataSpawner.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/session/LevelHandlerScript.h"
#include "game/session/Panel.h"
#include "game/session/ShowHideScripts.h"
#include "game/session/TriggerScripts.h"
#include "game/setpieces/CarScriptThings.h"
#include "game/setpieces/ControlSwitcher.h"
#include "game/setpieces/CrateSpawner.h"
#include "game/setpieces/DummyPlaneMove.h"
#include "game/setpieces/FreelookCam_.h"
#include "game/setpieces/HeightDropCountDown_Script.h"
#include "game/setpieces/PlaneMove.h"
#include "game/setpieces/PlaneSpawner.h"
#include "game/setpieces/SkyDiveController.h"
#include "game/setpieces/VehicleIdentifierScript.h"
#include "platform/hud_markers/HudNavigation.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

using namespace engine;

namespace content {
namespace {

// From the level's start to the hand-over on the ground, with room to spare.
constexpr float kDropSeconds = 25.0f;

// Keeps the on-foot player out of the level until the skydiver has landed, then puts it where
// the skydiver stands and lets the first wave in.
class DropHandOver : public Behaviour {
  ENGINE_COMPONENT(DropHandOver, Behaviour)

 public:
  Ref<GameObject> skydiver, skydiveCamera, waveGate, canopy;
  Ref<SkyDiveController> dive;
  bool landed = false;

  void Update() override {
    if (landed) return;
    // The canopy shows with the opening, whichever way it came (button, key or height).
    if (GameObject* c = canopy.get())
      if (dive && dive->ParachuteOpened && !c->activeSelf()) c->SetActive(true);
    GameManagerScript* session = GameManagerScript::Instance.get();
    if (GameObject* p = session ? session->player.get() : nullptr)
      if (p->activeSelf()) p->SetActive(false);
  }

  void Land() {
    landed = true;
    GameManagerScript* session = GameManagerScript::Instance.get();
    GameObject* diver = skydiver.get();
    if (session && diver) {
      transform()->SetPosition(diver->transform()->position() + Vector3(0, 0.2f, 0));
      session->ResetPlayerFPSPosition(transform());
    }
    if (diver) diver->SetActive(false);
    if (GameObject* cam = skydiveCamera.get()) cam->SetActive(false);
    if (GameObject* gate = waveGate.get()) gate->SetActive(true);
  }
};

GameObject* Volume(const std::string& name, const std::string& tag, const Vector3& at,
                   const Vector3& size, Transform* parent) {
  GameObject* go = MakeObject(name, parent);
  go->tag = tag;
  go->transform()->SetPosition(at);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = true;
  return go;
}

// The first wave waits for the landing: its spawning call moves to a gate below it.
GameObject* GateFirstWave(GameManagerScript* session) {
  if (!session || session->missionPlacementHolder.empty() || !session->missionPlacementHolder[0])
    return nullptr;
  Transform* w = session->missionPlacementHolder[0]->transform()->Find("EnemyContainer/Wave_1");
  GameObject* wave = w ? w->gameObject() : nullptr;
  if (!wave) {
    Log::Error("Env_2: no first wave to hold back for the landing");
    return nullptr;
  }
  auto* panel = wave->GetComponent<Panel>();
  GameObject* gate = MakeObject("LandingGate", wave->transform());
  gate->SetActive(false);
  auto* gated = gate->AddComponent<Panel>();
  if (panel) std::swap(panel->OnEnablecall, gated->OnEnablecall);
  return gate;
}

struct Drop {
  GameObject* root;
  DropHandOver* handOver;
};

// A volume of the level file, tagged with its first tag (what the drop's scripts look for).
void DropVolume(const LevelData& level, const char* name, Transform* parent) {
  for (const LevelVolume& v : level.volumes)
    if (v.name == name) {
      Volume(v.name, v.tags.empty() ? "" : v.tags.front(), v.at, v.size, parent);
      return;
    }
  Log::Error("level ", level.file, ": no volume ", name);
}

Drop BuildDrop(const LevelData& level, Transform* hud) {
  GameObject* root = MakeObject("Drop");
  auto* handOver = root->AddComponent<DropHandOver>();

  // The skydiver and its camera, switched on at the jump.
  GameObject* diver = MakeObject("Skydiver", root->transform());
  diver->SetActive(false);
  diver->tag = "Skydiver";
  auto* capsule = diver->AddComponent<CapsuleCollider>();
  capsule->radius = 0.4f;
  capsule->height = 1.8f;
  auto* body = diver->AddComponent<Rigidbody>();
  body->mass = 80.0f;
  body->drag = 1.2f;  // a body spread out in free fall
  body->constraints = FreezeRotation;
  auto* r = diver->AddComponent<MeshRenderer>();
  r->mesh = PrimitiveType::Capsule;
  r->size = {0.8f, 1.8f, 0.8f};
  r->material.color = Color(0.3f, 0.35f, 0.2f);
  GameObject* canopy = MakeObject("Canopy", diver->transform(), {0, 3, 0});
  auto* cr = canopy->AddComponent<MeshRenderer>();
  cr->mesh = PrimitiveType::Cube;
  cr->size = {5, 0.4f, 3};
  cr->material.color = Color(0.8f, 0.5f, 0.1f);
  canopy->SetActive(false);
  auto* dive = diver->AddComponent<SkyDiveController>();
  GameObject* camObj = MakeObject("SkydiveCamera", root->transform());
  camObj->SetActive(false);
  camObj->AddComponent<Camera>()->depth = 5.0f;
  auto* freelook = camObj->AddComponent<FreelookCam_>();
  freelook->target = diver->transform();
  freelook->Xaxis = 30.0f;
  // Our skydiver falls under gravity, far faster than the scripted drift: the camera has to
  // keep up with it to keep it in the picture.
  freelook->TimeToMove = 20.0f;
  dive->PlayerCamera = freelook;
  Ref<SkyDiveController> diveRef(dive);
  GameObject* chute = MakeButton("ParachuteBtn", hud, "OPEN PARACHUTE", [diveRef] {
                        if (diveRef) diveRef->OpenParachute();
                      })->gameObject();
  chute->SetActive(false);
  dive->ParachuteBTN = chute;
  Ref<DropHandOver> h(handOver);
  dive->OnPlayerLandInvke.AddListener([h] {
    if (h) h->Land();
  });

  // The plane, its route and its camera.
  GameObject* plane = MakeBox("TransportPlane", level.At("PlaneStart"), {6, 3, 14},
                              root->transform(), Color(0.4f, 0.45f, 0.4f));
  plane->GetComponent<BoxCollider>()->isTrigger = true;
  auto* move = plane->AddComponent<PlaneMove>();
  move->EndPoint = MakeObject("PlaneEnd", root->transform(), level.At("PlaneEnd"))->transform();
  move->Speed = 40.0f;
  move->PlaneExitPoint = MakeObject("ExitPoint", plane->transform(), {0, -3, -5})->transform();
  GameObject* planeCam = MakeObject("PlaneCamera", plane->transform(), {0, 4, -18});
  planeCam->AddComponent<Camera>()->depth = 5.0f;
  move->PlaneCamera = planeCam;
  move->PlayerThings = {diver, camObj};
  // Over the compound's south wall the crew sends the player out.
  DropVolume(level, "JumpPoint", root->transform());
  // Low enough, the canopy opens by itself.
  DropVolume(level, "OpenParachuteHeight", root->transform());
  DropVolume(level, "LandingZone", root->transform());

  // The altitude read-out, counting from the jump.
  Text* altitude = MakeText("Altitude", hud, "5000", 36);
  auto* counter = altitude->gameObject()->AddComponent<HeightDropCountDown_Script>();
  counter->HeightTextToShow = altitude;
  Ref<HeightDropCountDown_Script> c(counter);
  dive->OnPlayerLandInvke.AddListener([c] {
    if (c) c->gameObject()->SetActive(false);
  });
  handOver->skydiver = diver;
  handOver->dive = dive;
  handOver->canopy = canopy;
  handOver->skydiveCamera = camObj;
  // Start the count with the jump: the skydiver's own start.
  diver->AddComponent<Panel>()->OnEnablecall.push_back([c] {
    if (c) c->StartCounter();
  });

  // Sky traffic: one of three groups per visit, and a plane crossing between random points.
  auto* groups = MakeObject("PlaneGroups", root->transform())->AddComponent<PlaneSpawner>();
  for (int g = 0; g < 3; ++g) {
    GameObject* go =
        MakeBox("PlaneGroup_" + std::to_string(g), level.At("PlaneGroup" + std::to_string(g)),
                {8, 2, 12}, groups->transform(), Color(0.5f, 0.5f, 0.55f));
    go->GetComponent<BoxCollider>()->isTrigger = true;
    (g == 0 ? groups->Plane_0 : g == 1 ? groups->Plane_1 : groups->Plane_2).push_back(go);
  }
  auto* dummy = MakeObject("DummyPlanes", root->transform())->AddComponent<DummyPlaneMove>();
  GameObject* jet = MakeBox("DummyPlane", level.At("DummyPlane"), {4, 1, 8}, dummy->transform());
  jet->GetComponent<BoxCollider>()->isTrigger = true;
  jet->SetActive(false);
  dummy->PlaneObj = jet;
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    dummy->StartPoints.push_back(
        MakeObject("From" + n, dummy->transform(), level.At("DummyFrom" + n))->transform());
    dummy->EndPoints.push_back(
        MakeObject("To" + n, dummy->transform(), level.At("DummyTo" + n))->transform());
  }
  return {root, handOver};
}

// A drivable vehicle: a rigid body on the raycast-vehicle controller, hit boxes, smoke, a wreck,
// the approach volume, the driver figure and the exit point.
GameObject* BuildDrivable(const std::string& name, bool jeep, Transform* parent) {
  GameObject* car = MakeObject(name, parent, {0, 1.2f, 0});
  car->SetActive(false);
  car->tag = "Vehicle";
  const Vector3 size = jeep ? Vector3{2.0f, 1.2f, 4.2f} : Vector3{2.8f, 1.8f, 4.6f};
  car->AddComponent<BoxCollider>()->size = size;
  auto* r = car->AddComponent<MeshRenderer>();
  r->mesh = PrimitiveType::Cube;
  r->size = size;
  r->material.color = jeep ? Color(0.35f, 0.4f, 0.25f) : Color(0.6f, 0.15f, 0.1f);
  auto* rb = car->AddComponent<Rigidbody>();
  rb->mass = jeep ? 1200.0f : 2000.0f;
  car->AddComponent<vehicle::CarController>()->wheelMount =
      jeep ? Vector3{0.95f, -0.3f, 1.4f} : Vector3{1.3f, -0.5f, 1.6f};
  car->AddComponent<VehicleIdentifierScript>()->IsJeep = jeep;
  auto* things = car->AddComponent<CarScriptThings>();
  things->vehicleIdentifierScript = car->GetComponent<VehicleIdentifierScript>();
  things->PlayerExitPoint = MakeObject("ExitPoint", car->transform(), {-3.0f, 0, 0})->transform();
  GameObject* driver = MakeObject("Driver", car->transform(), {-0.4f, 0.7f, 0});
  driver->SetActive(false);
  things->CharacterCar = driver;
  GameObject* smoke = MakeObject("Smoke", car->transform(), {0, 1.2f, 1.5f});
  smoke->SetActive(false);
  things->_Smoke = smoke;
  GameObject* wreck =
      MakeBox("Wreck", {0, 0, 0}, size, car->transform(), Color(0.15f, 0.15f, 0.15f));
  wreck->SetActive(false);
  things->destroyedVehicle = wreck;
  GameObject* hit = MakeObject("HitBox", car->transform());
  hit->AddComponent<HitBoxx>();
  GameObject* approach = MakeObject("Approach", car->transform());
  auto* volume = approach->AddComponent<BoxCollider>();
  volume->size = size + Vector3(3, 1, 3);
  volume->isTrigger = true;
  car->AddComponent<hud_markers::HudNavigationElement>()->enabled = false;
  return car;
}

// A parked dummy: its approach volume stays while its body is swapped out for the drivable one.
void BuildDummy(const std::string& name, bool jeep, const Vector3& at, float yaw,
                Transform* parent) {
  GameObject* root = MakeObject(name, parent, at);
  root->transform()->SetEulerAngles({0, yaw, 0});
  const Vector3 size = jeep ? Vector3{2.0f, 1.2f, 4.2f} : Vector3{2.8f, 1.8f, 4.6f};
  auto* volume = root->AddComponent<BoxCollider>();
  volume->size = size + Vector3(3, 1, 3);
  volume->center = {0, 0.6f, 0};
  volume->isTrigger = true;
  GameObject* model =
      MakeBox("Body", at + Vector3(0, size.y * 0.5f + 0.6f, 0), size, root->transform(),
              jeep ? Color(0.35f, 0.4f, 0.25f) : Color(0.6f, 0.15f, 0.1f));
  model->transform()->SetRotation(root->transform()->rotation());
  auto* kind = model->AddComponent<VehicleIdentifierScript>();
  kind->IsJeep = jeep;
  auto* things = root->AddComponent<CarScriptThings>();
  things->IsDummyCar = true;
  things->vehicleIdentifierScript = kind;
}

void BuildVehicles(const LevelData& data, EpisodeDataSpawner* level, GameManagerScript* session,
                   GP_UIManagerScript* ui, Transform* hud) {
  GameObject* vehicles = MakeObject("Vehicles");
  vehicles->SetActive(false);
  level->Vehicles = vehicles;
  level->JeepCarController = BuildDrivable("Jeep", true, vehicles->transform());
  level->MonsterTruckCarController = BuildDrivable("MonsterTruck", false, vehicles->transform());
  // The parked dummies, by the level file's vehicle points: the jeeps by their names.
  for (const LevelPoint* p : data.PointsOf("vehicle"))
    BuildDummy(p->name, p->name.rfind("DummyJeep", 0) == 0, p->at, p->rotation.y,
               vehicles->transform());

  GameObject* systems = MakeObject("CarSystems");
  auto* switcher = systems->AddComponent<ControlSwitcher>();
  systems->AddComponent<vehicle::CarSceneManager>();
  auto* markers = systems->AddComponent<hud_markers::HudNavigationSystem>();
  markers->PlayerController = session->player ? session->player->transform() : nullptr;
  markers->PlayerCamera = session->PlayerFpsCam;
  GameObject* carCam = MakeObject("CarCamera");
  carCam->SetActive(false);
  carCam->AddComponent<Camera>()->depth = 4.0f;
  auto* follow = carCam->AddComponent<vehicle::CarCamera>();
  systems->GetComponent<vehicle::CarSceneManager>()->activePlayerCamera = follow;
  GameObject* carUi = MakeObject("CarControls", hud);
  carUi->SetActive(false);
  Ref<ControlSwitcher> s(switcher);
  MakeButton("GetOut", carUi->transform(), "GET OUT", [s] {
    if (s) s->OutFromCar();
  });
  switcher->CarControllerThings = {carCam, carUi};
  GameObject* sit = MakeButton("CarSit", hud, "DRIVE", [s] {
                      if (s) s->TurnCarControllerOn(true);
                    })->gameObject();
  sit->SetActive(false);
  ui->CarSitButton = sit;
}

// The garage door opens once the player walks up; the alarm light starts on the first step into
// the yard; the yard lights flicker and the windsock sways.
void BuildScriptedProps(const LevelData& data, Transform* hud) {
  GameObject* props = MakeObject("Props");
  GameObject* door = MakeBox("GarageDoor", data.At("GarageDoor"), {6, 3, 0.3f}, props->transform());
  auto* doorTrigger =
      Volume("GarageDoorTrigger", "", data.At("GarageDoorTrigger"), {8, 2, 4}, props->transform())
          ->AddComponent<ObjectEnableOnTriggerScript>();
  doorTrigger->objectToEnable = {door};
  doorTrigger->toSet = false;
  GameObject* alarm = MakeObject("AlarmLight", props->transform(), data.At("AlarmLight"));
  alarm->AddComponent<Light>()->type = LightType::Point;
  alarm->AddComponent<Lightflicker>();
  alarm->SetActive(false);
  GameObject* alarmText = MakeText("Alarm", hud, "ALARM", 40)->gameObject();
  alarmText->SetActive(false);
  auto* alarmTrigger =
      Volume("AlarmTrigger", "", data.At("AlarmTrigger"), {60, 2, 4}, props->transform())
          ->AddComponent<TriggerPopUpOnTriggerScript>();
  alarmTrigger->objToEnable = {alarm, alarmText};
  for (int i = 0; i < 2; ++i) {
    const std::string name = "YardLight_" + std::to_string(i);
    GameObject* lamp = MakeObject(name, props->transform(), data.At(name));
    lamp->AddComponent<Light>()->type = LightType::Point;
    lamp->AddComponent<Lightflicker>();
  }
  GameObject* sock = MakeBox("Windsock", data.At("Windsock"), {0.4f, 0.4f, 1.5f},
                             props->transform(), Color(0.9f, 0.4f, 0.1f));
  sock->GetComponent<BoxCollider>()->isTrigger = true;
  auto* sway = sock->AddComponent<ObjectMover>();
  sway->mainDir = {0, 0.15f, 0};
  sway->secondaryDir = {0.15f, 0, 0};
  // Below the ground, a player who slipped out of the level is put back at a spawn point.
  Volume("OutOfBounds", "", data.At("OutOfBounds"), {400, 4, 400}, props->transform())
      ->AddComponent<PlayerResetPositionScript>();
  // The supply drop: a crate with smoke lands where a soldier fell to the player.
  auto* crates = MakeObject("CrateDrop", props->transform())->AddComponent<CrateSpawner>();
  GameObject* crate =
      MakeBox("CrateBox", {0, 0.5f, 0}, {1, 1, 1}, crates->transform(), Color(0.5f, 0.4f, 0.2f));
  crate->SetActive(false);
  GameObject* smoke = MakeObject("Smoke", crates->transform());
  smoke->SetActive(false);
  crates->CrateBox = crate;
  crates->Smoke = smoke;
}

// Moves the cleared bar on at each kill of the mission (and only then: the bar logs each call).
class ClearedBarFeed : public Behaviour {
  ENGINE_COMPONENT(ClearedBarFeed, Behaviour)

 public:
  Ref<fillbar> bar;
  int shown = -1;

  void Update() override {
    GameManagerScript* session = GameManagerScript::Instance.get();
    fillbar* b = bar.get();
    if (!session || !b || session->totalKilledEnemies == shown) return;
    shown = session->totalKilledEnemies;
    b->SetFillBars(static_cast<float>(shown), static_cast<float>(session->totalInLevelEnemy));
  }
};

GameObject* Decor(const std::string& name, const Vector3& at, const Vector3& size,
                  Transform* parent, const Color& color) {
  // Seen, but neither walked into nor baked into the navigation mesh.
  GameObject* go = MakeBox(name, at, size, parent, color);
  go->GetComponent<BoxCollider>()->isTrigger = true;
  return go;
}

void BuildHouseShutter(const LevelData& data, Transform* props) {
  GameObject* shutter = Decor("HouseShutter", data.At("HouseShutter"), {5, 3, 0.3f}, props,
                              Color(0.45f, 0.45f, 0.5f));
  GameObject* rolling = MakeObject("ShutterRollingUp", props, data.At("HouseShutter"));
  rolling->SetActive(false);
  rolling->AddComponent<AudioSource>()->playOnAwake = false;
  auto* events = rolling->AddComponent<GenericAnimatorEventActionScript>();
  events->objToDisable = {shutter};
  events->clips = {AudioClip::Create("shutter_rattle", 1.2f)};
  AnimationClip roll("ShutterRoll", 1.2f);
  roll.AddEvent(0.0f, "TriggetSFX", 0);
  roll.AddEvent(1.2f, "DisableGameobject");
  roll.AddEvent(1.2f, "DoDisable");
  rolling->AddComponent<Animation>()->AddClip(roll);
  auto* trigger =
      Volume("HouseShutterTrigger", "", data.At("HouseShutterTrigger"), {6, 2, 4}, props)
          ->AddComponent<ObjectEnableOnTriggerScript>();
  trigger->objectToEnable = {rolling};
}

void BuildAlarmEffects(const LevelData& data, Transform* props, Transform* hud) {
  GameObject* alarmTrigger = GameObject::Find("Props/AlarmTrigger");
  auto* popUp = alarmTrigger ? alarmTrigger->GetComponent<TriggerPopUpOnTriggerScript>() : nullptr;
  if (!popUp) {
    Log::Error("Env_2: no alarm trigger to hang the siren on");
    return;
  }
  GameObject* quiet = MakeText("AllQuiet", hud, "YARD QUIET", 24)->gameObject();
  GameObject* lamps = MakeObject("AlarmLamps", props);
  lamps->SetActive(false);
  auto* lampsOn = lamps->AddComponent<Enabler>();
  for (int i = 0; i < 3; ++i) {
    const std::string name = "AlarmLamp_" + std::to_string(i);
    GameObject* lamp = MakeObject(name, lamps->transform(), data.At(name));
    auto* light = lamp->AddComponent<Light>();
    light->color = Color(1, 0.1f, 0.1f);
    lamp->AddComponent<Lightflicker>();
    lamp->SetActive(false);
    lampsOn->AllObjects.push_back(lamp);
  }
  GameObject* siren = MakeObject("Siren", props, data.At("Siren"));
  siren->SetActive(false);
  auto* wail = siren->AddComponent<AudioSource>();
  wail->clip = AudioClip::Create("alarm_siren", 4.0f);
  wail->loop = true;
  wail->playOnAwake = false;
  auto* sirenScript = siren->AddComponent<GenericActionScript>();
  sirenScript->objToDisable = {quiet, nullptr};
  sirenScript->objToEnableOnEnable = {lamps};
  // Beyond the north wall the fighting starts with the alarm: bursts of drone fire and the shells.
  for (int i = 0; i < 2; ++i) {
    GameObject* burst = MakeObject("DistantGunfire_" + std::to_string(i), siren->transform(),
                                   {-40.0f + 80 * i, 0, 50});
    auto* source = burst->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;
    burst->AddComponent<DroneFireSFX>()->audioFireSFX = {AudioClip::Create("gunshot rifle", 0.3f),
                                                         AudioClip::Create("gunshot mg", 0.4f)};
  }
  GameObject* flash =
      Decor("ShellFlash", {20, 6, 70}, {6, 6, 6}, siren->transform(), Color(1.0f, 0.6f, 0.1f));
  flash->SetActive(false);
  GameObject* shelling = MakeObject("Shelling", siren->transform());
  shelling->AddComponent<MainMenuAnimatorEvents>()->explosion = flash;
  AnimationClip shells("Shells", 6.0f, WrapMode::Loop);
  shells.AddEvent(1.0f, "enable_explosion");
  shelling->AddComponent<Animation>()->AddClip(shells);
  popUp->objToEnable.push_back(siren);
}

void BuildYardMarkers(const LevelData& data, Transform* props, GameObject* vehicles) {
  // Across the yard's south path; the first walk through brings it down.
  GameObject* tape = Volume("CautionTape", "", data.At("CautionTape"), {14, 2, 1}, props);
  auto* r = tape->AddComponent<MeshRenderer>();
  r->mesh = PrimitiveType::Cube;
  r->size = {14, 0.1f, 0.1f};
  r->material.color = Color(0.95f, 0.85f, 0.1f);
  tape->AddComponent<DisableObjOnTriggerScript>();
  // The rally point by the house, marked on the HUD until the player gets there. Its tag asks
  // whoever drives to bring a vehicle there.
  GameObject* rally = Volume("RallyPoint", "DriveTo", data.At("RallyPoint"), {12, 2, 12}, props);
  rally->AddComponent<DisableObjOnTriggerScript>();
  rally->AddComponent<hud_markers::HudNavigationElement>();
  rally->SetActive(false);
  if (vehicles) vehicles->AddComponent<Enabler>()->AllObjects = {rally};
}

// Found below the level's vehicle root, which stays hidden until the landing.
GameObject* Below(GameObject* root, const std::string& path) {
  Transform* t = root ? root->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

void BuildVehicleLooks(GameObject* vehicles) {
  const Color paints[] = {Color(0.3f, 0.33f, 0.2f), Color(0.55f, 0.5f, 0.35f),
                          Color(0.25f, 0.28f, 0.3f)};
  for (const char* dummy : {"DummyJeep_1/Body", "DummyTruck_1/Body", "DummyJeep_2/Body"}) {
    GameObject* body = Below(vehicles, dummy);
    if (!body) continue;
    auto* paint = body->AddComponent<AssignRandomMaterial>();
    paint->meshRenderer = body->GetComponent<MeshRenderer>();
    for (const Color& c : paints) {
      Material m = paint->meshRenderer->material;
      m.color = c;
      paint->materials.push_back(m);
    }
  }
  for (const char* car : {"Jeep", "MonsterTruck"}) {
    GameObject* driver = Below(vehicles, std::string(car) + "/Driver");
    GameObject* wreck = Below(vehicles, std::string(car) + "/Wreck");
    if (driver) {
      auto* faces = driver->AddComponent<FaceDeciderMMPlayer>();
      for (int i = 0; i < 3; ++i) {
        // Looks only: a collider inside the car would ride against its own body.
        GameObject* head =
            MakeObject("Head_" + std::to_string(i), driver->transform(), {0, 0.5f, 0});
        auto* look = head->AddComponent<MeshRenderer>();
        look->mesh = PrimitiveType::Cube;
        look->size = {0.3f, 0.3f, 0.3f};
        look->material.color = Color(0.9f - 0.2f * i, 0.7f - 0.15f * i, 0.5f);
        head->SetActive(false);
        faces->faces.push_back(head);
      }
    }
    if (wreck) {
      GameObject* fire = Decor("Fire", {0, 0, 0}, {1.2f, 1.5f, 1.2f}, wreck->transform(),
                               Color(1.0f, 0.35f, 0.05f));
      fire->transform()->SetLocalPosition({0, 1.2f, 0});
      fire->SetActive(false);
      wreck->AddComponent<ObjToExplodeScript>()->objToEnableOnStart = {fire};
    }
  }
}

void BuildHudScripting(Transform* hud) {
  // The ride's briefing: up while in the plane, it keeps the altitude back until the jump, when
  // the plane's camera goes and takes the briefing with it. Old hands are spared the tip.
  GameObject* briefing = MakeObject("RideBriefing", hud);
  MakeText("Title", briefing->transform(), "DROP ZONE: THE COMPOUND", 28);
  GameObject* tip = MakeText("Tip", briefing->transform(), "SPACE: JUMP", 24)->gameObject();
  Image* flag = MakeImage("Flag", briefing->transform());
  flag->sprite = {"flag_none", {64, 40}};
  auto* lock = briefing->AddComponent<ToEnableOrDisableInteractionScript>();
  if (GameObject* altitude = GameObject::Find("GameplayCanvas/Altitude"))
    lock->objToDisable = {altitude};
  lock->flagImages = {flag};
  lock->flagsSprites = {Sprite{"flag_compound", {64, 40}}};
  auto* veteran = briefing->AddComponent<GenericCheckPlayfabStatus>();
  veteran->tag = "PlayerKills";
  veteran->objToDisable = {tip};
  if (GameObject* planeCam = GameObject::Find("Drop/TransportPlane/PlaneCamera"))
    planeCam->AddComponent<Panel>()->OnDisablesOff = {briefing};

  if (Transform* carUi = hud->Find("CarControls")) {
    GameObject* hint = MakeText("DriveHint", carUi, "W/S: THROTTLE  A/D: STEER", 22)->gameObject();
    hint->AddComponent<DisableObjOnDisableScript>();
  }

  GameObject* cleared = MakeObject("ClearedBar", hud);
  auto* bar = cleared->AddComponent<fillbar>();
  bar->fillImg = MakeImage("Fill", cleared->transform(), Color(0.8f, 0.2f, 0.2f));
  bar->fillImg->fillAmount = 0.0f;
  bar->PercentageText = MakeText("Percent", cleared->transform(), "0%", 22);
  cleared->AddComponent<ClearedBarFeed>()->bar = bar;

  // The desktop's pointer stays in the window while the level runs.
  MakeObject("PointerLock", hud)->AddComponent<CursorLockHide>();
}

// The compound's scripted props, each from the level trigger and utility components: the house's
// shutter rolls up with its sound when the player comes to the door; the alarm's siren, lamps,
// distant gunfire and shelling start with the alarm; a tape across the yard drops where the player
// walks through it; the rally point's marker goes once the player stands on it; the parked
// vehicles get random paint, the drivers a face, the wrecks their fire; the ride's briefing holds
// the altitude back until the jump; the driving hint shows on the first drive only; a bar counts
// the compound cleared.
void BuildLevelScripting(const LevelData& data, Transform* hud, EpisodeDataSpawner* level) {
  GameObject* propsObject = GameObject::Find("Props");
  if (!propsObject || !hud) return;
  Transform* props = propsObject->transform();
  BuildHouseShutter(data, props);
  BuildAlarmEffects(data, props, hud);
  GameObject* vehicles = level ? level->Vehicles.get() : nullptr;
  BuildYardMarkers(data, props, vehicles);
  BuildVehicleLooks(vehicles);
  BuildHudScripting(hud);
}

}  // namespace

void BuildEnv2(Scene& scene) {
  const LevelData* drop = GameLevel("env2");
  if (!drop) return;  // refused, and said why: an empty scene rather than half of one
  BuildEnv1(scene);
  GameObject* canvas = GameObject::Find("GameplayCanvas");
  Transform* hud = canvas ? canvas->transform() : nullptr;
  // The compound's managers are still staged: reach them by their objects.
  auto component = []<class T>(const char* object, T*) -> T* {
    GameObject* go = GameObject::Find(object);
    return go ? go->GetComponent<T>() : nullptr;
  };
  auto* level = component("EpisodeDataSpawner", static_cast<EpisodeDataSpawner*>(nullptr));
  auto* session = component("GameManager", static_cast<GameManagerScript*>(nullptr));
  auto* ui = component("GP_UIManager", static_cast<GP_UIManagerScript*>(nullptr));
  Drop airDrop = BuildDrop(*drop, hud);
  airDrop.handOver->waveGate = GateFirstWave(session);
  if (level && session && ui) BuildVehicles(*drop, level, session, ui, hud);
  BuildScriptedProps(*drop, hud);
  BuildLevelScripting(*drop, hud, level);
  // The environment grid's layouts wake their squads a while after they start: here the drop
  // comes first.
  if (GameObject* gateObject = GameObject::Find("LaidOutMissionGate"))
    if (auto* gate = gateObject->GetComponent<SelectedModeGate>())
      for (auto& target : gate->targets)
        if (target)
          for (auto* layout : target->GetComponentsInChildren<LevelHandlerScript>(true))
            layout->enemiesDelay += kDropSeconds;
}

}  // namespace content
