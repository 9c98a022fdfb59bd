#pragma once
// Where the player and the game's own bots meet. The player's weapons speak in plain hit points
// ("SetHitBy" with the shooter's identity, then a float "Damage"); the bots' package speaks in
// `bulletinfo` records among its own parts. These two components translate at the edges and
// leave the package's own exchange alone.
#include "engine/Engine.h"
#include "game/ai/drovane/bulletinfo.h"

namespace DrovaneAI {
class HealthManager;
}
class playercontroller;

// On a bot: takes the player's hits into the bot's health and makes a death by them the
// player's kill.
class BotPlayerHits : public engine::Behaviour {
  ENGINE_COMPONENT(BotPlayerHits, engine::Behaviour)

 public:
  int hitBy = -1;               // the last attacker the player's weapons named
  bool killedByPlayer = false;  // the death was the player's (credited once)

  static void DeclareOperations(engine::OperationBuilder<BotPlayerHits>& ops);
  void Awake() override;
  void SetHitBy(int id);
  void Damage(float amount);

  bool dead() const;

 private:
  engine::Ref<DrovaneAI::HealthManager> health_;
};

// On the player's bot hit box (a child of the player tagged "HitBox" that bots target and shoot
// at): a bot bullet's record becomes the player's own damage.
class PlayerBotTarget : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerBotTarget, engine::Behaviour)

 public:
  static void DeclareOperations(engine::OperationBuilder<PlayerBotTarget>& ops);
  void Awake() override;
  void Damage(DrovaneAI::bulletinfo info);

 private:
  engine::Ref<playercontroller> player_;
};
