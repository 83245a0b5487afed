/*
 * Runs one tentacle use as a fixed order of steps shared by both bosses, which fill in the
 * differences through pose(), bodyHit() and the other hooks. fixedUpdate() sets up at time 0,
 * opens the hit boxes at HitboxTime, poses the roots and then moves the tips along their lines,
 * and closes the boxes at AttackTime. Contacts arrive as flags (hitthings, hittobj, SliceBodyv,
 * hitArme) that are read and cleared late in the step. numT is fixed at set-up from the boss's
 * health and, through used(), bounds the loops over the lists. A miss, a finished recovery and a
 * stun all leave through finish().
 */
#include "game/abilities/boss/tentacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

using limb::halve;
using limb::turnTo;

namespace {

constexpr int kTipPoint = 3; // the point of the line a tip rides on

} // namespace

// ---- tentacleControl --------------------------------------------------------------------------

void tentacleControl::update() {
  // A larger trailSpeed gives a tighter trail: 2 adds 0.5 to the smoothing time and 4 adds 0.25.
  // It must not be 0.
  strandStep(engine().time().deltaTime, smoothSpeed + 1.0f / trailSpeed, Follow::AnchorAxis);
}

// ---- shared part ------------------------------------------------------------------------------

TentacleAbility::TentacleAbility() { options.init = InitRule::NotPlayer; }

// With a maximum of 100, full health gives 1.9 and so 1 tentacle, 90 gives 2.1 and so 2, 50 gives
// 3.8 and so 3, and 47 gives 4.04 and so 4.
int TentacleAbility::tentacleCount(float maxHp, float hp) {
  return attack::healthCount(maxHp, hp, kTentacleRatio, kMaxTentacles);
}

// The drag set on a tip body doubles as its identity, so changing it in the rig can assign the tip
// to another tentacle. The first band that fits wins: 0.12 gives 0, 0.2 gives 1, and 0.5 gives -1.
int TentacleAbility::tentacleOfDrag(float drag) {
  constexpr float kBands[kMaxTentacles] = {0.12f, 0.22f, 0.32f, 0.42f};
  for (int i = 0; i < kMaxTentacles; ++i)
    if (drag <= kBands[i]) return i;
  return -1;
}

// The shortest of the four lists sets the bound, so a loop up to used() can index all of them.
int TentacleAbility::used() const {
  const size_t n = std::min({hitBox.size(), whip.size(), arme.size(), spriteArme.size()});
  return std::min(numT, int(n));
}

hb::RigidBody* TentacleAbility::root(int i) const {
  if (!playMove) return nullptr;
  const PlayerDirection& pd = *playMove;
  const hb::Ref<hb::RigidBody>* roots[] = {&pd.main_1, &pd.bras_1, &pd.main_2, &pd.bras_2};
  return i >= 0 && i < kMaxTentacles ? roots[i]->get() : nullptr;
}

void TentacleAbility::sound(size_t i, float ratio) {
  SoundCalcul(0, sound::kFull, ratio, torsoPosition(), rec().sound(i), muted());
}

void TentacleAbility::contactSol(hb::Vec2, hb::RigidBody* rbColl) {
  if (!DataPunch || !playMove || !playMove->rb) return;
  // Ground contacts early in the lash are ignored, as the tips have only just been put out at the
  // torso.
  if (time <= rec().HitboxTime + 4) return;
  // A body that matches no tentacle gives no shove, but the ground sound still plays.
  const int i = rbColl ? tentacleOfDrag(rbColl->linearDrag()) : -1;
  // The old position minus the present one points against the tip's move, so the body is pushed
  // off the ground: a tip that went 0.2 right and 0.1 down gives an impulse of (-10, 5).
  if (i >= 0 && size_t(i) < pos.size() && size_t(i) < arme.size() && arme[size_t(i)])
    playMove->rb->addForce((pos[size_t(i)] - arme[size_t(i)]->position()) * kGroundShove,
                           hb::ForceMode::Impulse);
  groundSound();
}

// ---- the step ---------------------------------------------------------------------------------

void TentacleAbility::setUpTentacles() {
  PlayerDirection& pd = *playMove;
  timeRecovery = 0;
  Slash = true;
  pd.Combat = true;
  dirHit = pd.direction.normalized();
  for (auto* e : {pd.corpsScript1.get(), pd.corpsScript2.get()})
    if (e) e->setEnabled(true);
  SlashOne = false;
  pd.controlArme = false;
  // The linked life comes first, then the owner's; with neither, the boss fights with one
  // tentacle.
  const UnitLife* life = unitLife ? unitLife.get() : ownerLife();
  numT = life ? tentacleCount(life->MAXHPt, life->MaxHp) : 1;
  for (int i = 0; i < numT && size_t(i) < spriteArme.size(); ++i)
    if (auto* s = spriteArme[size_t(i)].get()) s->color = TrailColor;
  const int layer = sideHitLayer();
  for (auto& c : hitBox)
    if (c) c->object().setLayer(layer);
  // A root shown once stays shown, even when healing brings the count back down.
  for (int i = 0; i < kMaxTentacles; ++i) {
    hb::RigidBody* r = root(i);
    if (!r || r->object().activeSelf()) continue;
    // Moved while still hidden, so that a new root appears at the torso and not where it was last
    // left.
    r->object().setPosition(pd.rb->position());
    if (i < numT) r->object().setActive(true);
  }
  // One slot per tip, never shrunk: tipsFollowLines() writes here without checking the size.
  pos.resize(std::max(pos.size(), arme.size()));
  sound(0);
}

void TentacleAbility::tipsFollowLines() {
  const int n = used();
  for (int i = 0; i < n; ++i) {
    hb::RigidBody* tip = arme[size_t(i)].get();
    const hb::LineStrip* line = whip[size_t(i)].get();
    if (!tip || !line || line->positionCount() == 0) continue;
    // Stored before the move, because contactSol() needs the place the tip came from.
    pos[size_t(i)] = tip->position();
    // A line with fewer than four points carries the tip on its last one: with 3 points, that is
    // index 2.
    tip->movePosition(line->worldPoint(std::min(kTipPoint, line->positionCount() - 1)));
  }
}

void TentacleAbility::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time == 0) {
    setUpTentacles();
    onSetUp();
  }
  advance();
  if (time == p.HitboxTime) {
    // Only the first root is launched by the impulse; the others get their motion from pose().
    if (auto* h = pd.main_1.get()) h->addForce(dirHit * p.DashForce, hb::ForceMode::Impulse);
    for (int i = 0; i < used(); ++i) {
      if (auto* c = hitBox[size_t(i)].get()) c->setEnabled(true);
      if (auto* l = whip[size_t(i)].get()) l->startColor = l->endColor = TrailColor;
      if (auto* tip = arme[size_t(i)].get()) {
        // The tips were switched off by the last end, so they are placed at the torso before they
        // show again.
        tip->object().setPosition(pd.rb->position());
        tip->object().setActive(true);
      }
    }
    atHitbox();
  }
  // The hooks run first, then the roots are posed, and the tips follow last.
  onStep();
  pose();
  tipsFollowLines();
  if (time == p.AttackTime) {
    for (int i = 0; i < used(); ++i)
      if (auto* c = hitBox[size_t(i)].get()) c->setEnabled(false);
    Slash = false;
    // A miss ends here and a hit goes on into the recovery. Both tests read hitthings, so it may
    // be cleared only after them.
    if (!hitthings) finish(End::Miss);
    // Done here for both outcomes, which is why finish() leaves these scripts out on a miss.
    for (auto* e : {pd.corpsScript1.get(), pd.corpsScript2.get()})
      if (e) e->setEnabled(true);
    if (hitthings) startRecovery();
    hitthings = false;
    realtime = 0;
  }
  if (recoveryRunsOut()) finish(End::AfterRecovery);
  abortIfStunned();
  if (hittobj) {
    hittobj = false;
    // The speed equals the distance from the torso, directed away from it: a body 2 units off
    // leaves at 2.
    if (auto* b = knockBody.get()) b->setVelocity(b->position() - pd.rb->position());
  }
  if (SliceBodyv) {
    SliceBodyv = false;
    // A clash takes precedence: when a weapon was touched, bodyHit() is not called and the victim
    // takes no damage.
    if (hitArme)
      stopOnClash(kClashRecoil, kClashParticle);
    else if (UnitLife* v = objectInfo.get())
      bodyHit(*v);
  }
}

void TentacleAbility::finish(End how) {
  setEnabled(false);
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  if (how != End::Miss)
    for (auto* e : {pd.corpsScript1.get(), pd.corpsScript2.get()})
      if (e) e->setEnabled(true);
  // Back to 0 so that the next enabling goes through setUpTentacles() again.
  time = 0;
  for (int i = 0; i < kMaxTentacles; ++i) halve(root(i));
  const int n = used();
  for (int i = 0; i < n; ++i) {
    // Every end takes the tips in: once the lines stop leading them, they would hang in the
    // air where the use left them.
    if (auto* tip = arme[size_t(i)].get()) tip->object().setActive(false);
    if (auto* s = spriteArme[size_t(i)].get()) s->color = kRestColour;
    if (auto* l = whip[size_t(i)].get()) l->startColor = l->endColor = kRestColour;
  }
  // A miss needs no closing, as the AttackTime step has just done it. An abort can come at any
  // step and so closes the whole list.
  if (how == End::AfterRecovery)
    for (int i = 0; i < n; ++i)
      if (auto* c = hitBox[size_t(i)].get()) c->setEnabled(false);
  if (how == End::Abort)
    for (auto& c : hitBox)
      if (c) c->setEnabled(false);
  onEnd();
}

void TentacleAbility::StunInCombat() {
  // finish() uses playMove unchecked, hence the test here.
  if (playMove) finish(End::Abort);
}

// ---- tentaculSlashBoss ------------------------------------------------------------------------

void tentaculSlashBoss::pose() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  if (time < p.PrepTime) {
    // The ring turns with the steering, its roots spread evenly.
    const int s = 360 / std::max(1, numT);
    hb::RigidBody* first = pd.main_1.get();
    if (!first) return;
    const float a = first->rotation();
    // SizeMax is the turning rate in degrees per second at full steering: with 200 and a step of
    // 0.02 s, the ring turns 4 degrees per step, downwards in angle for a positive x.
    limb::turnTo(first, a - pd.direction.x * engine().time().fixedDeltaTime * p.SizeMax);
    // With four tentacles s is 90 and the roots stand at a, a - 90, a + 90 and a - 180. With three
    // it is 120, and the fourth root, then unused, falls on the third.
    turnTo(pd.bras_1.get(), a - float(s));
    turnTo(pd.main_2.get(), a + float(s));
    turnTo(pd.bras_2.get(), a - 2.0f * float(s));
  } else {
    // After the wind-up no angles are imposed: the roots swing freely under a torque of the same
    // sense as the ring's turn.
    for (int i = 0; i < kMaxTentacles; ++i)
      if (hb::RigidBody* r = root(i)) r->addTorque(-pd.direction.x);
  }
}

void tentaculSlashBoss::bodyHit(UnitLife& v) {
  const Punch& p = rec();
  // Slash is cleared at AttackTime, so a contact resolved later still hurts and stuns but throws
  // nobody.
  if (Slash) {
    // Measured from the held weapon, or from the torso on a boss that holds none.
    const hb::Vec2 from = playMove->arme ? playMove->arme->position() : playMove->rb->position();
    hb::RigidBody* c = v.centre.get();
    // With no torso the offset becomes zero, and the touched body is stopped rather than thrown.
    const hb::Vec2 centre = c ? c->position() : from;
    // The minus sign makes a positive knockback pull towards the boss: an offset of (2, 0) with
    // knockbackTouch 5 gives (-10, 0).
    if (auto* b = knockBody.get()) b->setVelocity((centre - from) * -p.knockbackTouch);
    // The torso is pulled in and lifted: aim (1, 0), offset (2, 0) and knockbackCenter 3 give (-6,
    // 22). A vertical aim gives no lift.
    if (v.entier && c)
      c->setVelocity(hb::Vec2{0, std::fabs(dirHit.x) * kLiftCentreSpeed} -
                     (centre - from) * p.knockbackCenter);
    showFirstHit(kShakeSteps, kShakePower);
  }
  sound(3);
  v.ApplyDamage(p.Damage);
  SlashOne = true;
  // Fetched again, since the damage may have removed the victim.
  if (UnitLife* still = objectInfo.get()) still->StunActivate(p.StunTime);
}

void tentaculSlashBoss::groundSound() {
  const hb::RigidBody* head = playMove->tete.get();
  // Loudness follows the square of the head's speed, so a slow boss scrapes quietly and one
  // without a head makes no sound.
  const float loud = head ? head->velocity().sqrMagnitude() / sound::slash::kGroundSpeed2 : 0;
  const size_t clip = engine().random().range(0, 1) == 0 ? 1 : 2;
  SoundCalcul(0, loud, sound::kRatio, torsoPosition(), rec().sound(clip), muted());
}

// ---- tentaculSpykeBoss ------------------------------------------------------------------------

void tentaculSpykeBoss::spacing(float d) {
  for (int i = 0; i < numT && size_t(i) < tentacle.size(); ++i)
    if (auto* t = tentacle[size_t(i)].get()) t->targetDist = d;
}

void tentaculSpykeBoss::onSetUp() { spacing(kRestSpacing); }

void tentaculSpykeBoss::atHitbox() { spacing(kShotSpacing); }

void tentaculSpykeBoss::onStep() {
  if (time == rec().HitboxTime + 20) sound(1);
}

void tentaculSpykeBoss::pose() {
  PlayerDirection& pd = *playMove;
  const bool winding = time < rec().PrepTime;
  // Past the wind-up the roots are held only while the lash runs; from the step after AttackTime,
  // or in a recovery, the boss is let go.
  if (!winding && !(timeRecovery == 0 && Slash)) return;
  const float a = attack::aimAngle(dirHit);
  // The angles are symmetrical about aim + 90: a lone tentacle sits right on it, two stand 10
  // degrees to either side, and the third and fourth 40 degrees out. The second waits at 70 during
  // the wind-up and closes to 80 for the strike.
  turnTo(pd.main_1.get(), a + (numT == 1 ? 90.0f : 100.0f));
  turnTo(pd.bras_1.get(), a + (winding ? 70.0f : 80.0f));
  turnTo(pd.main_2.get(), a + 130);
  turnTo(pd.bras_2.get(), a + 50);
  // Repeated on each posed step, so gravity and knocks cannot build up speed while the boss hangs.
  pd.rb->setVelocity({});
  // The spikes lengthen step by step: from the -0.01 set by atHitbox(), 20 steps bring the spacing
  // to -3.01.
  if (!winding)
    for (int i = 0; i < numT && size_t(i) < tentacle.size(); ++i)
      if (auto* t = tentacle[size_t(i)].get()) t->targetDist -= kSpikeGrowth;
}

void tentaculSpykeBoss::bodyHit(UnitLife& v) {
  const Punch& p = rec();
  // Unlike the lash, a spike throws nobody; it only hurts and stuns.
  v.ApplyDamage(p.Damage);
  SlashOne = true;
  if (UnitLife* still = objectInfo.get()) still->StunActivate(p.StunTime);
  sound(2, sound::slash::kSpikeHitRatio);
}

// Takes back the growth of the lash after any end, even a stun halfway. numT still holds this
// use's count, so the strands that grew are the ones reset.
void tentaculSpykeBoss::onEnd() { spacing(kRestSpacing); }
