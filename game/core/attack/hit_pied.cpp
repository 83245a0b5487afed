/*
 * Runs the kick from a step counter: the first call fixes the aim and takes the arms and the
 * balance and leg scripts out of play, the following steps push the limbs, and the end step gives
 * everything back. The scripts return and the counter rewinds only at that end step, so the
 * component has to stay enabled until then.
 */
#include "game/core/attack/hit_pied.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"

namespace {
constexpr float kPush = 80;      // force on the head and each foot, against the aim
constexpr float kHandSpeed = 50; // the hands' move along the aim, units per second

void zero(const hb::Ref<hb::RigidBody>& b) {
  if (auto* r = b.get()) r->setVelocity({});
}
} // namespace

void hit_pied::setScripts(PlayerDirection& pd, bool on) {
  hb::Component* scripts[] = {pd.corpsScript1.get(), pd.corpsScript2.get(), pd.jambe_1.get(),
                              pd.jambe_2.get()};
  for (hb::Component* c : scripts)
    if (c) c->setEnabled(on);
}

void hit_pied::fixedUpdate() {
  PlayerDirection* pdp = playMove.get();
  if (!pdp || !pdp->rb || !pdp->Pied1) return;
  PlayerDirection& pd = *pdp;

  if (time == 0) {
    pd.Combat = true;
    pd.controlBras = false;
    setScripts(pd, false);
    dirHit = pd.direction;
    size = pd.Pied1->object().localScale();
    size_Y = size.y;
    pd.control = false;
  }
  // Counted before the tests below, so the first pass already sees step 1 and the setup above runs
  // once per kick.
  ++time;
  if (time == kUnfreezeStep) pd.rb->setFreezeRotation(false);
  if (time <= kDriveSteps) {
    const hb::Vec2 back = dirHit * -kPush;
    if (auto* head = pd.tete.get()) head->addForce(back);
    if (auto* hand = pd.main_1.get()) {
      // With a fixed step of 0.02 s this is 50 * 0.02 = 1 unit along the aim.
      const hb::Vec2 target =
          hand->position() + dirHit * (kHandSpeed * engine().time().fixedDeltaTime);
      hand->movePosition(target);
      if (auto* other = pd.main_2.get()) other->movePosition(target);
    }
    pd.Pied1->addForce(back);
    if (auto* foot = pd.Pied2.get()) {
      foot->addForce(back);
      // Put back on the first foot at each drive step, since the two pushes alone would let the
      // feet drift apart.
      foot->setPosition(pd.Pied1->position());
    }
    if (pd.jambe_1R && pd.jambe_2R) pd.jambe_2R->setPosition(pd.jambe_1R->position());
  }
  if (time == kEndStep) {
    // Stilled while the scripts are still off, so they resume on a body at rest.
    for (auto* b : {&pd.Pied1, &pd.Pied2, &pd.tete, &pd.rb, &pd.jambe_1R, &pd.jambe_2R}) zero(*b);
    setEnabled(false);
    pd.Combat = false;
    pd.controlBras = true;
    time = 0;
    setScripts(pd, true);
    hitBlock();
    pickUpBlock();
  }
}
