/*
 * Drives one roll from a step counter: set-up at time 0, a launch until PrepTime, then turning led
 * by the head until resolveRoll settles the use at AttackTime. There a miss ends at once, while a
 * hit on something with life goes through the recovery count first. Set-up switches the body
 * scripts off and end() is the one place that brings them back, so any new way out of the roll has
 * to pass through it.
 */
#include "game/abilities/enemy/roulade.h"

#include "engine/core/scene_object.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

using limb::turnTo;

roulade::roulade() { options.init = InitRule::NotPlayer; }

void roulade::contactObject(hb::RigidBody* rbColl) {
  knockBody = rbColl;
  hittobj = true;
}

void roulade::contactSol(hb::Vec2, hb::RigidBody*) {
  if (!playMove) return;
  // The impulse acts in each body's own frame, so in mid-roll the three are pushed along their
  // current up, not the world's.
  for (hb::RigidBody* b : {playMove->rb.get(), playMove->tete.get(), playMove->rb2.get()})
    if (b) b->addRelativeForce({0, kBounce}, hb::ForceMode::Impulse);
}

void roulade::setBodyScripts(bool on) {
  PlayerDirection& pd = *playMove;
  hb::Component* scripts[] = {pd.corpsScript1.get(), pd.corpsScript2.get(), pd.jambe_1.get(),
                              pd.jambe_2.get(),      pd.piedScript1.get(),  pd.piedScript2.get()};
  for (hb::Component* s : scripts)
    if (s) s->setEnabled(on);
}

void roulade::showFirstTwo(std::vector<hb::Ref<hb::SceneObject>>& list, bool on) {
  for (size_t i = 0; i < list.size() && i < 2; ++i)
    if (hb::SceneObject* o = list[i].get()) o->setActive(on);
}

void roulade::setUp() {
  timeRecovery = 0;
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  pd.controlBras = pd.controlBras2 = false;
  setBodyScripts(false);
  dirHit = pd.direction.normalized();
  showFirstTwo(particle, true);
  const int layer = sideHitLayer();
  // All boxes get the owner's side layer before HitboxTime can switch the first two on.
  for (auto& ref : hitbox)
    if (hb::SceneObject* o = ref.get()) o->setLayer(layer);
  for (hb::RigidBody* b : {pd.rb2.get(), pd.tete.get(), pd.rb.get()})
    if (b) b->setVelocity({0, kJumpSpeed});
  SoundCalcul(0, sound::kick::kRollVolume, sound::kRatio, torsoPosition(), rec().sound(0), muted());
}

void roulade::roll() {
  PlayerDirection& pd = *playMove;
  const float f = rec().DashForce;
  hb::RigidBody* head = pd.tete.get();
  // Only the sign of dirHit.x counts here, and an aim straight up (x = 0) falls on the negative
  // side. The force turns with the head because it is relative.
  if (head) head->addRelativeForce({dirHit.x > 0 ? f : -f, 0});
  pd.rb->addForce(dirHit * kTorsoPull);
  // The torso is pulled even without a head, but the turning below copies the head's rotation and
  // has to stop here.
  if (!head) return;
  const float r = head->rotation();
  for (const auto* part : {&pd.rb, &pd.rb2, &pd.Pied1, &pd.Pied2}) turnTo(*part, r);
}

void roulade::end(bool releaseControl) {
  endUse(releaseControl);
  if (auto* j = playMove->mainH_1.get()) j->setUseLimits(true);
  setBodyScripts(true);
}

void roulade::resolveRoll() {
  showFirstTwo(particle, false);
  showFirstTwo(hitbox, false);
  // On a miss the use ends first and balance is set afterwards; the hit branch below is then
  // skipped.
  if (!hitthings) end(false);
  setBalance(true);
  if (hitthings && objectInfo) {
    knockCentre();
    SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(1), muted());
    knockTouched(rec().knockbackTouch);
    hurtVictim();
    startRecovery();
    hitParticle();
  } else if (hitthings) {
    // A body part with no life above it: nothing to hurt, so the roll ends as a miss.
    end(false);
  }
  hittobj = false;
  hitthings = false;
  realtime = 0;
}

void roulade::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  if (time == p.HitboxTime) showFirstTwo(hitbox, true);
  // This also runs in the set-up step when PrepTime is above 1 and replaces the jump speed just
  // given to the torso, which leaves the hip and head to carry the jump.
  if (time < p.PrepTime)
    playMove->rb->setVelocity({dirHit.x * 5, dirHit.y * 10});
  else if (timeRecovery == 0)
    roll();
  if (time == p.AttackTime) resolveRoll();
  if (recoveryRunsOut()) {
    showFirstTwo(hitbox, false);
    end(true);
  }
  abortIfStunned();
}

void roulade::StunInCombat() {
  showFirstTwo(particle, false);
  showFirstTwo(hitbox, false);
  if (playMove) end(false);
  // Dropped so that a contact of the cut roll cannot pass for a hit at the next AttackTime.
  hitArme = hitthings = hittobj = false;
}
