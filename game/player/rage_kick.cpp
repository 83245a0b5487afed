/*
 * Sets FlyingKickCore's tuning for the rage kick and fills in its hooks for set-up, hits, misses
 * and the carry anchor. The core runs the steps; hitCharacter and missCharacter write the outcome
 * to the rage meter, and a missing meter is skipped.
 */
#include "game/player/rage_kick.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/rage_manag.h"
#include "game/core/life/unit_life.h"

namespace {} // namespace

Hit_one2::Hit_one2() {
  options.init = InitRule::Always;
  tuning.runDivisor = 400;
  tuning.clampBonus = false;
  tuning.takeOffSound = false;
  tuning.releaseControl = false;
  tuning.hitBoxesAtHitboxTime = false;
  tuning.characterAtAnyStep = true;
  tuning.steer = 1.0f / 3;
  tuning.followButton = false;
  tuning.heldArmBlock = kHeldArmBlock;
  tuning.endArmBlock = kLimpArmBlock;
  tuning.anchorFactor = 3;
  tuning.releaseOnStunEnd = false;
}

void Hit_one2::fixedUpdate() {
  // Copied before the core's step, so a changed test3 counts in that same step.
  tuning.armFactor = test3;
  FlyingKickCore::fixedUpdate();
}

void Hit_one2::init() {
  hb::Engine& e = engine();
  source = e.findFirst<hb::AudioSource>();
  camData = e.findFirst<Cam>();
  tintTrails();
}

bool Hit_one2::anchorBase(hb::Vec2& out) const {
  // Without a first anchor the result is false and `out` stays untouched.
  if (boutPiedPos.empty() || !boutPiedPos[0]) return false;
  out = boutPiedPos[0]->position2();
  return true;
}

void Hit_one2::PunchSound() {
  playRandom(rec().sounds, sound::kick::kPlayerHitRatio, sound::kFull);
}

void Hit_one2::onSetUpEnd() {
  // 1.5 drops to 1.01, while exactly 1.02 stays.
  if (rageManag* r = rage.get(); r && r->stamina > 1.02f) r->stamina = kStaminaCap;
}

void Hit_one2::hitCharacter() {
  UnitLife& v = *victim();
  rageManag* r = rage.get();
  if (r) r->Rage += kHitRage;
  PunchSound();
  // A boss is not grabbed, even with ragdoll set: it takes the record's stun instead.
  if (ragdoll && !v.boss) {
    GrabEnnemy = true;
    carried_ = &v;
    v.changeFaction(PlayerSideLayer);
    // Starts no stun: the carried enemy is held by the carry alone.
    v.StunActivate(-2);
  } else {
    v.StunActivate(rec().StunTime);
  }
  hitParticle();
  setHitBoxes(false);
  hb::log::debug(object().name(), ": rage kick on ", v.object().name(),
                 GrabEnnemy ? ", grabbed" : "");
  rebound();
  knockAndHurt();
  shakeCamera();
  // Comes last and replaces the 0.3 added above: from 0.9 the meter passes 1.2 and ends at 1.01.
  if (r && test4 > 0.5f) r->Rage = kFullRage;
}

void Hit_one2::missCharacter() {
  // Sets, not adds: 0.2 rises to 0.5 and 0.9 falls to it.
  if (rageManag* r = rage.get(); r && test4 > 0.5f) r->Rage = kMissRage;
}

// Lets go on its own side: no faction change, no stun, no thrown-body damage.
void Hit_one2::StunInCombat() { abortUse(true); }
