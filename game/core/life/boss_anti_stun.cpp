/*
 * Watches the character each physics step and turns the start of a stun into two delayed calls,
 * one raising ANTI_Stun and one ending the cycle. AngryAntiStun is the latch that keeps a second
 * cycle from starting until RemoveAntiStun() or negative health clears it.
 */
#include "game/core/life/boss_anti_stun.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/life/unit_life.h"

namespace {
constexpr float kProtectFrom = 0.5f;
constexpr float kProtectUntil = 2.5f;
} // namespace

void BossAntiStun::awake() {
  bindMethod("activateAntiStun", &BossAntiStun::activateAntiStun);
  bindMethod("RemoveAntiStun", &BossAntiStun::RemoveAntiStun);
}

void BossAntiStun::AntiStunEffect() {
  if (effect) effect->setActive(true);
}

void BossAntiStun::fixedUpdate() {
  if (!chara) return;
  // Without the latch, each further step of the same stun would schedule another pair of calls.
  if (chara->stun && !AngryAntiStun && chara->MaxHp > 0) {
    AngryAntiStun = true;
    AntiStunEffect();
    invoke("activateAntiStun", kProtectFrom);
    invoke("RemoveAntiStun", kProtectUntil);
    hb::log::debug("stun protection cycle of '", chara->object().name(), "'");
  }
  // Repeats on each step below zero, so an ANTI_Stun raised by a call still pending is cleared on
  // the next one.
  if (chara->MaxHp < 0) {
    chara->ANTI_Stun = false;
    AngryAntiStun = false;
    if (effect) effect->setActive(false);
  }
}

void BossAntiStun::activateAntiStun() {
  if (chara) chara->ANTI_Stun = true;
}

void BossAntiStun::RemoveAntiStun() {
  if (effect) effect->setActive(false);
  if (chara) chara->ANTI_Stun = false;
  AngryAntiStun = false;
}
