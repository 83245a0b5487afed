// The player's guns on the real rig, equipped by the controller from their real templates: the
// pool they build and give back, the burst (size, spread, speed, layer, sound), the recoil and
// camera kick from the raw aim, the charge shake, the free body, the end step, the refire of
// the held power 6, the abort, the rage from real bullet hits and the reuse of spent bullets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/powers/guns.h"
#include "engine/physics/hinge_joint.h"
#include "engine/render/particle_system.h"
#include "game/core/attack/projectil.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/jambe.h"
#include "game/core/life/rage_manag.h"
#include "game/player/shot_pl.h"
#include "tests/game/player/guns/gun_fixture.h"

namespace {

using guntest::PowerWorld;
using hb::Vec2;

// Helpers for the gun tests: a changed attack record for one gun, and a count of its bullets in
// flight. The tests read the gun through its record, whose PrepTime, AttackTime and RecoveryTime
// mark the steps to look at, and through two parallel lists, Projectile for the bodies and Proj
// for their damage components. Anything that resizes one list must resize the other, or slot i no
// longer means the same bullet in both.
class Guns : public PowerWorld {
protected:
  // A record like the gun's own with changes.
  template <class F> void useRecord(ShotPl& g, F&& change) {
    // Copied because the record is shared with the content table; editing it in place would change
    // it for every other holder.
    Punch p = *g.DataPunch;
    change(p);
    g.DataPunch = std::make_shared<const Punch>(std::move(p));
  }
  static int activeMembers(const ShotPl& g) {
    int n = 0;
    for (const auto& b : g.Projectile)
      if (b && b->object().activeSelf()) ++n;
    return n;
  }
};

TEST_F(Guns, EachGunBuildsItsPoolOnEquipAndDestroysItOnRemove) {
  for (int power : {5, 6, 7}) {
    SCOPED_TRACE(power);
    // Powers 5 to 7 map to table indexes 0 to 2, while the record names count from 1: power 6
    // gives k = 1 and the record "ShotPl_2".
    const int k = power - 5;
    ShotPl* g = equip<ShotPl>(power);
    ASSERT_NE(g, nullptr) << "power " << power << " is a gun";
    EXPECT_EQ(cc->SecondWeapon->templateName(), content::GunTemplates[size_t(k)]);
    EXPECT_EQ(cc->SecondWeapon->parent(), &player->main_1->object());
    EXPECT_EQ(g->DataPunch, content::punchRecord("ShotPl_" + std::to_string(k + 1)));
    EXPECT_EQ(g->cc.get() == cc, power == 6) << "only power 6 keeps the controller";
    EXPECT_EQ(g->rageManag.get(), player->getComponent<rageManag>());
    EXPECT_EQ(g->DataPunch->knockbackTouch > 1, power == 6) << "only power 6 refires";
    // The pool must hold at least one full burst. The floor of 1 is there because an otherParam of
    // 0 still fires one bullet.
    EXPECT_GE(int(g->Projectile.size()), std::max(g->DataPunch->otherParam, 1));
    ASSERT_EQ(int(g->Projectile.size()), content::GunPoolSizes[size_t(k)]);
    ASSERT_EQ(g->Proj.size(), g->Projectile.size());
    std::vector<hb::Ref<hb::SceneObject>> members;
    for (size_t i = 0; i < g->Projectile.size(); ++i) {
      hb::RigidBody* b = g->Projectile[i].get();
      ASSERT_NE(b, nullptr) << "slot " << i;
      hb::SceneObject& o = b->object();
      // Two slots sharing a bullet would make the pool smaller than its size says.
      for (auto& m : members) EXPECT_NE(m.get(), &o) << "every slot its own bullet";
      members.emplace_back(&o);
      EXPECT_FALSE(o.activeSelf());
      EXPECT_EQ(o.parent(), nullptr) << "the pool lives at the scene root";
      EXPECT_EQ(o.localScale().z, 0.0f);
      EXPECT_EQ(o.localScale().x, o.localScale().y);
      EXPECT_EQ(g->Proj[i].get(), o.getComponent<projectil>());
      ASSERT_NE(o.getComponent<shotReport>(), nullptr);
      EXPECT_EQ(o.getComponent<shotReport>()->gun.get(), g);
    }
    // Fire once so that a bullet's hit effect has moved out beside it, then change power.
    press({1, 0});
    // Released at once, since a held power 6 would refire and keep the use going.
    cc->onRelease(0);
    runUse(*g, nullptr);
    hb::Ref<hb::SceneObject> gunObject = &g->object();
    std::vector<hb::Ref<hb::SceneObject>> effects;
    // Collected while the gun still exists. The effects have left their bullets by now, so
    // removing a bullet's object alone would not take them along.
    for (auto& p : g->Proj) effects.emplace_back(&p->partPunch->object());
    cc->equipPower(2);
    EXPECT_TRUE(player->controlArme) << "the sword took the arm";
    w.step(1);
    EXPECT_FALSE(gunObject && gunObject->activeInHierarchy());
    for (auto& m : members) EXPECT_FALSE(m && m->activeSelf()) << "the pool goes with the gun";
    for (auto& fx : effects)
      EXPECT_FALSE(fx && fx->activeSelf()) << "and so do the bullets' hit effects";
  }
}

TEST_F(Guns, TheBurstFiresOtherParamBulletsFromTheFreeOnesInOneStep) {
  struct Case {
    int otherParam;
    int busy; // members of the pool of 3 already in flight
    int fired;
    bool sound;
  };
  // A burst asks for max(otherParam, 1) bullets and takes what is free: 3 wanted with 1 busy fires
  // 2. In these cases the sound plays only when the whole burst could be fired.
  const Case cases[] = {
      {0, 0, 1, true}, {1, 0, 1, true}, {3, 0, 3, true}, {3, 1, 2, false}, {1, 3, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "burst " << c.otherParam << ", busy " << c.busy);
    ShotPl* g = equip<ShotPl>(7);
    ASSERT_NE(g, nullptr);
    g->Projectile.resize(3);
    g->Proj.resize(3);
    useRecord(*g, [&](Punch& p) { p.otherParam = c.otherParam; });
    const Punch& p = *g->DataPunch;
    for (int i = 0; i < c.busy; ++i) {
      // Parked far from the fight and 3 units apart, so the busy bullets touch nothing while their
      // active state keeps them out of the burst.
      g->Projectile[size_t(i)]->object().setPosition(Vec2{-50.0f - 3 * float(i), 60});
      g->Projectile[size_t(i)]->object().setActive(true);
    }
    // The play count only grows over the test, so each case compares it with its own start.
    const size_t shotsBefore = audio().playCount("shot");
    std::vector<bool> wasActive(3);
    // Stays -1 if the shot step is never reached, which keeps that failure apart from a burst of
    // 0.
    int firedAtShot = -1;
    const Vec2 aim{0.6f, 0.8f};
    press(aim);
    runUse(*g, [&](int n) {
      if (n == p.AttackTime - 1)
        for (size_t i = 0; i < 3; ++i) wasActive[i] = g->Projectile[i]->object().activeSelf();
      if (n != p.AttackTime) return;
      firedAtShot = 0;
      // An unrotated bullet points along -y, so it needs 90 degrees more than the aim. The aim
      // {0.6, 0.8} is at about 53 degrees, which puts the bullet at about 143, give or take
      // SizeMax.
      const float aimDeg = attack::aimAngle(aim) + 90;
      for (size_t i = 0; i < 3; ++i) {
        hb::RigidBody& b = *g->Projectile[i];
        if (wasActive[i] || !b.object().activeSelf()) continue;
        ++firedAtShot;
        EXPECT_EQ(b.object().layer(), PlayerSideHitboxLayer);
        EXPECT_LE(std::fabs(hb::wrapAngle(b.rotation() - aimDeg)), p.SizeMax + 1e-3f);
        // A launch from rest: the push divided by the mass gives the speed, whatever the spread.
        EXPECT_NEAR(b.velocity().magnitude(), p.DashForce / b.mass(), 1e-3f);
        // Along its own -y, so within the spread of the aim.
        EXPECT_NEAR((b.velocity().normalized() - hb::rotate({0, -1}, b.rotation())).magnitude(), 0,
                    1e-3f);
        EXPECT_NEAR((b.position() - player->bras_1->position()).magnitude(), 0.5f, 1e-3f);
        EXPECT_EQ(g->Proj[i]->Damage, p.Damage);
        EXPECT_EQ(g->Proj[i]->knockBack, p.knockbackCenter);
        EXPECT_NEAR((g->Proj[i]->dir - b.velocity()).magnitude(), 0, 1e-4f);
      }
    });
    EXPECT_EQ(firedAtShot, c.fired);
    EXPECT_EQ(audio().playCount("shot") - shotsBefore, c.sound ? 1u : 0u);
  }
}

TEST_F(Guns, RecoilAndCameraKickFollowTheRawAimAndTheCharge) {
  // A probe made before the gun runs just before it in every step.
  Vec2 camBefore{};
  auto& early = w.probe([&] { camBefore = cam->object().position2(); });
  (void)early;
  struct Case {
    Vec2 aim;
    int extraCharge; // steps added to the charge
  };
  // The half push {0.5, 0} must give half the recoil of {1, 0}, which a normalized aim would not.
  // The third case checks that a longer charge adds to the camera kick.
  const Case cases[] = {{{1, 0}, 0}, {{0.5f, 0}, 0}, {{-0.6f, 0.8f}, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.aim.x << "," << c.aim.y);
    ShotPl* g = equip<ShotPl>(7);
    ASSERT_NE(g, nullptr);
    // Both times move together, so the gap between the end of the charge and the shot stays the
    // same while realtime at the shot grows by 20.
    useRecord(*g, [&](Punch& p) {
      p.PrepTime += c.extraCharge;
      p.AttackTime += c.extraCharge;
    });
    const Punch& p = *g->DataPunch;
    int fired = 0;
    Vec2 kick{}, torso{}, head{};
    // The -1 makes the later comparison fail if the last charge step is never seen.
    float shakeAtLastCharge = -1, lastChargeRealtime = 0;
    press(c.aim);
    runUse(*g, [&](int n) {
      if (n == p.PrepTime - 1) {
        EXPECT_EQ(cam->checkTime, ShotPl::kChargeShakeSteps);
        shakeAtLastCharge = cam->powerCheck;
        lastChargeRealtime = float(g->realtime);
      }
      if (n != p.AttackTime) return;
      // Counts the burst only if no older bullet is still flying; the check against otherParam
      // below relies on that.
      fired = activeMembers(*g);
      kick = cam->object().position2() - camBefore;
      torso = player->rb->velocity();
      head = player->tete->velocity();
    });
    EXPECT_FLOAT_EQ(shakeAtLastCharge, lastChargeRealtime / ShotPl::kChargeShakeDivisor);
    ASSERT_EQ(fired, p.otherParam);
    const Vec2 recoil = c.aim * -p.ReculForce;
    EXPECT_NEAR((torso - recoil).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((head - recoil).magnitude(), 0, 1e-4f);
    // Each bullet moves the camera by realtime / 100 against the raw aim.
    const Vec2 expected = c.aim * -(float(p.AttackTime) / 100 * float(fired));
    EXPECT_NEAR((kick - expected).magnitude(), 0, 2e-4f);
    w.step(30);
  }
}

TEST_F(Guns, TheBodyStaysFreeWhileAimingAndTheUseEndsAfterItsRecovery) {
  ShotPl* g = equip<ShotPl>(5);
  ASSERT_NE(g, nullptr);
  const Punch& p = *g->DataPunch;
  // Each flag except markerTurned is and-ed with its check step by step, so a single bad step
  // leaves it false to the end.
  bool free = true, aimShownInCharge = true, aimHiddenAfterShot = true, markerTurned = true;
  const Vec2 aim{0, 1};
  press(aim);
  const int ended = runUse(*g, [&](int n) {
    free = free && !player->Combat && player->jambe_1->enabled() && player->jambe_2->enabled();
    if (n < p.AttackTime)
      aimShownInCharge =
          aimShownInCharge && g->targetBase->activeSelf() && g->PrepShot->object().activeSelf();
    else
      aimHiddenAfterShot =
          aimHiddenAfterShot && !g->targetBase->activeSelf() && !g->PrepShot->object().activeSelf();
    // Compared through wrapAngle because 180 and -180 are the same direction.
    if (n == 2) markerTurned = std::fabs(hb::wrapAngle(g->targetBase->rotation() - 180)) < 1e-3f;
  });
  // With AttackTime 40 and RecoveryTime 10, for example, the use would end in step 48.
  EXPECT_EQ(ended, p.AttackTime + p.RecoveryTime - 2);
  EXPECT_TRUE(free) << "the gun never takes the body";
  EXPECT_TRUE(aimShownInCharge);
  EXPECT_TRUE(aimHiddenAfterShot);
  EXPECT_TRUE(markerTurned) << "straight up aims the marker at 90 + 90 degrees";
  EXPECT_TRUE(player->controlBras);
  EXPECT_TRUE(player->mainH_1->useLimits());
  EXPECT_FALSE(player->control);
  EXPECT_EQ(g->time, 0);
  EXPECT_EQ(g->realtime, 0);
}

TEST_F(Guns, PowerSixRefiresWhileHeldAndEachRefireCostsStamina) {
  struct Case {
    int power;
    int held; // steps the button stays down
    int expectUses;
  };
  ShotPl* probeGun = equip<ShotPl>(6);
  ASSERT_NE(probeGun, nullptr);
  const Punch& six = *probeGun->DataPunch;
  // Worked out before the loop, which equips again and so may replace the gun that this record was
  // read from.
  const int useLength = six.AttackTime + six.RecoveryTime - 2;
  const Case cases[] = {
      {6, 1, 1},                 // released at once: the current use finishes and stops
      {6, useLength * 2 + 1, 3}, // held through two ends: two refires
      {5, 200, 1},               // power 5 never refires
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "power " << c.power << ", held " << c.held);
    ShotPl* g = equip<ShotPl>(c.power);
    ASSERT_NE(g, nullptr);
    int shots = 0;
    press({1, 0});
    // Read after the press, so that only the cost of refires is measured and not that of the press
    // itself.
    const float stamAfterPress = cc->stam;
    int step = 0;
    auto& probe = w.probe([&] {
      ++step;
      // The counter passes AttackTime once in each use, so this counts uses even when the gun
      // refires without being disabled in between.
      if (g->time == g->DataPunch->AttackTime) ++shots;
      if (step == c.held) cc->onRelease(0);
    });
    // Also runs until the button is released: power 5 is disabled long before step 200, and the
    // remaining held steps show that it does not start again.
    for (int i = 0; i < 400 && (g->enabled() || step < c.held); ++i) w.step(1);
    // The callback refers to locals of this iteration, so it is cleared before they go out of
    // scope.
    probe.fn = nullptr;
    w.engine.destroy(&probe.object());
    EXPECT_EQ(shots, c.expectUses);
    // The first use is paid for by the press, so 3 uses cost 2 refires here and 1 use costs
    // nothing.
    EXPECT_NEAR(stamAfterPress - cc->stam, ShotPl::kRefireStamina * float(c.expectUses - 1), 1e-5f);
    EXPECT_FALSE(g->enabled());
    w.step(20);
  }
}

TEST_F(Guns, AStunAbortsTheChargeAndTheChargeCountCarriesOver) {
  ShotPl* g = equip<ShotPl>(7);
  ASSERT_NE(g, nullptr);
  const Punch& p = *g->DataPunch;
  press({1, 0});
  // Stops three steps before PrepTime, so the stun lands during the charge with nothing fired yet.
  w.step(p.PrepTime - 3);
  const int charged = g->realtime;
  ASSERT_GT(charged, 0);
  player->Char->StunActivate(1);
  w.step(1);
  EXPECT_FALSE(g->enabled());
  EXPECT_EQ(g->time, 0);
  EXPECT_EQ(activeMembers(*g), 0) << "nothing fired";
  EXPECT_FALSE(g->targetBase->activeSelf());
  EXPECT_FALSE(g->PrepShot->object().activeSelf());
  EXPECT_TRUE(player->controlBras);
  EXPECT_TRUE(player->mainH_1->useLimits());
  // The step that aborts still counts once, hence the + 1; time goes back to 0 but realtime does
  // not.
  EXPECT_EQ(g->realtime, charged + 1) << "the charge count is kept by the abort";
}

TEST_F(Guns, BulletHitsHurtARealEnemyAndFillTheRage) {
  ShotPl* g = equip<ShotPl>(5);
  ASSERT_NE(g, nullptr);
  const Punch& p = *g->DataPunch;
  PlayerDirection& e = enemyAt({3.5f, 0});
  auto* rage = player->getComponent<rageManag>();
  ASSERT_NE(rage, nullptr);
  rage->Rage = 0.2f;
  // Aim at the enemy's torso from the gun arm.
  const Vec2 aim = (e.rb->position() - player->bras_1->position()).normalized();
  press(aim);
  runUse(*g, nullptr);
  // The loss is the damage of exactly one bullet hit.
  EXPECT_NEAR(e.Char->MaxHp, 1000 - p.Damage, 1e-3f);
  EXPECT_TRUE(e.Char->stun);
  // +0.4 for the reported hit, less the meter's slow drain over the steps since.
  EXPECT_GT(rage->Rage, 0.2f + ShotPl::kRagePerHit - 0.02f);
  // With 0.4 per hit, the meter must lie between 0.58 and 0.6: a second reported hit would
  // overshoot and a missing one would fall far short.
  EXPECT_LT(rage->Rage, 0.2f + ShotPl::kRagePerHit);
  // A miss (straight up) adds nothing.
  const float before = rage->Rage;
  press({0, 1});
  runUse(*g, nullptr);
  // Strictly less, because the drain goes on during the use and the miss gives nothing to offset
  // it.
  EXPECT_LT(rage->Rage, before);
}

TEST_F(Guns, ASpentBulletIsReusedFromRest) {
  ShotPl* g = equip<ShotPl>(5);
  ASSERT_NE(g, nullptr);
  // With one bullet in the pool, the later shot can only come from the same body.
  g->Projectile.resize(1);
  g->Proj.resize(1);
  // No spread, so the launch velocity can be compared exactly with the aim.
  useRecord(*g, [](Punch& p) { p.SizeMax = 0; });
  hb::RigidBody& b = *g->Projectile[0];
  press({1, 0});
  runUse(*g, nullptr);
  ASSERT_TRUE(b.object().activeSelf());
  // While it flies the pool is empty: a second use fires nothing.
  press({1, 0});
  runUse(*g, nullptr);
  EXPECT_TRUE(b.object().activeSelf());
  // A whole flight's worth of steps after the use, enough for the bullet to run out and switch
  // itself off.
  w.step(content::GunBulletFlightSteps);
  ASSERT_FALSE(b.object().activeSelf()) << "the flight ends and the bullet is free again";
  const Vec2 up{0, 1};
  press(up);
  Vec2 v{};
  runUse(*g, [&](int n) {
    if (n == g->DataPunch->AttackTime) v = b.velocity();
  });
  // The first shot went right and this one goes up, so any speed left over from the old flight
  // would show as an x component.
  EXPECT_NEAR((v - up * (g->DataPunch->DashForce / b.mass())).magnitude(), 0, 1e-3f)
      << "the old flight speed is not kept";
}

} // namespace
