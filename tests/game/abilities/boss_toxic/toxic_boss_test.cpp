// The toxic boss on a real rig: the shot count by health (2, 3, 4, and 1 for no health), one
// shot per AttackTime with the mouth open until the end, a busy pool delaying the next shot,
// the stun that closes the mouth; the summons from the budget (none with a budget of one) and
// their side, a stun not stopping them; the eyes still for the first second.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "content/bosses/toxic_boss.h"
#include "content/enemies/toxic.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "game/abilities/boss/toxic_boss.h"
#include "game/abilities/enemy/toxic.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/game_manage.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

TEST(ToxicShotCount, FollowsTheHealthLeft) {
  struct Case {
    float hp;
    int shots;
  };
  for (Case c : {Case{100, 2}, Case{80, 2}, Case{66.6f, 3}, Case{60, 3}, Case{50, 4}, Case{10, 4},
                 Case{1e-30f, 4}, Case{0, 1}, Case{-5, 1}, Case{250, 1}, Case{NAN, 1}})
    EXPECT_EQ(toxicShotCount(100, c.hp), c.shots) << c.hp;
}

class ToxicBoss : public ::testing::Test {
protected:
  ToxicBoss() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
  }
  hb::SceneObject& boss() { return w.stoppedKind(content::ToxicBossTemplate, {0, 0}); }
  int shotsOut(const ToxicProjBoss& s) {
    int n = 0;
    for (auto& r : s.Shots) n += r && r->object().activeSelf();
    return n;
  }
  hbtest::FighterWorld w{41};
};

TEST_F(ToxicBoss, SpitsOneShotPerIntervalWithTheMouthOpen) {
  hb::SceneObject& o = boss();
  auto& spit = *o.getComponent<ToxicProjBoss>();
  auto& face = *o.getComponent<ToxicBossManag>();
  w.step(10);
  const Punch& r = *spit.DataPunch;
  UnitLife& life = *face.unit;
  life.MaxHp = life.MAXHPt * 0.5f; // four shots
  spit.playMove->direction = {1, 0};
  spit.setEnabled(true);
  w.step(1);
  EXPECT_EQ(spit.numShot, 4);
  EXPECT_EQ(face.mouth->positions(), face.open);
  w.step(r.AttackTime - 1);
  EXPECT_EQ(shotsOut(spit), 1);
  w.step(r.AttackTime * 3);
  EXPECT_EQ(shotsOut(spit), 4);
  EXPECT_TRUE(spit.Shot);
  EXPECT_EQ(w.stepWhileEnabled(spit) + 1, r.RecoveryTime - 1);
  EXPECT_EQ(face.mouth->positions(), face.closed);
  EXPECT_FALSE(spit.playMove->control);
}

TEST_F(ToxicBoss, BusyPoolDelaysTheNextShotAndAStunClosesTheMouth) {
  hb::SceneObject& o = boss();
  auto& spit = *o.getComponent<ToxicProjBoss>();
  auto& face = *o.getComponent<ToxicBossManag>();
  w.step(10);
  const Punch& r = *spit.DataPunch;
  spit.playMove->direction = {1, 0};
  spit.setEnabled(true);
  w.step(1);
  // Every shot out and held far away: the interval passes with nothing fired.
  float y = 60;
  for (auto& s : spit.Shots) {
    s->setPosition({0, y += 2});
    s->object().setActive(true);
  }
  const int before = spit.numShot;
  w.step(r.AttackTime);
  EXPECT_EQ(spit.numShot, before);
  EXPECT_TRUE(spit.enabled());
  spit.playMove->Char->StunActivate(2);
  w.step(1);
  EXPECT_FALSE(spit.enabled());
  EXPECT_EQ(face.mouth->positions(), face.closed);
}

TEST_F(ToxicBoss, SummonsFromTheBudgetThroughAStun) {
  struct Case {
    int budget;
    int summoned;
  };
  for (Case c : {Case{1, 0}, Case{3, 2}}) {
    SCOPED_TRACE(c.budget);
    hb::SceneObject& o = boss();
    auto& call = *o.getComponent<ToxicNewBoss>();
    w.step(10);
    call.numShot = c.budget;
    const size_t before = w.engine.findAll<toxicShot>().size();
    for (int use = 0; use < c.budget; ++use) {
      call.playMove->direction = {1, 0};
      call.setEnabled(true);
      w.step(2);
      call.playMove->Char->StunActivate(1);
      w.stepWhileEnabled(call);
      call.playMove->Char->RemoveStun();
    }
    EXPECT_EQ(w.engine.findAll<toxicShot>().size() - before, size_t(c.summoned));
    EXPECT_EQ(call.numShot, 0);
    w.engine.destroy(&o);
    w.step(1);
  }
}

// The summon takes its caller's side before it wakes: it joins that side's list and layer.
TEST_F(ToxicBoss, ASummonJoinsItsCallersSide) {
  for (bool ally : {false, true}) {
    SCOPED_TRACE(ally ? "allied caller" : "enemy caller");
    hb::SceneObject& o = boss();
    auto& call = *o.getComponent<ToxicNewBoss>();
    w.step(10);
    call.playMove->Char->Ally = ally;
    call.numShot = 2;
    std::vector<toxicShot*> before = w.engine.findAll<toxicShot>();
    call.playMove->direction = {1, 0};
    call.setEnabled(true);
    w.stepWhileEnabled(call);
    const GameManage& gm = *w.engine.findFirst<GameManage>();
    int seen = 0;
    for (toxicShot* t : w.engine.findAll<toxicShot>()) {
      if (std::find(before.begin(), before.end(), t) != before.end()) continue;
      ++seen;
      const PlayerDirection& pd = *t->playMove;
      EXPECT_EQ(pd.Char->Ally, ally);
      EXPECT_TRUE(gm.contains(pd.rb->object(), ally));
      EXPECT_FALSE(gm.contains(pd.rb->object(), !ally));
      EXPECT_EQ(pd.rb->object().layer(), ally ? PlayerSideLayer : EnemySideLayer);
    }
    EXPECT_EQ(seen, 1);
    w.engine.destroy(&o);
    w.step(1);
  }
}

TEST_F(ToxicBoss, EyesWaitOneSecondThenFollowTheSteering) {
  hb::SceneObject& o = boss();
  auto& face = *o.getComponent<ToxicBossManag>();
  PlayerDirection& pd = *face.behavior->playDir;
  pd.direction = {1, 0};
  w.step(40);
  EXPECT_FALSE(face.init);
  EXPECT_NEAR(face.eye[0]->localRotation(), 0, 1e-3f) << "still on the head";
  w.step(20);
  EXPECT_TRUE(face.init);
  pd.direction = {1, 0};
  w.step(1);
  // Set in world space; the head has moved a little since.
  EXPECT_NEAR(face.eye[0]->rotation(), 90, 8);
}

} // namespace
