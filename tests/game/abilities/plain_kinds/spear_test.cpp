// The lancer's spear thrust on a real rig: one victim resolved in the next step with the use
// ending there, a clash throwing the owner back by its unnormalised aim (softer when
// invincible), the live aim turning the spear mid-use, and a miss after a hit still ending at
// AttackTime.
#include <cmath>

#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "content/enemies/lancer.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/enemy/spyke.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fight_scene.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

class Spear : public hbtest::FightTest {
protected:
  Spear() : FightTest(21), otherBlade(&hbtest::looseBlade(w)) {}
  spyke& lancer(Vec2 at) { return *stopped(content::LancerTemplate, at).getComponent<spyke>(); }
  hb::RigidBody* otherBlade = nullptr;
};

TEST_F(Spear, KindHoldsTheSpearAndListsTheThrust) {
  spyke& s = lancer({0, 0});
  ASSERT_TRUE(s.rb && s.Trail && s.hitBox && s.DataPunch);
  EXPECT_EQ(s.rb.get(), s.playMove->arme.get());
  auto* ai = s.object().getComponent<ennemyManag>();
  EXPECT_EQ(ai->abilities.back().get(), &s);
}

TEST_F(Spear, FirstBodyIsHitInTheNextStepAndEndsTheUse) {
  spyke& s = lancer({0, 0});
  PlayerDirection& v = w.fighter("player", {2.5f, 0});
  PlayerDirection& other = w.fighter("player", {-2.5f, 0});
  w.step(10);
  PlayerDirection& pd = *s.playMove;
  const float hp = v.Char->MaxHp, otherHp = other.Char->MaxHp;
  pd.direction = {1, 0};
  s.setEnabled(true);
  w.step(1);
  EXPECT_FALSE(pd.Combat) << "the thrust does not take the body";
  w.step(s.DataPunch->PrepTime + 1);
  ASSERT_TRUE(s.enabled());
  s.contactEnnemy(v.Char.get(), v.rb.get());
  w.step(1);
  EXPECT_FALSE(s.enabled());
  EXPECT_FALSE(pd.controlBras2) << "the abort leaves the second arm alone";
  EXPECT_TRUE(pd.controlArme);
  EXPECT_FLOAT_EQ(v.Char->MaxHp, hp - s.DataPunch->Damage);
  EXPECT_TRUE(v.Char->stun);
  EXPECT_FALSE(s.Trail->activeSelf());
  EXPECT_FALSE(s.hitBox->enabled()) << "nothing more is reported for this use";
  EXPECT_EQ(other.Char->MaxHp, otherHp);

  // The next use touches nothing: a miss that ends at AttackTime, not a recovery.
  v.Char->RemoveStun();
  pd.direction = {0, 1}; // away from both fighters
  s.setEnabled(true);
  EXPECT_EQ(w.stepWhileEnabled(s), s.DataPunch->AttackTime);
  EXPECT_EQ(s.timeRecovery, 0);
}

TEST_F(Spear, ClashThrowsTheOwnerBackByItsAim) {
  struct Case {
    Vec2 aim;
    bool invincible;
    float speed;
  };
  for (Case c : {Case{{1, 0}, false, 100}, Case{{2, 0}, false, 200}, Case{{1, 0}, true, 20}}) {
    SCOPED_TRACE(c.speed);
    spyke& s = lancer({0, 0});
    w.step(10);
    PlayerDirection& pd = *s.playMove;
    s.invincible = c.invincible;
    pd.direction = c.aim;
    s.setEnabled(true);
    w.step(s.DataPunch->PrepTime + 1);
    s.contactEnnemy(nullptr, otherBlade);
    w.step(1);
    EXPECT_FALSE(s.enabled());
    EXPECT_NEAR(pd.rb->velocity().x, -c.speed, 1e-3f);
    EXPECT_NEAR(pd.rb2->velocity().x, -c.speed, 1e-3f);
    EXPECT_FALSE(s.hitArme);
    w.engine.destroy(&s.object());
    w.step(1);
  }
}

TEST_F(Spear, SpearFollowsTheLiveAim) {
  spyke& s = lancer({0, 0});
  w.step(10);
  PlayerDirection& pd = *s.playMove;
  // A long draw-back: the spear is turned to the aim every step of it.
  auto r = std::make_shared<Punch>(*s.DataPunch);
  r->PrepTime = 60;
  r->AttackTime = 70;
  s.DataPunch = r;
  auto meanAngle = [&] {
    float sum = 0;
    for (int i = 0; i < 12; ++i) {
      w.step(1);
      if (i >= 4) sum += hb::wrapAngle(s.rb->rotation() - 90);
    }
    return sum / 8 + 90;
  };
  pd.direction = {1, 0};
  s.setEnabled(true);
  const float right = meanAngle();
  pd.direction = {0, 1};
  const float up = meanAngle();
  // Pointed at aim + 90: about 90 for the right aim, about 180 for the upward one.
  EXPECT_NEAR(right, 90, 30);
  EXPECT_NEAR(up, 180, 30);
  EXPECT_GT(up - right, 50);
}

} // namespace
