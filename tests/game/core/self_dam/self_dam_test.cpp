// Thrown-body damage and damage zones on real rigs in a real world: a thrown enemy flies into
// another, is parried by a weapon, hurts itself on the ground; a zone hurts the character whose
// limbs enter it.
#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "content/effects/damage_area.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/damage_area.h"
#include "game/core/life/self_dam.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/game_manage.h"
#include "tests/support/fight_scene.h"
#include "tests/support/fighter_fixture.h"

namespace {

// Fixture for thrown-body strikes. A test spawns fighters with still(), marks one as thrown with
// throwIt(), sets its velocity by hand, then steps the world once for the contact and once more
// for the strike to resolve.
class SelfDamWorld : public hbtest::FightTest {
protected:
  // The base class is constructed before the members, so cam already exists when camera takes its
  // object.
  SelfDamWorld() : FightTest(3), camera(&cam->object()) {}

  // A fighter whose controller never starts anything on its own.
  PlayerDirection& still(const char* kind, hb::Vec2 at) {
    // A rig without an ennemyManag component is returned unchanged. Where there is one, delayed
    // calls are cancelled as well as the component disabled, so that no call already scheduled
    // moves the fighter in the middle of a test.
    PlayerDirection& f = w.fighter(kind, at);
    if (auto* m = f.object().getComponent<ennemyManag>()) {
      m->cancelInvoke();
      m->setEnabled(false);
    }
    return f;
  }
  // Both the selfDam object and its component are dereferenced unchecked, so this needs a rig that
  // carries them.
  static selfDam& damOf(const PlayerDirection& f) {
    return *f.Char->selfDam->getComponent<selfDam>();
  }
  // What the player's throw does to the thrown character (without the launch).
  static void throwIt(PlayerDirection& f) {
    UnitLife& l = *f.Char;
    // Any earlier stun is cleared before the new one starts. The faction changes at once, so the
    // body counts as the player's side while it flies, and the delayed call puts it back after 1
    // s, which also ends the throw if nothing was struck.
    l.RemoveStun();
    l.changeFaction(PlayerSideLayer);
    l.invoke("changeFactionDelay", 1);
    l.StunActivate(4);
    l.ActiveSelfDam();
  }
  hb::SceneObject* camera = nullptr;
};

TEST_F(SelfDamWorld, EveryRigCarriesAnInactiveTriggerOnItsTorsoThatAThrowSwitchesOn) {
  for (const char* kind : {"player", "enemy", "ally"}) {
    SCOPED_TRACE(kind);
    // The first letter spaces the rigs out so that they cannot touch: ally lands at x = 0, enemy
    // at 80 and player at 300. The enemy thrown afterwards stands at 40, clear of all three.
    PlayerDirection& f = still(kind, {float(20 * (kind[0] - 'a')), 0});
    hb::SceneObject* o = f.Char->selfDam.get();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->parent(), &f.rb->object());
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->layer(), PlayerSideHitboxLayer);
    auto* c = o->getComponent<hb::Collider>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isTrigger());
    selfDam& d = damOf(f);
    EXPECT_FALSE(d.enabled());
    EXPECT_EQ(d.self.get(), f.Char.get());
    EXPECT_EQ(d.rbCentre.get(), f.rb.get());
  }
  PlayerDirection& e = still("enemy", {40, 0});
  // Taken while the trigger is still inactive, to compare with the mass once its collider has
  // joined the torso.
  const float mass = e.rb->mass();
  throwIt(e);
  EXPECT_TRUE(e.Char->selfDam->activeSelf());
  w.step();
  EXPECT_FLOAT_EQ(e.rb->mass(), mass) << "the trigger weighs nothing";
  // Switched off again when the character goes back to the enemies' side after 1 s.
  w.step(55);
  EXPECT_EQ(e.rb->object().layer(), EnemySideLayer);
  EXPECT_FALSE(e.Char->selfDam->activeSelf());
}

// The thrown body's trigger reaches the victim's torso in the first step; the next step
// resolves the strike with the torso's velocity then.
TEST_F(SelfDamWorld, StrikeHurtsAndStunsBySquaredSpeedAndLaunchesTheVictim) {
  struct Case {
    float speed;
    float damage; // and stun strength
    bool sound;
  };
  // Damage is speed squared over 150: 3 gives 9 / 150 = 0.06 and 10 gives 100 / 150. Speed 2 would
  // give about 0.027 but is expected to hurt nothing, so slow strikes fall under a threshold. Of
  // the two that hurt, just the fast one is heard.
  const Case cases[] = {{3, 0.06f, false}, {2, 0, false}, {10, 100 / 150.0f, true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    // Each case gets its own spot 30 units further on, because the fighters of earlier cases stay
    // in the same world.
    const float x = 30.0f * float(n++);
    PlayerDirection& victim = still("enemy", {x, 0});
    PlayerDirection& thrown = still("enemy", {x + 0.6f, 0});
    camera->setPosition(hb::Vec3{x, 0, -10});
    w.step(5);
    UnitLife& v = *victim.Char;
    const float hp = v.MaxHp;
    const int particles = activeParticles();
    throwIt(thrown);
    selfDam& d = damOf(thrown);
    w.step();
    ASSERT_TRUE(d.enabled()) << "the strike waits for the next step";
    EXPECT_TRUE(d.TouchPlayer);
    EXPECT_FALSE(v.stun);

    // Set between the contact step and the resolving step, so the strike reads exactly this speed,
    // whatever the bodies did to each other on contact. Negative x points at the victim, 0.6 units
    // to the left.
    thrown.rb->setVelocity({-c.speed, 0});
    audio().clearPlays();
    std::vector<hb::Vec2> seen;
    // The probe runs after the strike has written its velocities and before physics changes them.
    // One step adds two entries, the victim's first and the thrown body's second.
    auto& p = w.probe([&] {
      seen.push_back(victim.rb->velocity());
      seen.push_back(thrown.rb->velocity());
    });
    w.step();
    // The lambda holds a reference to seen, which dies with this loop pass, so the probe must be
    // off before the next case steps the world.
    p.setEnabled(false);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].x, -10 * c.speed, 1e-3f) << "victim launched at 10 x v";
    EXPECT_NEAR(seen[1].x, -c.speed / 1.5f, 1e-3f) << "thrown body braked";
    EXPECT_NEAR(hp - v.MaxHp, c.damage, 1e-4f);
    EXPECT_EQ(v.stun, c.damage > 0);
    // A stun lasts its strength over 1.7, so the case at speed 3 gives 0.06 / 1.7, about 0.035.
    if (c.damage > 0) {
      EXPECT_NEAR(v.stunDuration, c.damage / 1.7f, 1e-5f);
    }
    EXPECT_EQ(d.uni.get(), &v);
    EXPECT_FALSE(thrown.Char->selfDam->activeSelf());
    EXPECT_FALSE(d.enabled());
    EXPECT_FALSE(d.TouchPlayer);
    // One burst is expected for every case, including the slow strike that does no damage.
    EXPECT_EQ(activeParticles(), particles + 1);
    EXPECT_EQ(audio().playCount("hit") + audio().playCount("punch") > 0, c.sound);
  }
}

// The grab's throw: the thrown body is launched at 40 units/s toward a standing enemy.
TEST_F(SelfDamWorld, AThrownEnemyFlyingIntoAnotherHurtsAndStunsIt) {
  PlayerDirection& victim = still("enemy", {-4, 0});
  PlayerDirection& thrown = still("enemy", {0, 0});
  w.step(5);
  // The launch is separate from throwIt(): three bodies of the rig get the same velocity, (-40,
  // 2), so the limbs do not hold the torso back. The slight lift keeps the body off the ground on
  // its way.
  throwIt(thrown);
  for (const hb::Ref<hb::RigidBody>* b : {&thrown.Char->centre, &thrown.rb2, &thrown.tete})
    (*b)->setVelocity(hb::Vec2{-1, 0.05f} * 40);
  int steps = 0;
  // The limit of 50 steps is about 1 s, when the delayed faction change would switch the trigger
  // off as well. Stopping earlier shows that the strike did it.
  while (thrown.Char->selfDam->activeSelf() && steps < 50) {
    w.step();
    ++steps;
  }
  EXPECT_LT(steps, 50) << "the strike ends the throw";
  EXPECT_TRUE(victim.Char->stun);
  EXPECT_LT(victim.Char->MaxHp, victim.Char->MAXHPt - 0.2f);
  EXPECT_EQ(thrown.Char->MaxHp, thrown.Char->MAXHPt) << "no ground before the strike";
}

TEST_F(SelfDamWorld, TheParticleTakesTheThrownColourAndABusyPoolShowsNothing) {
  PlayerDirection& victim = still("enemy", {0, 0});
  PlayerDirection& thrown = still("enemy", {0.6f, 0});
  w.step(5);
  // With every effect active the pool has none to lend, and the strike must still do its damage.
  for (auto& p : pool->particleEffect) p->object().setActive(true);
  throwIt(thrown);
  w.step();
  thrown.rb->setVelocity({-4, 0});
  w.step();
  EXPECT_LT(victim.Char->MaxHp, victim.Char->MAXHPt) << "the strike lands with a busy pool";
  for (auto& p : pool->particleEffect) p->object().setActive(false);

  // A second throw, now with a free pool.
  victim.Char->RemoveStun();
  // The thrown body goes back to the enemies' side and is placed beside the victim again, since
  // the first strike launched the victim away. The step in between lets the old state settle
  // before a new contact.
  thrown.Char->changeFaction(EnemySideLayer);
  w.step();
  thrown.object().setPosition(victim.object().position() + hb::Vec3{0.6f, 0, 0});
  throwIt(thrown);
  // The first step makes the contact and the second resolves it and takes an effect, which is the
  // first entry now that the whole pool is free.
  w.step(2);
  hb::ParticleSystem* first = pool->particleEffect[0].get();
  ASSERT_TRUE(first->object().activeSelf());
  EXPECT_EQ(first->startColor, thrown.Char->col);
}

TEST_F(SelfDamWorld, AWeaponParriesTheFlyingBodyAndNobodyIsHurt) {
  PlayerDirection& thrown = still("enemy", {0, 0});
  PlayerDirection& victim = still("enemy", {-30, 0});
  w.step(5);
  hb::SceneObject& blade = w.engine.createObject("blade");
  blade.setTag(std::string(WeaponTag));
  blade.setLayer(EnemySideHitboxLayer);
  // The blade overlaps the torso from the start, covering 0.2 to 0.4 units to its right, so the
  // first step after the throw reports the contact. Unlike a strike on a character, the parry
  // takes effect within that same step.
  blade.setPosition(thrown.rb->position() + hb::Vec2{0.3f, 0});
  blade.addComponent<hb::BoxCollider>(hb::Vec2{0.2f, 0.6f}).setTrigger(true);
  const int particles = activeParticles();
  throwIt(thrown);
  w.step();
  EXPECT_FALSE(thrown.Char->selfDam->activeSelf());
  EXPECT_FALSE(damOf(thrown).enabled());
  EXPECT_EQ(activeParticles(), particles + 1);

  // It then flies into a character: nothing happens.
  thrown.object().setPosition(victim.object().position() + hb::Vec3{0.6f, 0, 0});
  // A strike needs two steps, so three would be enough to show one if the trigger were still live.
  w.step(3);
  EXPECT_EQ(victim.Char->MaxHp, victim.Char->MAXHPt);
  EXPECT_FALSE(victim.Char->stun);
}

TEST_F(SelfDamWorld, TheThrownBodyHurtsItselfOnGroundAndObjectsBySquaredSpeed) {
  for (std::string_view tag : {GroundTag, ObjectTag}) {
    SCOPED_TRACE(tag);
    // Being static, x keeps its value between passes, which puts the ground case at 30 and the
    // object case at 60.
    static float x = 0;
    x += 30;
    // Off the ground, so that no foot brakes the body as it is sent down.
    PlayerDirection& thrown = still("enemy", {x, 0.5f});
    camera->setPosition(hb::Vec3{x, 0, -10});
    w.step(5);
    throwIt(thrown);
    w.step();
    UnitLife& l = *thrown.Char;
    const float hp = l.MaxHp;
    hb::SceneObject& slab = w.engine.createObject("slab");
    slab.setTag(std::string(tag));
    // The slab's top lies 0.45 units below the torso's centre. It is a trigger, so it reports the
    // entry without stopping the body.
    slab.setPosition(thrown.rb->position() + hb::Vec2{0, -0.55f});
    slab.addComponent<hb::BoxCollider>(hb::Vec2{1, 0.2f}).setTrigger(true);
    // Every body of the rig gets the same velocity, otherwise the joints would slow the torso
    // before the entry reads its speed.
    for (auto* b : thrown.object().getComponentsInChildren<hb::RigidBody>())
      b->setVelocity({0, -10});
    audio().clearPlays();
    w.step();
    const float v2 = thrown.rb->velocity().sqrMagnitude(); // as read by the entry
    EXPECT_GT(v2, 90);
    // Ground damage divides by 200 instead of the 150 used against a character: at 10 units/s it
    // is about 100 / 200 = 0.5.
    EXPECT_NEAR(hp - l.MaxHp, v2 / 200, 1e-4f);
    EXPECT_EQ(audio().playCount("land"), 1u);
    EXPECT_TRUE(l.selfDam->activeSelf()) << "the ground does not end the throw";
    EXPECT_FALSE(damOf(thrown).TouchPlayer);
  }
}

TEST_F(SelfDamWorld, SoundEffectsOffPlayNothing) {
  PlayerDirection& victim = still("enemy", {0, 0});
  PlayerDirection& thrown = still("enemy", {0.6f, 0});
  w.step(5);
  // A priority of 127 on the source stands for sound effects switched off. The strike below runs
  // at speed 10, which is heard in the speed cases above, so silence here comes from the priority.
  thrown.Char->source->priority = 127;
  throwIt(thrown);
  w.step();
  thrown.rb->setVelocity({-10, 0});
  audio().clearPlays();
  w.step();
  EXPECT_TRUE(victim.Char->stun);
  EXPECT_TRUE(audio().plays().empty());
}

// A zone on the enemies' hit layer, with a character of the player's side walking into it.
class DamageZoneWorld : public SelfDamWorld {
protected:
  // The zone starts 5 units below the fighters' height, so nothing enters it until a test moves
  // it. An entry enables the damageArea, and the next step applies the hit and disables it again.
  DamageZoneWorld() {
    zone = w.engine.instantiate("damage_zone", {0, -5});
    area = zone->getComponent<damageArea>();
  }
  hb::SceneObject* zone = nullptr;
  damageArea* area = nullptr;
};

TEST_F(DamageZoneWorld, LimbsEnteringInOneStepGiveOneHitAndALaterLimbHitsAgain) {
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->enabled());
  PlayerDirection& ally = still("ally", {0, 0});
  w.step(5);
  UnitLife& l = *ally.Char;
  const float hp = l.MaxHp;
  // Head and torso enter in the same step.
  zone->setPosition(hb::Vec2{ally.rb->position().x, ally.rb->position().y + 0.3f});
  w.step();
  EXPECT_TRUE(area->enabled());
  EXPECT_EQ(area->chara.get(), &l);
  EXPECT_EQ(area->SlicedBody2.get(), &ally.object());
  w.step();
  EXPECT_FALSE(area->enabled());
  EXPECT_NEAR(hp - l.MaxHp, content::kZoneDamage, 1e-4f);
  EXPECT_TRUE(l.stun);
  EXPECT_NEAR(l.stunDuration, content::kZoneStun / 1.7f, 1e-5f);
  // Moving the zone away ends the overlap, and the extra steps show that the second limb's entry
  // left no further hit waiting.
  zone->setPosition(hb::Vec2{0, -5});
  w.step(3);
  EXPECT_NEAR(hp - l.MaxHp, content::kZoneDamage, 1e-4f) << "one hit for the step's entries";

  // Limbs entering in a later step hit the same character again.
  zone->setPosition(ally.main_1->position());
  w.step(2);
  EXPECT_NEAR(hp - l.MaxHp, 2 * content::kZoneDamage, 1e-4f);
}

TEST_F(DamageZoneWorld, OnlyAZoneOnAHitLayerHurtsAndAGoneCharacterIsSkipped) {
  PlayerDirection& ally = still("ally", {0, 0});
  w.step(5);
  UnitLife& l = *ally.Char;
  // The same placement hurts on a hit layer, so the layer alone makes the difference here.
  zone->setLayer(0); // the level's layer: its entries do nothing
  zone->setPosition(ally.rb->position());
  w.step(2);
  EXPECT_FALSE(area->enabled());
  EXPECT_EQ(l.MaxHp, l.MAXHPt);

  // A pending hit whose character has been destroyed meanwhile is dropped.
  zone->setLayer(EnemySideHitboxLayer);
  // The zone has to leave first, because the character already overlaps it and a hit needs a new
  // entry.
  zone->setPosition(hb::Vec2{0, -5});
  w.step();
  zone->setPosition(ally.rb->position());
  w.step();
  ASSERT_TRUE(area->enabled());
  w.engine.destroy(&ally.object());
  // Carries out the destroy at once, so the character is already gone when the next step comes to
  // resolve the hit.
  w.engine.flushDestroys();
  w.step();
  EXPECT_FALSE(area->enabled());
}

TEST_F(DamageZoneWorld, TheAllyZoneHurtsEnemiesAndNotThePlayersSide) {
  hb::SceneObject* az = w.engine.instantiate("damage_zone_ally", {0, -5});
  PlayerDirection& enemy = still("enemy", {0, 0});
  PlayerDirection& ally = still("ally", {20, 0});
  w.step(5);
  az->setPosition(enemy.rb->position());
  w.step(2);
  EXPECT_NEAR(enemy.Char->MAXHPt - enemy.Char->MaxHp, content::kZoneDamage, 1e-4f);
  // Two steps were enough to hurt the enemy, so the same two steps without damage show that the
  // ally is spared.
  az->setPosition(ally.rb->position());
  w.step(2);
  EXPECT_EQ(ally.Char->MaxHp, ally.Char->MAXHPt);
}

} // namespace
