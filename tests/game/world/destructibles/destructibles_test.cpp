// Crates, bombs and energy boxes on the real templates, in a real world with real rigs: waking
// by either side's strikes, the two-step strike delay, the player's side never hurt, breaking
// when still, the bomb's count whatever hits it, the barrier, and silence with effects off.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "content/effects/explosion.h"
#include "content/objects/crate.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_view.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "game/world/objects/bomb_timer.h"
#include "game/world/objects/dest_object.h"
#include "game/world/objects/energy_caisse.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

// Runs crates, bombs and energy boxes in a simulated world and checks their state after an exact
// number of physics steps. Each test gets a fresh fixture, whose constructor lays the ground and
// places the shared audio source and a camera at the origin, which the volume test measures from.
// A typical test places an object, touches it with a strike box, steps the world, then reads the
// component's fields and the list of sounds played. Sound counts add up over the whole test, so
// expected totals include earlier plays. Step counts matter: one step more or less changes several
// results.
class Destructibles : public ::testing::Test {
protected:
  Destructibles() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
    hb::SceneObject& c = w.engine.createObject("Main Camera");
    c.setPosition(hb::Vec3{0, 0, -10});
    c.addComponent<hb::Camera>();
    c.addComponent<Cam>();
  }

  // The AI is switched off where the fighter has one, so the target does not walk or strike by
  // itself during the counted steps. The player has to work here too, hence the null check.
  PlayerDirection& fighter(const char* kind, float x) {
    PlayerDirection& f = w.fighter(kind, {x, 0});
    if (auto* ai = f.object().getComponent<ennemyManag>()) ai->setEnabled(false);
    return f;
  }
  static UnitLife& life(PlayerDirection& f) { return *f.object().getComponent<UnitLife>(); }

  destObject& crate(Vec2 at) {
    return *w.engine.instantiate(content::CrateTemplate, at)->getComponent<destObject>();
  }
  // A strike's trigger on a hit layer, held in place over `at`.
  hb::SceneObject& strikeBox(int layer, Vec2 at) {
    // With no gravity the box stays where it is put until the caller destroys it. Some tests leave
    // it in place on purpose, so a later box adds to it.
    hb::SceneObject& o = w.engine.createObject("strike");
    o.setLayer(layer);
    o.setPosition(at);
    auto& b = o.addComponent<hb::RigidBody>();
    b.setGravityScale(0);
    o.addComponent<hb::BoxCollider>(Vec2{0.4f, 0.4f}).setTrigger(true);
    return o;
  }
  // A crate in the air, woken by a player-side strike in the last step run.
  destObject& wokenCrate(Vec2 at) {
    // The crate is no longer static when this returns, so it starts to fall in the caller's next
    // step. Callers that need it elsewhere set its position and velocity themselves.
    destObject& c = crate(at);
    hb::SceneObject& s = strikeBox(PlayerSideHitboxLayer, at);
    w.step(1);
    w.engine.destroy(&s);
    return c;
  }
  size_t plays(std::string_view name) {
    size_t n = 0;
    // The comparison adds 1 for a matching record and 0 otherwise.
    for (auto& p : w.engine.service<hb::AudioService>().plays()) n += p.clipName == name;
    return n;
  }

  hbtest::FighterWorld w{5};
};

// --- crate ---

struct WakeCase {
  int layer;
  bool wakes;
};

TEST_F(Destructibles, OnlyEitherSidesStrikesWakeTheCrateAndItThenFightsForThePlayer) {
  for (WakeCase k :
       {WakeCase{PlayerSideHitboxLayer, true}, WakeCase{EnemySideHitboxLayer, true},
        WakeCase{PlayerSideLayer, false}, WakeCase{EnemySideLayer, false}, WakeCase{0, false}}) {
    // The layer number spreads the cases out, 4 units per layer: layer 0 lands at x = -60, layer
    // 10 would land at -20. Crates from earlier cases stay in the world, so sharing a spot would
    // let them disturb the next case.
    const Vec2 at{float(k.layer) * 4 - 60, 3};
    destObject& c = crate(at);
    EXPECT_FALSE(c.enabled());
    EXPECT_FALSE(c.Attacked);
    ASSERT_TRUE(c.rb->isStatic());
    hb::SceneObject& s = strikeBox(k.layer, at);
    w.step(1);
    EXPECT_EQ(c.Attacked, k.wakes) << k.layer;
    EXPECT_EQ(c.enabled(), k.wakes) << k.layer;
    EXPECT_EQ(c.rb->isStatic(), !k.wakes) << k.layer;
    if (k.wakes) {
      EXPECT_EQ(c.layeur, PlayerSideLayer);
      // The full count is still there after the waking step, so the countdown takes its first step
      // off in the step that follows.
      EXPECT_EQ(c.timeDestroy, destObject::kLiveSteps);
      const hb::Color tint = c.sp->color;
      EXPECT_FLOAT_EQ(tint.r, 0.6f);
      EXPECT_FLOAT_EQ(tint.g, 1);
      EXPECT_FLOAT_EQ(tint.b, 0.6f);
    }
    w.engine.destroy(&s);
    w.step(1);
  }
}

// The woken crate is moved into an enemy's torso after `delay` steps: the touch starts in the
// next step, so delay 0 touches in the step after the waking one, delay 1 in the second.
TEST_F(Destructibles, AnEnemyIsHurtFromTheSecondStepAfterTheWakingOnAndTheCrateBreaks) {
  for (int delay : {0, 1}) {
    // The two rounds share one world, so their enemies stand 20 apart, at x = -10 and x = 10.
    PlayerDirection& enemy = fighter("enemy", float(delay) * 20 - 10);
    w.step(10);
    UnitLife& u = life(enemy);
    const float hp = u.MaxHp;
    // Waking happens 5 units above the torso, so neither the strike box nor the crate touches the
    // enemy before the chosen step.
    destObject& c = wokenCrate(enemy.rb->position() + Vec2{0, 5});
    w.step(delay);
    c.rb->setPosition(enemy.rb->position() + Vec2{-0.5f, 0});
    c.rb->setVelocity({8, 0});
    w.step(1);
    if (delay == 0) {
      EXPECT_FLOAT_EQ(u.MaxHp, hp) << "touched in the step after the waking one";
      EXPECT_FALSE(c.DestroyFunc);
      EXPECT_FALSE(u.stun);
    } else {
      // MaxHp is the health that drops when hit, not a fixed ceiling. The crate's damage is
      // divided by the target's resistance: 10 damage against a resistance of 2 would take 5.
      EXPECT_NEAR(u.MaxHp, hp - c.dam / u.DamageRes, 1e-4f);
      EXPECT_TRUE(u.stun);
      EXPECT_EQ(c.objectInfo.get(), &u);
      EXPECT_TRUE(c.DestroyFunc);
      // From here the broken crate is frozen and hidden while its effect plays. The object itself
      // must stay active for that time.
      EXPECT_TRUE(c.rb->isStatic());
      EXPECT_FALSE(c.sp->enabled());
      EXPECT_FALSE(c.cl->enabled());
      EXPECT_TRUE(c.effectDestroy->activeSelf());
      // Once the breaking effect has gone the crate's object goes too, reset for a later use.
      w.step(content::kCrateBreakSteps + 1);
      EXPECT_FALSE(c.object().activeSelf());
      EXPECT_FALSE(c.DestroyFunc);
      EXPECT_TRUE(c.sp->enabled());
      EXPECT_TRUE(c.cl->enabled());
      EXPECT_FALSE(c.rb->isStatic());
      EXPECT_FALSE(c.effectDestroy->activeSelf());
      // The last victim has to be forgotten too, or a reused crate would start out still pointing
      // at it.
      EXPECT_EQ(c.objectInfo.get(), nullptr);
    }
  }
}

TEST_F(Destructibles, TheCrateNeverHurtsThePlayersSide) {
  for (const char* kind : {"player", "ally"}) {
    // The view makes this a comparison of text; == on two const char pointers would compare
    // addresses.
    PlayerDirection& f = fighter(kind, std::string_view(kind) == "player" ? -10 : 10);
    w.step(10);
    UnitLife& u = life(f);
    const float hp = u.MaxHp;
    destObject& c = wokenCrate(f.rb->position() + Vec2{0, 5});
    // Three steps take the crate past its strike delay, so the unchanged health below is due to
    // the target's side and not to a touch that came too early.
    w.step(3);
    c.rb->setPosition(f.rb->position() + Vec2{-0.5f, 0});
    c.rb->setVelocity({8, 0});
    w.step(3);
    EXPECT_FLOAT_EQ(u.MaxHp, hp) << kind;
    EXPECT_FALSE(c.DestroyFunc) << kind;
  }
}

TEST_F(Destructibles, AnEnemyPartWithoutACharacterStopsTheCrateButTakesNoDamage) {
  hb::log::Capture log;
  hb::SceneObject& part = w.engine.createObject("stray part");
  // Tag and layer mark the object as an enemy's body part, while no UnitLife exists on it to take
  // the damage.
  part.setTag(std::string(BodyPartTag));
  part.setLayer(EnemySideLayer);
  part.setPosition(Vec2{0, 6});
  auto& body = part.addComponent<hb::RigidBody>();
  body.setGravityScale(0);
  part.addComponent<hb::BoxCollider>(Vec2{0.5f, 0.5f});
  destObject& c = wokenCrate({-3, 6});
  // This step uses up the strike delay, as the delay of 1 does in the enemy test; without it the
  // touch would come too early to break the crate.
  w.step(1);
  c.rb->setPosition({-0.6f, 6});
  c.rb->setVelocity({8, 0});
  w.step(1);
  EXPECT_TRUE(c.DestroyFunc);
  EXPECT_EQ(c.objectInfo.get(), nullptr);
  // The body that was hit is recorded even though no character was found for it.
  EXPECT_EQ(c.knockBody.get(), &body);
  EXPECT_TRUE(log.contains("no UnitLife"));
}

TEST_F(Destructibles, AStillCrateBreaksInItsFiftyFirstStillStep) {
  // Centred at half its height, the crate already rests on the ground, so no falling time comes
  // before the still steps.
  destObject& c = wokenCrate({0, content::kCrateSize.y / 2});
  w.step(destObject::kStillSteps);
  EXPECT_EQ(c.timeImmobile, destObject::kStillSteps);
  EXPECT_FALSE(c.DestroyFunc);
  w.step(1);
  EXPECT_TRUE(c.DestroyFunc);
  // The life countdown ran alongside the still count: kStillSteps steps, plus the one in which it
  // broke.
  EXPECT_EQ(c.timeDestroy, destObject::kLiveSteps - destObject::kStillSteps - 1);
}

TEST_F(Destructibles, TheHitSoundRestsOneSecondAfterEachPlay) {
  destObject& c = crate({0, 3});
  hb::SceneObject& a = strikeBox(PlayerSideHitboxLayer, {0, 3});
  w.step(1);
  EXPECT_EQ(plays("hit"), 1u);
  EXPECT_FALSE(c.SoundEn);
  w.engine.destroy(&a);
  w.step(5);
  // The crate has been falling since it woke, so the second strike is placed at its present
  // position.
  strikeBox(EnemySideHitboxLayer, c.rb->position());
  w.step(1);
  EXPECT_EQ(plays("hit"), 1u) << "locked for a second";
  // With the 5 + 1 steps before, 56 steps have passed since the sound, more than the 50 that make
  // a second.
  w.step(50);
  EXPECT_TRUE(c.SoundEn);
}

// Camera at the origin: the hit sound of a strike falls with the squared distance.
TEST_F(Destructibles, StrikeAndBreakVolumesFallWithTheSquaredDistanceToTheCamera) {
  struct Case {
    float x;
    float hit; // 0: nothing heard
    float brk;
  };
  // Crates wake at height 3, so x = 40 gives 1600 + 9 = 1609. At x = 48 the square is 2313, past
  // the hit sound's 2200 but within the break's 2500, so only the break is heard. At x = 0 the
  // volumes stop at 0.5 and 0.6.
  for (Case k : {Case{0, 0.5f, 0.6f}, Case{40, 1 - 1609.0f / 2200, 1 - 1609.0f / 2500},
                 Case{48, 0, 1 - 2313.0f / 2500}, Case{-60, 0, 0}}) {
    auto& audio = w.engine.service<hb::AudioService>();
    const size_t before = audio.plays().size();
    destObject& c = wokenCrate({k.x, 3});
    // Breaking it directly, with no step between, keeps the crate at the distance where it was
    // struck.
    c.Destroy();
    std::vector<hb::PlayRecord> heard(audio.plays().begin() + long(before), audio.plays().end());
    size_t i = 0;
    if (k.hit > 0) {
      ASSERT_LT(i, heard.size()) << k.x;
      EXPECT_EQ(heard[i].clipName, "hit");
      EXPECT_NEAR(heard[i++].volume, k.hit, 1e-4f) << k.x;
    }
    if (k.brk > 0) {
      ASSERT_LT(i, heard.size()) << k.x;
      EXPECT_EQ(heard[i].clipName, "explosion");
      EXPECT_NEAR(heard[i++].volume, k.brk, 1e-4f) << k.x;
    }
    // The index moved on once per expected sound, so equality here also rules out extra ones.
    EXPECT_EQ(heard.size(), i) << k.x;
  }
}

TEST_F(Destructibles, NothingSoundsWithEffectsOff) {
  // A priority of 127 on the shared source is how the game marks sound effects as off.
  w.engine.findFirst<hb::AudioSource>()->priority = 127;
  destObject& c = wokenCrate({0, 3});
  EXPECT_TRUE(c.Attacked) << "it still wakes";
  EXPECT_TRUE(c.SoundEn) << "the lock only follows a sound";
  // Landing on a loose object, then breaking.
  hb::SceneObject& loose = w.engine.createObject("loose");
  loose.setLayer(LooseObjectLayer);
  // Half of its 0.5 height puts the box flat on the ground with its top at 0.5, in the crate's
  // path.
  loose.setPosition(Vec2{0, 0.25f});
  loose.addComponent<hb::BoxCollider>(Vec2{2, 0.5f});
  auto& bomb = *w.engine.instantiate(content::BombTemplate, {6, 0.5f})->getComponent<BombTimer>();
  bomb.timeToDesactive = 20;
  w.step(120);
  EXPECT_FALSE(c.object().activeSelf()) << "broken and gone";
  EXPECT_FALSE(bomb.object().activeSelf()) << "exploded and gone";
  // An empty list covers the strike, the landing and both explosions at once.
  EXPECT_TRUE(w.engine.service<hb::AudioService>().plays().empty());
}

TEST_F(Destructibles, LandingOnALooseObjectAndBreakingSoundWithEffectsOn) {
  hb::SceneObject& loose = w.engine.createObject("loose");
  loose.setLayer(LooseObjectLayer);
  loose.setPosition(Vec2{0, 0.25f});
  loose.addComponent<hb::BoxCollider>(Vec2{2, 0.5f});
  destObject& c = wokenCrate({0, 3});
  w.step(130);
  EXPECT_FALSE(c.object().activeSelf()) << "broken and gone";
  EXPECT_EQ(plays("land"), 1u);
  EXPECT_EQ(plays("explosion"), 1u);
}

// --- bomb ---

TEST_F(Destructibles, TheBombExplodesInItsCountedStepWhateverHitsIt) {
  PlayerDirection& enemy = fighter("enemy", 1.5f);
  w.step(10);
  UnitLife& u = life(enemy);
  const float hp = u.MaxHp;
  hb::SceneObject* o = w.engine.instantiate(content::BombTemplate, {0, content::kBombRadius});
  BombTimer& b = *o->getComponent<BombTimer>();
  b.timeToDesactive = 100;
  o->setActive(false);
  o->setActive(true); // counted from this switching on
  // The second round reuses the same bomb. Its first checks run before any step, so switching it
  // off and on must already have restored sprite, collider, body and count.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(o->activeSelf());
    EXPECT_TRUE(b.sp->enabled());
    EXPECT_TRUE(b.cl->enabled());
    EXPECT_FALSE(b.explosion->activeSelf());
    EXPECT_FALSE(b.rb->isStatic());
    EXPECT_NEAR(b.rb->position().y, content::kBombRadius, 0.05f) << "on the ground";
    // Strikes of both sides on it: a sound, no explosion.
    strikeBox(PlayerSideHitboxLayer, b.rb->position());
    w.step(30);
    strikeBox(EnemySideHitboxLayer, b.rb->position());
    // 30 + 69 makes 99 steps, one short of the count of 100; the single step after it must set the
    // bomb off.
    w.step(69);
    EXPECT_FALSE(b.DestroyFunc) << round;
    w.step(1);
    EXPECT_TRUE(b.DestroyFunc) << round;
    EXPECT_TRUE(b.explosion->activeSelf());
    EXPECT_FALSE(b.sp->enabled());
    EXPECT_FALSE(b.cl->enabled());
    const Vec2 d = b.explosion->position2() - b.object().position2();
    EXPECT_LT(d.sqrMagnitude(), 1e-6f);
    EXPECT_TRUE(b.rb->isStatic()) << "held where it exploded";
    w.step(content::kExplosionSteps + 1);
    EXPECT_FALSE(b.explosion->activeSelf());
    EXPECT_FALSE(o->activeSelf());
    if (round == 0) {
      EXPECT_LT(u.MaxHp, hp) << "the blast reaches the enemy beside it";
      // Switching it on again restarts the count, so the next round follows the same step numbers.
      o->setActive(true);
    }
  }
  EXPECT_EQ(plays("explosion"), 2u);
}

TEST_F(Destructibles, DestroyingTheBombTakesItsFreeStandingExplosion) {
  BombTimer& b = *w.engine.instantiate(content::BombTemplate, {0, content::kBombRadius})
                      ->getComponent<BombTimer>();
  // The handle is taken while the bomb still exists, since its field cannot be read afterwards. A
  // Ref turns false once its object is gone.
  hb::Ref<hb::SceneObject> ex = b.explosion;
  ASSERT_TRUE(ex);
  w.engine.destroy(&b.object());
  w.step(1);
  EXPECT_FALSE(ex);
}

TEST_F(Destructibles, AWorldHoldingBombsTearsDownCleanly) {
  // The bomb takes its free-standing explosion when it goes, also when the whole world goes:
  // afterwards no handle of the bombs or their explosions reads alive, and every handle slot the
  // world took is free again.
  const auto& handles = hb::detail::HandleTable::get();
  // Slots in use are all entries less the free ones and one that is left out: 10 entries with 3
  // free give 6.
  auto inUse = [&] { return handles.generations.size() - 1 - handles.free.size(); };
  // The fixture's own world already holds slots, so the baseline is not zero. It is taken once,
  // before the loop, so slots lost in one round would still show in the next.
  const size_t before = inUse();
  for (int i = 0; i < 3; ++i) {
    // Declared outside the inner block so that the handles outlive the world and can be tested
    // after it is destroyed.
    std::vector<hb::Ref<hb::SceneObject>> held;
    {
      hbtest::FighterWorld other{3};
      other.ground();
      for (float x : {-2.0f, 2.0f}) {
        hb::SceneObject* bomb =
            other.engine.instantiate(content::BombTemplate, {x, content::kBombRadius});
        ASSERT_TRUE(bomb);
        held.push_back(bomb);
        held.push_back(bomb->getComponent<BombTimer>()->explosion);
      }
      other.step(2);
      for (const auto& r : held) ASSERT_TRUE(r);
      EXPECT_GT(inUse(), before);
    }
    for (const auto& r : held) EXPECT_FALSE(r);
    EXPECT_EQ(inUse(), before);
  }
}

// --- energy box ---

TEST_F(Destructibles, TheBarrierStandsFreeAndGoesAtTheFirstTouchButNotForTheGround) {
  hb::SceneObject* box =
      w.engine.instantiate(content::EnergyBoxTemplate, {0, content::kEnergyBoxSize.y / 2});
  EnergyCaisse& e = *box->getComponent<EnergyCaisse>();
  ASSERT_TRUE(e.barrier);
  // Without a parent the barrier does not get its place from the box, so its offset is checked in
  // world coordinates.
  EXPECT_EQ(e.barrier->parent(), nullptr);
  const Vec2 d = e.barrier->position2() - (box->position2() + content::kBarrierOffset);
  EXPECT_LT(d.sqrMagnitude(), 1e-6f);
  // The box sits on the ground throughout, so a barrier that counted the level as a touch would be
  // gone by now.
  w.step(50);
  EXPECT_TRUE(e.barrier->activeSelf()) << "resting on the level is no touch";
  // A falling stone touches it.
  hb::SceneObject& stone = w.engine.createObject("stone");
  stone.setPosition(Vec2{0, 3});
  stone.addComponent<hb::RigidBody>();
  stone.addComponent<hb::CircleCollider>(0.2f);
  w.step(60);
  EXPECT_FALSE(e.barrier->activeSelf());
}

} // namespace
