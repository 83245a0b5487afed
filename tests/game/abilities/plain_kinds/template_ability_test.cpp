// The bare ability on a real rig: the hit box window from HitboxTime to AttackTime on its
// authored layer, a miss ending at AttackTime with the arms given back and nothing played, a
// contact resolving on the next step, a window that never opens, and the abort on a stun.
#include <gtest/gtest.h>

#include "content/enemies/bare.h"
#include "engine/audio/audio_service.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/enemy/exemple_abiltiy.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

class Bare : public ::testing::Test {
protected:
  Bare() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
  }
  // A bare striker whose controller is stopped, so only the test starts the ability.
  exempleAbiltiy& striker(Vec2 at) {
    return *w.stoppedKind("fighter_bare", at).getComponent<exempleAbiltiy>();
  }
  // A record copy with the given window.
  static PunchPtr window(const exempleAbiltiy& a, int hitbox, int attack, int recovery) {
    auto p = std::make_shared<Punch>(*a.DataPunch);
    p->HitboxTime = hitbox;
    p->AttackTime = attack;
    p->RecoveryTime = recovery;
    return p;
  }
  hbtest::FighterWorld w{5};
};

TEST_F(Bare, KindCarriesOnlyTheBareAbilityWithItsBox) {
  exempleAbiltiy& a = striker({0, 0});
  auto* ai = a.object().getComponent<ennemyManag>();
  ASSERT_NE(ai, nullptr);
  ASSERT_EQ(ai->abilities.size(), 1u);
  EXPECT_EQ(ai->abilities[0].get(), &a);
  ASSERT_NE(a.DataPunch, nullptr);
  ASSERT_TRUE(a.hitbox);
  EXPECT_FALSE(a.hitbox->activeSelf());
  EXPECT_FALSE(a.enabled());
}

TEST_F(Bare, MissOpensTheWindowEndsAtAttackTimeAndPlaysNothing) {
  exempleAbiltiy& a = striker({0, 0});
  w.step(10);
  PlayerDirection& pd = *a.playMove;
  const Punch& r = *a.DataPunch;
  const int layer = a.hitbox->layer();
  const bool limits = pd.mainH_1->useLimits();
  auto& audio = w.engine.service<hb::AudioService>();
  audio.clearPlays();

  int firstOn = -1, lastOn = -1, ended = -1;
  auto& probe = w.probe([&] {
    if (a.hitbox->activeSelf()) {
      if (firstOn < 0) firstOn = a.time;
      lastOn = a.time;
    }
  });
  pd.direction = {1, 0};
  a.setEnabled(true);
  for (int i = 1; i <= 100 && ended < 0; ++i) {
    w.step(1);
    if (i == 1) {
      EXPECT_TRUE(pd.Combat);
      EXPECT_FALSE(pd.controlBras);
      EXPECT_FALSE(pd.controlBras2);
    }
    if (!a.enabled()) ended = i;
  }
  probe.fn = {};
  EXPECT_EQ(ended, r.AttackTime);
  // Seen by the probe from the step after it opens (the probe runs before the ability).
  EXPECT_EQ(firstOn, r.HitboxTime);
  EXPECT_EQ(lastOn, r.AttackTime - 1);
  EXPECT_FALSE(a.hitbox->activeSelf());
  EXPECT_EQ(a.hitbox->layer(), layer) << "the box keeps its authored layer";
  EXPECT_EQ(pd.mainH_1->useLimits(), limits) << "no joint limit is touched";
  EXPECT_FALSE(pd.Combat);
  EXPECT_TRUE(pd.controlBras);
  EXPECT_TRUE(pd.controlBras2);
  EXPECT_EQ(a.time, 0);
  EXPECT_TRUE(audio.plays().empty());
}

TEST_F(Bare, ContactResolvesNextStepAndRecovers) {
  exempleAbiltiy& a = striker({0, 0});
  PlayerDirection& v = w.fighter("player", {3, 0});
  w.step(10);
  // Ground control as the ending step leaves it (a foot landing in that step's world step may
  // give it back at once).
  bool wasOn = false, controlAtEnd = true;
  w.probe([&] {
    if (wasOn && !a.enabled()) controlAtEnd = a.playMove->control;
    wasOn = a.enabled();
  });
  struct Case {
    int recovery;
    int endsAfter; // steps after the resolution step, counting it
  };
  for (Case c : {Case{10, 9}, Case{2, 1}}) {
    SCOPED_TRACE(c.recovery);
    a.DataPunch = window(a, 6, 22, c.recovery);
    const float hp = v.Char->MaxHp;
    a.playMove->direction = {1, 0};
    a.setEnabled(true);
    w.step(2); // before the window opens
    a.contactEnnemy(v.Char.get(), v.rb.get());
    w.step(1);
    EXPECT_FLOAT_EQ(v.Char->MaxHp, hp - a.DataPunch->Damage);
    EXPECT_TRUE(v.Char->stun);
    EXPECT_FALSE(a.hitbox->activeSelf());
    int steps = 1;
    while (a.enabled() && steps < 50) w.step(1), ++steps;
    EXPECT_EQ(steps, c.endsAfter);
    EXPECT_FALSE(controlAtEnd);
    v.Char->RemoveStun();
    w.step(5);
  }
}

TEST_F(Bare, WindowAtOrAfterAttackTimeNeverOpens) {
  exempleAbiltiy& a = striker({0, 0});
  w.step(10);
  a.DataPunch = window(a, 22, 22, 10);
  bool opened = false;
  w.probe([&] { opened = opened || a.hitbox->activeSelf(); });
  a.playMove->direction = {1, 0};
  a.setEnabled(true);
  int i = 0;
  while (a.enabled() && i < 100) w.step(1), ++i;
  EXPECT_EQ(i, 22);
  EXPECT_FALSE(opened);
}

TEST_F(Bare, StunAbortsAndGivesTheBodyBack) {
  exempleAbiltiy& a = striker({0, 0});
  w.step(10);
  PlayerDirection& pd = *a.playMove;
  pd.direction = {1, 0};
  a.setEnabled(true);
  w.step(a.DataPunch->HitboxTime + 2);
  ASSERT_TRUE(a.hitbox->activeSelf());
  pd.Char->StunActivate(2);
  w.step(1);
  EXPECT_FALSE(a.enabled());
  EXPECT_FALSE(a.hitbox->activeSelf());
  EXPECT_FALSE(pd.Combat);
  EXPECT_TRUE(pd.controlBras && pd.controlBras2);
  EXPECT_EQ(a.time, 0);
  EXPECT_EQ(a.timeRecovery, 0);
}

} // namespace
