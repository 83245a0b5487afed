// The gunner and the splitter on real rigs: a shot taken from the pool and flung along the
// aimed arm, an empty pool firing nothing and leaving the aim mark up, the dash drawn only
// within range; the weak spot's 10-damage touches, its 30-step window and the closed tenth;
// the splitter's copies every 3 s and their cap.
#include <cmath>

#include <gtest/gtest.h>

#include "content/enemies/gunner.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/dash.h"
#include "game/abilities/enemy/small_shot.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

class Gunner : public ::testing::Test {
protected:
  Gunner() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
  }
  smallShot& gunner(Vec2 at) {
    return *w.stoppedKind(content::GunnerTemplate, at).getComponent<smallShot>();
  }
  hbtest::FighterWorld w{31};
};

TEST_F(Gunner, FiresOneShotFromThePoolAlongTheArm) {
  smallShot& s = gunner({0, 0});
  PlayerDirection& target = w.fighter("player", {12, 0});
  w.step(10);
  const Punch& r = *s.DataPunch;
  s.ennemyData->player = target.rb->object();
  s.playMove->direction = {1, 0};
  s.setEnabled(true);
  w.step(1);
  EXPECT_TRUE(s.target->object().activeSelf());
  EXPECT_TRUE(s.PrepShot->object().activeSelf());
  EXPECT_EQ(s.playMove->main_1->linearDrag(), smallShot::kAimDrag);
  EXPECT_EQ(w.stepWhileEnabled(s) + 1, r.RecoveryTime);
  ASSERT_EQ(s.Projectile.size(), size_t(content::SmallShotPool));
  hb::RigidBody* shot = s.Projectile[0].get();
  ASSERT_TRUE(shot && shot->object().activeSelf());
  EXPECT_EQ(shot->object().layer(), EnemySideHitboxLayer);
  EXPECT_FALSE(s.target->object().activeSelf());
  EXPECT_FALSE(s.PrepShot->object().activeSelf());
  EXPECT_FALSE(s.playMove->Combat);
  EXPECT_FALSE(s.playMove->main_1->freezeRotation());
}

TEST_F(Gunner, EmptyPoolFiresNothingAndKeepsTheMarkUp) {
  smallShot& s = gunner({0, 0});
  w.step(10);
  s.playMove->direction = {1, 0};
  s.setEnabled(true);
  w.stepWhileEnabled(s);
  // Every shot still out, far from anything that would put it out.
  float y = 50;
  for (auto& p : s.Projectile) {
    p->setPosition({0, y += 2});
    p->setVelocity({});
    p->object().setActive(true);
  }
  s.playMove->control = false;
  s.setEnabled(true);
  w.stepWhileEnabled(s);
  EXPECT_TRUE(s.target->object().activeSelf());
}

TEST_F(Gunner, DashIsDrawnOnlyWithinRange) {
  // Squared distances just inside and at the range; many uses, so a 5-in-10 draw shows up.
  struct Case {
    float dx;
    bool mayDash;
  };
  for (Case c : {Case{std::sqrt(599.0f), true}, Case{std::sqrt(600.0f) + 0.01f, false}}) {
    SCOPED_TRACE(c.dx);
    smallShot& s = gunner({0, 0});
    w.step(5);
    hb::SceneObject& t = w.engine.createObject("target");
    auto* ai = s.ennemyData.get();
    int dashes = 0;
    for (int use = 0; use < 20; ++use) {
      t.setPosition(ai->ennemy->position2() + Vec2{c.dx, 0});
      ai->player = &t;
      s.playMove->control = true;
      s.dash_->setEnabled(false);
      s.setEnabled(true);
      w.step(1);
      dashes += s.dash_->enabled();
      s.StunInCombat();
      s.dash_->StunInCombat();
    }
    if (c.mayDash)
      EXPECT_GT(dashes, 3);
    else
      EXPECT_EQ(dashes, 0);
    w.engine.destroy(&s.object());
    w.engine.destroy(&t);
    w.step(1);
  }
}

TEST_F(Gunner, WeakSpotOpensForThirtyStepsAfterEachTouch) {
  smallShot& s = gunner({0, 0});
  w.step(5);
  UnitLife& life = *s.playMove->Char;
  auto* weak = s.playMove->tete->object().getComponentInChildren<WeakPoint>(true);
  ASSERT_NE(weak, nullptr);
  const float hp = life.MaxHp;
  weak->TouchWeakPoint();
  EXPECT_FLOAT_EQ(life.MaxHp, hp - 10);
  EXPECT_TRUE(weak->Effect->activeSelf());
  w.step(20);
  weak->TouchWeakPoint();
  EXPECT_FLOAT_EQ(life.MaxHp, hp - 20);
  w.step(29);
  EXPECT_EQ(life.DamageRes, 1);
  w.step(1);
  EXPECT_EQ(life.DamageRes, WeakPoint::kClosedRes) << "closed 30 steps after the second touch";
  EXPECT_FALSE(weak->enabled());
}

TEST_F(Gunner, SplitterCopiesItselfEveryThreeSecondsUpToTheCap) {
  hb::SceneObject* o = w.engine.instantiate(content::SplitterTemplate, {0, 0});
  ASSERT_NE(o, nullptr);
  auto count = [&] { return w.engine.findAll<multiply>().size(); };
  w.step(145);
  EXPECT_EQ(count(), 1u);
  w.step(10);
  EXPECT_EQ(count(), 2u);
  w.step(150);
  EXPECT_EQ(count(), 4u) << "copies multiply too";
  w.step(150 * 4);
  EXPECT_LE(count(), size_t(multiply::kMaxLive));
  EXPECT_GE(count(), size_t(multiply::kMaxLive) / 2);
}

} // namespace
