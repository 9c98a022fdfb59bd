// Acting as the player: touches, buttons and axes, shots and hits, the autopilot.
#include <cmath>

#include "apps/autopilot/Autopilot.h"
#include "apps/drovane/script/Command.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIAutomation.h"
#include "game/player/camerarotate.h"
#include "game/player/playerrotate.h"
#include "game/session/GameManagerScript.h"
#include "game/session/SpawnedSquad.h"
#include "game/tdm/DTMManagerScript.h"
#include "game/tdm/TDMTimeHandlerScript.h"
#include "game/weapons/raycastfire.h"
#include "platform/tactical_ai/BodyFall.h"
#include "platform/tactical_ai/Soldier.h"

namespace drovane::script {
namespace {

// Finds a squad for the two squad commands. A path with no object and an object without a
// SpawnedSquad give the same error. The pointer is not owned and should not be kept across frames.
SpawnedSquad* SquadAt(const std::string& path, std::string& error) {
  engine::GameObject* go = engine::UIAutomation::FindAny(path);
  SpawnedSquad* squad = go ? go->GetComponent<SpawnedSquad>() : nullptr;
  if (!squad) error = "no squad at " + path;
  return squad;
}

// `expect-squad-hears PATH`: a faint shot right beside the squad's last member, heard by it
// alone; every member not already fighting goes to look at that very point.
bool ExpectSquadHears(const Words& w, std::string& error) {
  SpawnedSquad* squad = SquadAt(w[1], error);
  if (!squad) return false;
  const std::vector<engine::GameObject*> members = squad->Members();
  // One member hears the shot and at least one other has to learn of it from the squad; with a
  // single member there would be nothing to prove.
  if (members.size() < 2) return error = "the squad has fewer than two members", false;
  auto* hearer = members.back()->GetComponent<tactical_ai::Soldier>();
  if (!hearer) return error = "the squad's last member is no soldier", false;
  // One metre from the hearer along the world's x axis, whichever way it faces. That is inside the
  // earshot of 1.5 m below, with half a metre to spare.
  const engine::Vector3 origin = hearer->transform()->position() + engine::Vector3(1, 0, 0);
  constexpr float kEarshot = 1.5f;
  // Another member within earshot could react to the sound itself, and the check would then pass
  // without the squad having shared anything. Such a layout is refused before the shot is
  // reported.
  for (engine::GameObject* m : members)
    if (m != hearer->gameObject() &&
        engine::Vec3::Distance(m->transform()->position(), origin) <= kEarshot)
      return error = m->name + " stands too close to hear only one", false;
  // The loudness is a fraction of the hearer's own range, chosen so that fraction times range is
  // 1.5 m: for a hearing range of 30 it is 0.05.
  tactical_ai::Soldier::ReportShot(origin, kEarshot / hearer->hearingRange);
  // No frame runs between the report and this check, so the squad has to pass the news on within
  // the ReportShot call itself. Spreading it over later frames would make this command fail.
  for (engine::GameObject* m : members) {
    auto* s = m->GetComponent<tactical_ai::Soldier>();
    // Members without a Soldier and those already fighting are passed over; the hearer itself is
    // checked along with the rest.
    if (!s || s->state() == tactical_ai::SoldierState::Engage) continue;
    // Investigating is not enough: the point must be the shot's own to within a centimetre, so a
    // member already looking into something elsewhere fails the check.
    if (s->state() != tactical_ai::SoldierState::Investigate ||
        engine::Vec3::Distance(s->investigatePoint(), origin) > 0.01f)
      return error = m->name + " did not go to look where its squad heard the shot", false;
  }
  return true;
}

// Commands that take time run the frames themselves through c.Frame(); the others act at once, and
// the game reacts in the frames a later command runs. The mission's player is reached through
// GameManagerScript::Instance, which may be null outside a mission, so the handlers check it.
// Virtual buttons and axes are set through c.rt.input().
const Command kCommands[] = {
    {"click", "PATH",
     "press a button, or flip a toggle, only as a person could (active, interactable, not "
     "blocked by a canvas group)",
     [](Context&, const Words& w, std::string& error) {
       return engine::UIAutomation::Click(w[1], &error);
     }},
    {"type", "PATH TEXT",
     "type TEXT into the input field at PATH (its limits apply) and end the edit, as Enter does",
     [](Context&, const Words& w, std::string& error) {
       return engine::UIAutomation::SetInputText(w[1], w[2], &error);
     }},
    {"expect-unclickable", "PATH",
     "a person could not press the button at PATH now (hidden, locked, or under an overlay)",
     [](Context&, const Words& w, std::string& error) {
       // Passes whenever CanClick says no, whatever the reason, so it does not tell a locked
       // button from a covered one.
       if (engine::UIAutomation::CanClick(w[1])) return error = "a person could press it", false;
       return true;
     }},
    {"shoot-soldiers", "S [KILLS]",
     "for S seconds of real time, every soldier still standing is shot down by the player (the "
     "kills are the player's); with KILLS, only until the mission counts that many",
     [](Context& c, const Words& w, std::string& error) {
       float f = 0;
       // A negative value means that no count was given. Zero is thus a real limit, and it is met
       // at once when a session exists.
       int until = -1;
       if (!ToFloat(w[1], f) || f < 0) return error = "shoot-soldiers takes seconds", false;
       if (w.size() > 2 && (!ToInt(w[2], until) || until < 0))
         return error = "shoot-soldiers takes a count of kills after the seconds", false;
       // Fetches the session at each call, since frames run between calls. Without a session the
       // count can't be met and only the time ends the command.
       auto enough = [until] {
         const GameManagerScript* session = GameManagerScript::Instance.get();
         return until >= 0 && session && session->totalKilledEnemies >= until;
       };
       // Frames of real time: the victory's slow motion and frozen results stop game time.
       const int frames = static_cast<int>(std::ceil(f / c.frameSeconds()));
       // Each round deals with the soldiers alive at that moment and then runs a frame, so
       // soldiers who arrive later are met in later rounds. With frames of 0.25 seconds, S of 1
       // gives four rounds; S of 0 gives none, and nobody is shot.
       for (int k = 0; k < frames && !enough(); ++k) {
         // A copy of the registry: a hit may change it.
         const std::vector<tactical_ai::Soldier*> live = tactical_ai::Soldier::Live();
         for (auto* soldier : live) {
           // The limit is asked again before each soldier, not just once a frame; otherwise a
           // round with ten soldiers standing could run far past a KILLS of 3.
           if (soldier->state() == tactical_ai::SoldierState::Dead || enough()) continue;
           // The hit goes to a body part, not to the soldier's root object, as a real shot would
           // land. A soldier without this part is skipped.
           engine::Transform* spine = soldier->transform()->Find("Body/Spine");
           if (!spine) continue;
           // As the player's shot does: name the attacker on the hit part, then the damage.
           spine->gameObject()->SendMessage("SetHitBy", 0);
           spine->gameObject()->SendMessage("Damage", 5000.0f);
         }
         c.Frame();
       }
       // Running out of time before KILLS is reached is no failure; a script that depends on the
       // number can check `GameManagerScript.totalKilledEnemies` with `expect-field` afterwards.
       return true;
     }},
    {"expect-bodies", "MIN [MAX]",
     "between MIN and MAX (MIN) killed soldiers' bodies lie about, each down: every part within "
     "0.6 m of the ground it stood on",
     [](Context&, const Words& w, std::string& error) {
       int lo = 0, hi = 0;
       if (!ToInt(w[1], lo) || (w.size() > 2 && !ToInt(w[2], hi)))
         return error = "expect-bodies takes counts", false;
       // Without MAX, a number far above any real count of bodies serves as the upper bound, so
       // the one range test below covers both forms.
       if (w.size() <= 2) hi = 1 << 30;
       const auto& bodies = tactical_ai::BodyFall::Live();
       const int n = static_cast<int>(bodies.size());
       if (n < lo || n > hi)
         return error = std::to_string(n) + " bodies lie about, not " + w[1] +
                        (w.size() > 2 ? " to " + w[2] : " or more"),
                false;
       // The count has passed by now; the first body with a part above 0.6 m fails the command.
       // With MIN 0 and no bodies the loop does nothing and the command passes.
       for (const tactical_ai::BodyFall* body : bodies)
         if (const float top = body->highestPart(); top > 0.6f)
           return error = "the body of " + body->gameObject()->name + " is not down: a part is " +
                          std::to_string(top) + " m up",
                  false;
       return true;
     }},
    {"player-shot", "[S]",
     "the player's own hit-scan shot into the chest of the first soldier standing (waiting at "
     "most S real seconds, 10, for one), fired from two metres before it; the last soldier's "
     "becomes the slow-motion bullet, which flies from the player's weapon",
     [](Context& c, const Words& w, std::string& error) {
       float wait = 10.0f;
       if (w.size() > 1 && (!ToFloat(w[1], wait) || wait < 0 || wait > kLongestWaitSeconds))
         return error = "player-shot waits at most " + std::to_string(kLongestWaitSeconds), false;
       GameManagerScript* session = GameManagerScript::Instance.get();
       engine::GameObject* player = session ? session->player.get() : nullptr;
       // Each step falls through to null, so no session, no player and no weapon beneath the
       // player end in the same error below.
       raycastfire* shot = player ? player->GetComponentInChildren<raycastfire>(true) : nullptr;
       if (!shot) return error = "no player with a weapon in this scene", false;
       // Asks the registry afresh each time, because soldiers arrive and die while the frames run.
       // It gives the first one in registry order that is not dead, not the nearest.
       auto standing = [] {
         for (auto* s : tactical_ai::Soldier::Live())
           if (s->state() != tactical_ai::SoldierState::Dead) return s;
         // The cast gives both returns the same type, which a lambda without a declared return
         // type needs.
         return static_cast<tactical_ai::Soldier*>(nullptr);
       };
       // Counts frame lengths rather than game time, so the wait ends even when the game's own
       // time is slowed or stopped. A wait of 0 runs no frame here.
       for (float t = 0; !standing() && t < wait; t += c.frameSeconds())
         c.Frame();
       // A soldier just come takes a few frames to stand up in the world.
       for (int k = 0; k < 10 && standing(); ++k)
         c.Frame();
       // Asked again after the frames above, in which the soldier found earlier may have died or
       // gone.
       tactical_ai::Soldier* soldier = standing();
       engine::Transform* chest = soldier ? soldier->transform()->Find("Body/Spine") : nullptr;
       if (!chest) return error = "no soldier standing", false;
       engine::Transform* t = shot->transform();
       // The weapon's pose is kept relative to its parent, so putting it back is right wherever
       // the player stands.
       const engine::Vector3 keepPos = t->localPosition();
       const engine::Quaternion keepRot = t->localRotation();
       // Two metres out along the soldier's facing, then aimed back at the chest. With the chest
       // at (0, 1, 10) and a facing of (0, 0, -1), the shot starts at (0, 1, 8) and goes along (0,
       // 0, 2). Walls between player and soldier therefore don't matter.
       const engine::Vector3 from = chest->position() + soldier->transform()->forward() * 2.0f;
       t->SetPositionAndRotation(from, engine::Quat::LookRotation(chest->position() - from));
       // Without spread and with a single projectile, the shot follows the aimed line exactly, so
       // the result doesn't depend on chance.
       shot->inaccuracy = 0.0f;
       shot->projectilecount = 1;
       shot->fire();
       // Put back before another frame runs, so the weapon is never drawn at the borrowed place
       // and whatever follows the shot finds it in the player's hands.
       t->SetLocalPosition(keepPos);
       t->SetLocalRotation(keepRot);
       return true;
     }},
    {"expect-squad", "PATH N", "the squad at PATH has N living members, the first its leader",
     [](Context&, const Words& w, std::string& error) {
       SpawnedSquad* squad = SquadAt(w[1], error);
       if (!squad) return false;
       // N is compared as text with the decimal size, so it must be written plainly: 3 matches
       // three members, 03 does not.
       const std::string got = std::to_string(squad->Members().size());
       if (got != w[2]) return error = "the squad has " + got + " members", false;
       return true;
     }},
    {"expect-squad-hears", "PATH",
     "a faint shot beside one member of the squad at PATH, heard by it alone: every member not "
     "already fighting goes to look there",
     [](Context&, const Words& w, std::string& error) { return ExpectSquadHears(w, error); }},
    {"hold", "BUTTON", "a virtual button down (until release)",
     [](Context& c, const Words& w, std::string&) {
       // Runs no frame itself; the button is down for the frames of the commands that follow,
       // until `release` or another command sets it up.
       c.rt.input().SetButton(w[1], true);
       return true;
     }},
    {"release", "BUTTON", "a virtual button up",
     [](Context& c, const Words& w, std::string&) {
       c.rt.input().SetButton(w[1], false);
       return true;
     }},
    {"press", "BUTTON", "a virtual button down for one frame, as a quick tap",
     [](Context& c, const Words& w, std::string&) {
       c.rt.input().SetButton(w[1], true);
       // The frame between the two calls is what lets the game see the tap; down and up without
       // one would leave nothing to notice. The button ends up released even if `hold` had it down
       // before.
       c.Frame();
       c.rt.input().SetButton(w[1], false);
       return true;
     }},
    {"axis", "NAME V", "set a virtual axis (\"Horizontal\", \"Mouse X\", ...)",
     [](Context& c, const Words& w, std::string& error) {
       float f = 0;
       if (!ToFloat(w[2], f)) return error = "axis takes a name and a value", false;
       c.rt.input().SetAxis(w[1], f);
       return true;
     }},
    {"damage", "PATH AMOUNT", "send \"Damage\" with AMOUNT to the object at PATH",
     [](Context&, const Words& w, std::string& error) {
       float f = 0;
       if (!ToFloat(w[2], f)) return error = "damage takes a path and an amount", false;
       engine::GameObject* go = engine::GameObject::Find(w[1]);
       if (!go) return error = "no active object at '" + w[1] + "'", false;
       // Whether a component took the message is not looked at; `message` is the command that
       // fails when none does.
       go->SendMessage("Damage", f);
       return true;
     }},
    {"shoot-at", "PATH S",
     "the player turns (the body for the yaw, the camera for the pitch) to the object at PATH "
     "and fires the drawn gun at it until it is gone, at most S seconds of real time: the real "
     "shot, so a kill is the player's",
     [](Context& c, const Words& w, std::string& error) {
       float f = 0;
       if (!ToFloat(w[2], f) || f < 0) return error = "shoot-at takes a path and seconds", false;
       engine::GameObject* go = engine::GameObject::Find(w[1]);
       if (!go) return error = "no active object at '" + w[1] + "'", false;
       GameManagerScript* session = GameManagerScript::Instance.get();
       engine::GameObject* player = session ? session->player.get() : nullptr;
       auto* body = player ? player->GetComponent<playerrotate>() : nullptr;
       auto* look = player ? player->GetComponentInChildren<camerarotate>(true) : nullptr;
       engine::Camera* eye = session ? session->PlayerFpsCam.get() : nullptr;
       if (!body || !look || !eye) return error = "no mission player to shoot with", false;
       // The look the player's own rig turns to, from where it stands now.
       const float base =
           engine::Quat::EulerAngles(player->transform()->rotation()).y - body->rotationX;
       // The target may be destroyed by a shot while frames run. The Ref then tests false and ends
       // the loop, where the plain pointer would dangle.
       const engine::Ref<engine::GameObject> target(go);
       const int frames = static_cast<int>(std::ceil(f / c.frameSeconds()));
       // The trigger is down only from frame 20 on, so S has to cover more than 20 frames for a
       // shot to be fired. An object that is merely deactivated counts as gone too.
       for (int k = 0; k < frames && target && target->activeInHierarchy(); ++k) {
         engine::Vector3 at = target->transform()->position();
         // The centre of the collider is a better mark than the object's origin, which may lie at
         // its feet or outside its shape. Both are read anew each frame to follow a moving target.
         if (auto* collider = target->GetComponent<engine::Collider>())
           at = collider->bounds().center;
         const engine::Vector3 d = at - eye->transform()->position();
         // The distance along the ground, against which the height gives the pitch. For an offset
         // of (3, 4, 4) it is 5, so the yaw is atan2(3, 4), about 36.9 degrees, and the pitch
         // atan2(4, 5), about 38.7.
         const float flat = std::sqrt(d.x * d.x + d.z * d.z);
         // rotationX counts from the rig's starting look, not from the world's axes, hence the
         // subtraction. A body facing 90 degrees with rotationX 30 has a base of 60, so a target
         // at 100 degrees needs rotationX 40.
         body->rotationX = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg - base;
         look->rotationY = std::atan2(d.y, flat) * engine::Mathf::Rad2Deg;
         // The first frames turn the eyes; the finger goes down once they are there.
         c.rt.input().SetButton(engine::InputNames::Fire1, k >= 20);
         c.Frame();
       }
       // Needed however the loop ended, or the gun would go on firing during later commands. The
       // command succeeds even if the target is still there when the time is up.
       c.rt.input().SetButton(engine::InputNames::Fire1, false);
       return true;
     }},
    {"place-player", "PATH",
     "put the mission's player on the ground at the object at PATH (into a story zone, say)",
     [](Context&, const Words& w, std::string& error) {
       engine::GameObject* go = engine::GameObject::Find(w[1]);
       if (!go) return error = "no active object at '" + w[1] + "'", false;
       GameManagerScript* session = GameManagerScript::Instance.get();
       if (!session || !session->player) return error = "no mission player to move", false;
       engine::Vector3 at = go->transform()->position();
       // Only the object's x and z are used; the height is set just above 0, so a zone whose
       // origin floats in the air doesn't drop the player from there.
       at.y = 0.1f;
       // ResetPlayerModelPosition takes a transform, not a point, so a temporary object carries
       // the position and is destroyed once the call has returned.
       engine::GameObject* spot = engine::GameObject::Create("ScriptSpot");
       spot->transform()->SetPosition(at);
       session->ResetPlayerModelPosition(session->player.get(), spot->transform());
       engine::Object::Destroy(spot);
       return true;
     }},
    {"autopilot", "on|off",
     "the autopilot plays as the player from the next frame (consent form, notice, menus, "
     "missions)",
     [](Context& c, const Words& w, std::string& error) {
       if (!OnOff(w, error)) return false;
       // Both branches test the present state, so a repeated `on` keeps the running pilot instead
       // of adding a second driver, and a repeated `off` does nothing.
       if (w[1] == "on" && !c.state.pilot) {
         c.state.pilot = std::make_shared<Autopilot>();
         c.rt.input().AddDriver(c.state.pilot);
       } else if (w[1] == "off" && c.state.pilot) {
         // The driver is removed by its raw pointer, so this has to come before the reset that
         // gives up the script's hold on it.
         c.rt.input().RemoveDriver(c.state.pilot.get());
         c.state.pilot.reset();
       }
       return true;
     }},
    {"match-clock", "S", "set the team match's clock to S seconds left",
     [](Context&, const Words& w, std::string& error) {
       auto* clock = engine::Object::FindObjectOfType<TDMTimeHandlerScript>();
       if (!clock) return error = "no team match clock (load a battleground)", false;
       float f = 0;
       if (!ToFloat(w[1], f)) return error = "match-clock takes seconds", false;
       clock->time = f;
       return true;
     }},
    {"match-kill", "A|B [N]", "N kills (1) for team A or B of the team match",
     [](Context&, const Words& w, std::string& error) {
       DTMManagerScript* match = DTMManagerScript::Instance.get();
       if (!match) return error = "no team match (load a battleground)", false;
       if (w[1] != "A" && w[1] != "B") return error = "match-kill takes A or B", false;
       int n = 1;
       if (w.size() > 2 && (!ToInt(w[2], n) || n < 0))
         return error = "match-kill takes a count", false;
       // Kills are added one at a time through the match's own methods, so whatever it does on a
       // kill happens for each. N of 0 adds none.
       for (int k = 0; k < n; ++k)
         (w[1] == "A") ? match->DoIncrementInTeamAKills() : match->DoIncrementInTeamBKills();
       return true;
     }},
};

}  // namespace

std::span<const Command> PlayerCommands() {
  // Both command files name their table kCommands; the unnamed namespaces keep them apart, and
  // only these span functions are visible outside.
  return kCommands;
}

}  // namespace drovane::script
