/*
 * Plays a two-part burst counted in fixed steps by time: the body is held curled up until
 * PrepTime, then thrown apart until AttackTime. fixedUpdate() runs setUp() while time is 0, then
 * counts, and the step that reaches PrepTime calls burst() just before its first spread(). setUp()
 * takes the hand limits, arm control and leg scripts away and end() gives them back, so a change
 * to one needs its counterpart in the other. end() also zeroes time, which is what makes the next
 * use start with a new setUp().
 */
#include "game/abilities/boss/explos_elec_boss.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/effectors.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/enemy/side_mask.h"
#include "game/core/attack/explosion.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

void explosElecBoss::legScripts(bool on) {
  PlayerDirection& pd = *playMove;
  for (Jambe* leg : {pd.jambe_1.get(), pd.jambe_2.get()})
    if (leg) leg->setEnabled(on);
}

void explosElecBoss::setUp() {
  if (hb::SceneObject* c = champ.get()) c->setActive(true);
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  setHandLimits(false);
  pd.controlBras = pd.controlBras2 = false;
  legScripts(false);
  // Read once per use: spread() takes the sides of the fling from it, so a leg that swings round
  // later does not swap them.
  sens = pd.jambe_1 && pd.jambe_1->direction < 0;
  if (hb::SceneObject* e = Explosion.get()) e->setLayer(sideHitLayer());
  const UnitLife* life = ownerLife();
  // A boss with no life above it counts as not Ally here.
  if (hb::PointForceField* fx = ae.get())
    fx->colliderMask = side_mask::opposing(fx->colliderMask, life && life->Ally);
  SoundCalcul(0, sound::energy::kBurstVolume, sound::kRatio, torsoPosition(), rec().sound(0),
              muted());
}

void explosElecBoss::burst() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  // The values are written before the object goes active, so its first active step already has the
  // new damage and sizes. The record's DashForce serves as the explosion's final size, not as a
  // push.
  if (hb::SceneObject* e = Explosion.get()) {
    e->setPosition(hb::Vec3{pd.rb->position(), 0});
    if (explosion* x = expData.get()) {
      x->Touch = false;
      x->Damage = p.Damage;
      x->Size = 0;
      x->MaxSize = p.DashForce;
    }
    if (hb::SceneObject* c = champ.get()) c->setActive(false);
    e->setActive(true);
  } else if (hb::SceneObject* c = champ.get()) {
    // With no explosion object the field must still be hidden here, since end() does not touch it.
    c->setActive(false);
  }
  SoundCalcul(0, sound::energy::kBurstVolume, sound::kRatio, torsoPosition(), p.sound(1), muted());
}

void explosElecBoss::curl() {
  PlayerDirection& pd = *playMove;
  for (hb::RigidBody* hand : {pd.main_1.get(), pd.main_2.get()})
    if (hand && pd.rb2) hand->setPosition(pd.rb2->position());
  for (hb::RigidBody* foot : {pd.Pied1.get(), pd.Pied2.get()})
    if (foot) foot->setPosition(pd.rb->position());
  if (hb::RigidBody* h = pd.tete.get())
    h->movePosition(h->position() + hb::Vec2{0, kHeadRise * engine().time().fixedDeltaTime});
  pd.rb->setVelocity({});
}

// knockbackCenter sets the speed of the fling. With 40 and sens false, the first leg leaves at
// (20, -20) and the second at (-20, -20), while at a step of 0.02 s each hand shifts 0.4 sideways.
void explosElecBoss::spread() {
  PlayerDirection& pd = *playMove;
  const float k = rec().knockbackCenter;
  pd.rb->setConstraints(hb::kFreezeNone);
  const float dx = 0.5f * k * engine().time().fixedDeltaTime;
  if (auto* h = pd.main_1.get()) h->movePosition(h->position() + hb::Vec2{dx, 0});
  if (auto* h = pd.main_2.get()) h->movePosition(h->position() - hb::Vec2{dx, 0});
  for (hb::RigidBody* b : {pd.rb.get(), pd.rb2.get(), pd.tete.get()})
    if (b) b->setVelocity({0, 1});
  const float a = sens ? -0.5f : 0.5f;
  for (hb::RigidBody* b : {pd.Pied1.get(), pd.jambe_1R.get()})
    if (b) b->setVelocity({a * k, -0.5f * k});
  for (hb::RigidBody* b : {pd.Pied2.get(), pd.jambe_2R.get()})
    if (b) b->setVelocity({-a * k, -0.5f * k});
}

void explosElecBoss::end() {
  setEnabled(false);
  time = 0;
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  setHandLimits(true);
  pd.controlBras = pd.controlBras2 = true;
  for (hb::RigidBody* b : {pd.tete.get(), pd.jambe_1R.get(), pd.jambe_2R.get()})
    if (b) b->setConstraints(hb::kFreezeNone);
  // The feet still carry the speed of the last spread() and would fly on without this stop.
  for (hb::RigidBody* b : {pd.main_1.get(), pd.main_2.get(), pd.Pied1.get(), pd.Pied2.get()})
    if (b) b->setVelocity({});
  legScripts(true);
}

void explosElecBoss::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  ++time;
  // The count is raised before this test, so it starts at 1 and PrepTime must be at least 1. With
  // PrepTime 30 and AttackTime 50, steps 1 to 29 curl, step 30 bursts and spreads, and step 50
  // spreads once more and ends.
  if (time == p.PrepTime) burst();
  if (time < p.PrepTime)
    curl();
  else
    spread();
  // Reached rather than met: with no stun test, a record with no burst length must still end.
  if (time >= p.AttackTime) end();
}
