// Hazard projectiles from their real templates in a real world with real fighters: the energy
// ball's delayed hit, its burst and return to the pool, and the thought projectile's side rule
// (hurt the other side, empower its own, only push anything else), its arming delay and its
// stops on the level.
#include <string>

#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "content/objects/hazard_projectile.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "game/world/objects/blast_proj.h"
#include "game/world/objects/thought.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

// A fresh world is built for each test: ground, an audio source, a camera, the weapon list and two
// fighters standing 20 units apart, so a shot fired beside one starts well away from the other.
// The tests take a projectile from make, launch it with fire, then step the world until its flags
// or its active state change.
class Hazards : public ::testing::Test {
protected:
  Hazards() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
    hb::SceneObject& c = w.engine.createObject("Main Camera");
    c.setPosition(hb::Vec3{0, 0, -10});
    c.addComponent<hb::Camera>();
    c.addComponent<Cam>();
    content::placeWeaponList(w.engine);
    pool = w.engine.findFirst<weaponList>(true);
    enemy = &fighter("enemy", {6, 0});
    player = &fighter("player", {-14, 0});
    w.step(10);
  }

  // Pending timed calls are cancelled as well as the AI being disabled, so the fighter takes no
  // decisions of its own while a test measures it. The body still moves: the limb test waits on
  // its idle hop.
  PlayerDirection& fighter(const char* kind, Vec2 at) {
    PlayerDirection& f = w.fighter(kind, at);
    if (auto* ai = f.object().getComponent<ennemyManag>()) {
      ai->cancelInvoke();
      ai->setEnabled(false);
    }
    return f;
  }

  // The shot is created away from both fighters and switched off at once, so it rests like a
  // pooled one until fire. The engine owns it, and the template must carry a T, since the pointer
  // is dereferenced unchecked.
  template <class T> T& make(const char* name) {
    hb::SceneObject* o = w.engine.instantiate(name, {-40, 20});
    o->setActive(false);
    return *o->getComponent<T>();
  }
  // A pool launcher: layer, place, activate, then push.
  static void fire(hb::Component& shot, int layer, Vec2 at, Vec2 v) {
    hb::SceneObject& o = shot.object();
    o.setLayer(layer);
    o.setPosition(at);
    // Placing comes before activation so that a reused shot does not come alive where its last
    // flight ended.
    o.setActive(true);
    o.getComponent<hb::RigidBody>()->setVelocity(v);
  }
  // A step is 0.02 s, so a shot at speed 20 covers 0.4 a step and crosses these 1.5 units in about
  // 4 steps, well inside the 20 or 30 the tests allow.
  static Vec2 leftOf(const PlayerDirection& f) { return f.rb->position() - Vec2{1.5f, 0}; }

  // Counts the recorded plays whose clip name begins with the prefix. No test clears the record,
  // so the count covers the whole test so far.
  size_t plays(std::string_view prefix) {
    size_t n = 0;
    for (auto& p : w.engine.service<hb::AudioService>().plays())
      if (p.clipName.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  int activeParticles() const {
    int n = 0;
    for (auto& p : pool->particleEffect) n += p->object().activeSelf() ? 1 : 0;
    return n;
  }

  // The pointers below refer to objects living in this world's engine and are good only as long as
  // it is.
  hbtest::FighterWorld w{11};
  weaponList* pool = nullptr;
  PlayerDirection* enemy = nullptr;
  PlayerDirection* player = nullptr;
};

// --- energy ball ---

TEST_F(Hazards, BlastHitsOneStepAfterContactThenBurstsAndReturnsToItsPool) {
  auto& ball = make<blastProj>(content::HazardBlastTemplate);
  UnitLife& life = *enemy->Char;
  // The second round fires the same ball again, so it passes only if the return to the pool
  // restored everything the burst had changed.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Cleared first, so that the stun seen later can only come from this round's hit.
    life.stun = false;
    // MaxHp is the running health, lowered by each hit, and not a fixed maximum.
    const float before = life.MaxHp;
    fire(ball, PlayerSideHitboxLayer, leftOf(*enemy), {20, 0});
    int contact = -1;
    // Stepping one at a time stops on the very step of contact, which lets the checks below tell
    // that step from the next one, where the damage lands. A contact still at -1 means the ball
    // never touched.
    for (int i = 1; i <= 20 && contact < 0; ++i) {
      w.step(1);
      if (ball.touch) contact = i;
    }
    ASSERT_GT(contact, 0);
    EXPECT_FLOAT_EQ(life.MaxHp, before) << "the contact itself hurts nothing";
    EXPECT_FALSE(ball.DestroyFunc);
    w.step(1);
    // Resistance divides the damage: 10 against a DamageRes of 2 would take 5.
    EXPECT_NEAR(life.MaxHp, before - ball.dam / life.DamageRes, 1e-4f);
    EXPECT_TRUE(life.stun);
    EXPECT_TRUE(ball.DestroyFunc);
    // The burst freezes and hides the ball and takes away its collider, but the object itself must
    // stay active for the effect to play out.
    EXPECT_TRUE(ball.rb->isStatic());
    EXPECT_FALSE(ball.sp->enabled());
    EXPECT_FALSE(ball.cl->enabled());
    EXPECT_TRUE(ball.effectDestroy->activeSelf());
    EXPECT_TRUE(ball.object().activeSelf()) << "stays until its burst is over";
    w.step(content::HazardBurstSteps + 2);
    EXPECT_FALSE(ball.object().activeSelf());
    EXPECT_FALSE(ball.DestroyFunc);
    EXPECT_FALSE(ball.rb->isStatic());
    EXPECT_TRUE(ball.sp->enabled());
    EXPECT_TRUE(ball.cl->enabled());
    EXPECT_FALSE(ball.effectDestroy->activeSelf());
    w.step(100); // the stun wears off
  }
}

TEST_F(Hazards, BlastPushesAWholeCharacterFiveTimesItsVelocity) {
  auto& ball = make<blastProj>(content::HazardBlastTemplate);
  Vec2 pushed{};
  // The test after pushed.x keeps the first non-zero speed seen once the ball has burst, before
  // later steps can change it. The lambda holds references to locals, so the world must not be
  // stepped after they go out of scope.
  w.probe([&] {
    if (ball.DestroyFunc && pushed.x == 0) pushed = enemy->Char->centre->velocity();
  });
  fire(ball, PlayerSideHitboxLayer, leftOf(*enemy), {20, 0});
  for (int i = 0; i < 20 && !ball.DestroyFunc; ++i) w.step(1);
  ASSERT_TRUE(ball.DestroyFunc);
  EXPECT_NEAR(pushed.x, 5 * 20.0f, 0.5f);
}

TEST_F(Hazards, BlastTouchingALimbAndTheGroundTogetherBurstsAtOnceAndHitsNextStep) {
  auto& ball = make<blastProj>(content::HazardBlastTemplate);
  UnitLife& life = *enemy->Char;
  const float before = life.MaxHp;
  // Over the foot and the ground (y 0) at once: fired once the idle hop has the foot down.
  for (int i = 0; i < 50 && enemy->Pied1->position().y >= 0.2f; ++i) w.step(1);
  // The wait above may run out with the foot still higher than 0.2; up to 0.45 is accepted as
  // close enough for the ball to overlap it.
  ASSERT_LT(enemy->Pied1->position().y, 0.45f);
  // With no velocity the ball starts on both targets, so limb and ground are met in the same step.
  fire(ball, PlayerSideHitboxLayer, Vec2{enemy->Pied1->position().x, 0.2f}, {0, 0});
  w.step(1);
  EXPECT_TRUE(ball.DestroyFunc) << "the ground bursts it at once";
  EXPECT_TRUE(ball.touch) << "the limb's hit is still pending";
  EXPECT_FLOAT_EQ(life.MaxHp, before);
  // A burst must not drop a hit that is already waiting: the flag outlives the burst by one step,
  // then the damage lands and clears it.
  w.step(1);
  EXPECT_NEAR(life.MaxHp, before - ball.dam / life.DamageRes, 1e-4f);
  EXPECT_TRUE(life.stun);
  EXPECT_FALSE(ball.touch);
}

TEST_F(Hazards, BlastBurstsOnObjectsWithoutHurtingAndRecyclesEvenWhenAuthoredDisabled) {
  auto& ball = make<blastProj>(content::HazardBlastTemplate);
  // Contact, burst and recycling all have to work with the component itself disabled.
  ball.setEnabled(false);
  hb::SceneObject& box = w.engine.createObject("crate");
  box.setTag(std::string(ObjectTag));
  box.setPosition(Vec2{0, 6});
  box.addComponent<hb::RigidBody>().setGravityScale(0);
  box.addComponent<hb::BoxCollider>(Vec2{1, 1});
  const float before = enemy->Char->MaxHp;
  fire(ball, PlayerSideHitboxLayer, {-2, 6}, {20, 0});
  for (int i = 0; i < 20 && !ball.DestroyFunc; ++i) w.step(1);
  ASSERT_TRUE(ball.DestroyFunc);
  // A crate leaves no hit pending, unlike a limb, so no damage can follow.
  EXPECT_FALSE(ball.touch);
  // Either clip will do, but exactly one sound must play.
  EXPECT_EQ(plays("blast") + plays("explosion"), 1u);
  w.step(content::HazardBurstSteps + 2);
  EXPECT_FALSE(ball.object().activeSelf()) << "back in the pool";
  EXPECT_FLOAT_EQ(enemy->Char->MaxHp, before);
}

// --- thought ---

struct SideCase {
  // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  bool senderAlly;
  int victim; // 0 the enemy fighter, 1 the player, 2 the enemy as a corpse
  int effect; // -1 hurt, +1 empower, 0 push only
};

class ThoughtSides : public Hazards, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ThoughtSides, HurtsTheOtherSideEmpowersItsOwnAndOnlyPushesAnythingElse) {
  const SideCase& c = GetParam();
  // A separate fighter serves as sender, far to the left of the shot's path, so that its side can
  // vary without touching the victim.
  PlayerDirection& senderBody = fighter(c.senderAlly ? "ally" : "enemy", {-30, 0});
  PlayerDirection& victim = c.victim == 1 ? *player : *enemy;
  UnitLife& life = *victim.Char;
  // Enough damage to kill outright; the steps that follow let the body become a corpse before the
  // shot.
  if (c.victim == 2) life.ApplyDamage(1e6f);
  w.step(5);
  // Leaves room of at least 30 under MAXHPt so that a heal shows in full. A corpse is already
  // lower and keeps its value.
  life.MaxHp = std::min(life.MaxHp, life.MAXHPt - 30);
  // Taken before the shot because empowering doubles both resistances.
  const float hp = life.MaxHp, stunRes = life.stunRes, res = life.DamageRes;

  auto& t = make<thought>(content::HazardThoughtTemplate);
  // The layer is 0 for both sides here, so the sender is what tells friend from foe.
  t.sender = senderBody.Char.get();
  t.timeHitBox = 0;
  Vec2 pushed{};
  w.probe([&] {
    // An inactive shot counts as spent, and it is also inactive before launch, so no step may run
    // between setting this probe and firing.
    if (!t.object().activeSelf() && pushed.x == 0) pushed = victim.rb->velocity();
  });
  fire(t, 0, leftOf(victim), {15, 0});
  for (int i = 0; i < 30 && t.object().activeSelf(); ++i) w.step(1);
  ASSERT_FALSE(t.object().activeSelf());
  // The character struck is recorded even when it is only pushed.
  EXPECT_EQ(t.uni.get(), &life);
  EXPECT_NEAR(pushed.x, 4 * 15.0f, 0.5f);
  switch (c.effect) {
  case -1:
    EXPECT_NEAR(life.MaxHp, hp - t.Damage / res, 1e-4f);
    EXPECT_TRUE(life.stun);
    EXPECT_FLOAT_EQ(life.stunRes, stunRes);
    break;
  case 1:
    EXPECT_NEAR(life.MaxHp, hp + 2 * t.Damage, 1e-4f) << "a heal of twice the damage";
    EXPECT_FLOAT_EQ(life.stunRes, 2 * stunRes);
    EXPECT_FLOAT_EQ(life.DamageRes, 2 * res) << "enlarged";
    EXPECT_FALSE(life.stun);
    break;
  default:
    EXPECT_FLOAT_EQ(life.MaxHp, hp);
    EXPECT_FLOAT_EQ(life.stunRes, stunRes);
  }
  EXPECT_EQ(activeParticles(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ThoughtSides,
                         ::testing::Values(SideCase{"AllyHitsEnemy", true, 0, -1},
                                           SideCase{"AllyEmpowersPlayer", true, 1, +1},
                                           SideCase{"EnemyHitsPlayer", false, 1, -1},
                                           SideCase{"EnemyEmpowersEnemy", false, 0, +1},
                                           SideCase{"AllyPushesCorpse", true, 2, 0},
                                           SideCase{"EnemyPushesCorpse", false, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hazards, TwoEmpoweringThoughtsQuadrupleStunResistance) {
  auto& t = make<thought>(content::HazardThoughtTemplate);
  t.sender = enemy->Char.get(); // its own side
  t.timeHitBox = 0;
  const float res = enemy->Char->stunRes;
  for (int shot = 0; shot < 2; ++shot) {
    // The aim is worked out anew for each shot, since the first one pushes the enemy away. The
    // doublings compound: r becomes 2r, then 4r.
    fire(t, 0, leftOf(*enemy), {15, 0});
    for (int i = 0; i < 30 && t.object().activeSelf(); ++i) w.step(1);
    ASSERT_FALSE(t.object().activeSelf());
    w.step(60);
  }
  EXPECT_FLOAT_EQ(enemy->Char->stunRes, 4 * res);
}

TEST_F(Hazards, ThoughtCannotHitBeforeItsHitboxArmsEvenWhenRecycledEarly) {
  auto& t = make<thought>(content::HazardThoughtTemplate);
  t.sender = player->Char.get();
  t.timeHitBox = 0.2f; // 10 steps
  // Sitting on the enemy's torso, still.
  fire(t, 0, enemy->rb->position(), {0, 0});
  w.step(3);
  EXPECT_FALSE(t.Hitbox->enabled());
  // A call left over from the first flight, 3 steps old, would arm the hitbox after 7 steps of the
  // second, inside the 9 steps checked below.
  t.object().setActive(false); // recycled early: the first call must not arm the next flight
  fire(t, 0, enemy->rb->position(), {0, 0});
  const float hp = enemy->Char->MaxHp;
  for (int i = 1; i <= 9; ++i) {
    w.step(1);
    EXPECT_FALSE(t.Hitbox->enabled()) << "step " << i;
    EXPECT_FLOAT_EQ(enemy->Char->MaxHp, hp) << "step " << i;
  }
  // The tenth step arms the hitbox; the rest leave time for the contact and the hit.
  for (int i = 0; i < 5 && t.object().activeSelf(); ++i) w.step(1);
  EXPECT_FALSE(t.object().activeSelf());
  EXPECT_LT(enemy->Char->MaxHp, hp);
}

TEST_F(Hazards, ThoughtStopsOnTheGroundSilentlyAndOnObjectsWithASound) {
  auto& t = make<thought>(content::HazardThoughtTemplate);
  t.sender = player->Char.get();
  t.timeHitBox = 0;
  fire(t, 0, {0, 1}, {0, -15});
  for (int i = 0; i < 20 && t.object().activeSelf(); ++i) w.step(1);
  ASSERT_FALSE(t.object().activeSelf());
  EXPECT_EQ(activeParticles(), 1);
  hb::ParticleSystem* shown = nullptr;
  // Exactly one effect is active, as checked above, so the loop can find only that one.
  for (auto& p : pool->particleEffect)
    if (p->object().activeSelf()) shown = p.get();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->startColor.r, t.getComponent<hb::SpriteView>()->color.r);
  EXPECT_LT((shown->object().position2() - t.object().position2()).magnitude(), 1e-3f);
  EXPECT_EQ(plays("land") + plays("clash"), 0u);

  hb::SceneObject& box = w.engine.createObject("crate");
  box.setTag(std::string(ObjectTag));
  box.setPosition(Vec2{0, 6});
  box.addComponent<hb::RigidBody>().setGravityScale(0);
  box.addComponent<hb::BoxCollider>(Vec2{1, 1});
  fire(t, 0, {-2, 6}, {15, 0});
  for (int i = 0; i < 20 && t.object().activeSelf(); ++i) w.step(1);
  ASSERT_FALSE(t.object().activeSelf());
  // The count includes the earlier ground stop, which added nothing, so this one sound is the
  // crate's.
  EXPECT_EQ(plays("land") + plays("clash"), 1u);
}

TEST_F(Hazards, NothingSoundsWithEffectsOffAndALifelessBodyPartIsOnlyAStop) {
  // Set before the first shot, because the last check wants the sound record empty for the whole
  // test.
  w.engine.findFirst<hb::AudioSource>()->priority = 127;
  // A stray body part with no character above it.
  hb::SceneObject& part = w.engine.createObject("stray part");
  // Tag and layer make the part look like an enemy limb, while no character stands above it to
  // take a hit. Both projectiles must stop on it and leave their victim reference null.
  part.setTag(std::string(BodyPartTag));
  part.setLayer(EnemySideLayer);
  part.setPosition(Vec2{0, 6});
  part.addComponent<hb::RigidBody>().setGravityScale(0);
  part.addComponent<hb::BoxCollider>(Vec2{0.5f, 0.5f});

  auto& ball = make<blastProj>(content::HazardBlastTemplate);
  fire(ball, PlayerSideHitboxLayer, {-2, 6}, {20, 0});
  for (int i = 0; i < 20 && !ball.DestroyFunc; ++i) w.step(1);
  EXPECT_TRUE(ball.DestroyFunc) << "bursts on the part all the same";
  EXPECT_EQ(ball.objectInfo.get(), nullptr);

  auto& t = make<thought>(content::HazardThoughtTemplate);
  t.sender = player->Char.get();
  t.timeHitBox = 0;
  fire(t, 0, {-2, 6}, {15, 0});
  for (int i = 0; i < 20 && t.object().activeSelf(); ++i) w.step(1);
  EXPECT_FALSE(t.object().activeSelf());
  EXPECT_EQ(t.uni.get(), nullptr);
  fire(t, 0, {0, 1}, {0, -15}); // the ground
  for (int i = 0; i < 20 && t.object().activeSelf(); ++i) w.step(1);
  EXPECT_FALSE(t.object().activeSelf());
  EXPECT_TRUE(w.engine.service<hb::AudioService>().plays().empty());
}

} // namespace
