// The acrobat's blink and roll on real rigs: the body hidden in depth from HitboxTime to
// AttackTime and flung meanwhile, a contact bringing the reappearance forward, a stun not
// interrupting it; the roll hitting a touched body on the next step, ignoring objects and
// ground, pushing the head by the sign of the aim, and the control flag after a miss or a hit.
#include <gtest/gtest.h>

#include "content/enemies/acrobat.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/enemy/blink.h"
#include "game/abilities/enemy/roulade.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

class Acrobat : public ::testing::Test {
protected:
  Acrobat() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
  }
  hb::SceneObject& acrobat(Vec2 at) { return w.stoppedKind("fighter_acrobat", at); }
  static PunchPtr with(const AbilityBase& a, int hitbox, int attack) {
    auto p = std::make_shared<Punch>(*a.DataPunch);
    p->HitboxTime = hitbox;
    p->AttackTime = attack;
    return p;
  }
  hbtest::FighterWorld w{9};
};

TEST_F(Acrobat, BlinkHidesTheBodyFlingsItAndShowsItAgain) {
  hb::SceneObject& o = acrobat({0, 0});
  auto& b = *o.getComponent<blink>();
  w.step(10);
  const Punch& r = *b.DataPunch;
  PlayerDirection& pd = *b.playMove;
  const float x0 = pd.rb->position().x;
  int hiddenFrom = -1, hiddenTo = -1;
  w.probe([&] {
    if (o.position().z < -1) {
      if (hiddenFrom < 0) hiddenFrom = b.time;
      hiddenTo = b.time;
    }
  });
  pd.direction = {1, 0.3f};
  b.setEnabled(true);
  EXPECT_EQ(w.stepWhileEnabled(b), r.AttackTime);
  EXPECT_EQ(hiddenFrom, r.HitboxTime);
  EXPECT_EQ(hiddenTo, r.AttackTime - 1);
  EXPECT_NEAR(o.position().z, 0, 1e-6f);
  EXPECT_FALSE(pd.Combat);
  EXPECT_TRUE(pd.controlBras && pd.controlBras2);
  ASSERT_TRUE(b.fumer);
  EXPECT_EQ(b.fumer->parent(), nullptr) << "the smoke stays where it is put";
  EXPECT_NE(pd.rb->position().x, x0);
}

TEST_F(Acrobat, BlinkEndsEarlyOnContactAndIgnoresStuns) {
  hb::SceneObject& o = acrobat({0, 0});
  auto& b = *o.getComponent<blink>();
  PlayerDirection& v = w.fighter("player", {4, 0});
  w.step(10);
  PlayerDirection& pd = *b.playMove;
  const float hp = v.Char->MaxHp;

  // A contact before the blink: it ends in the next step, never hidden, nobody hurt.
  pd.direction = {1, 0};
  b.setEnabled(true);
  w.step(3);
  b.contactEnnemy(v.Char.get(), v.rb.get());
  w.step(1);
  EXPECT_FALSE(b.enabled());
  EXPECT_FALSE(b.fumer->activeSelf());
  EXPECT_EQ(v.Char->MaxHp, hp);
  EXPECT_FALSE(v.Char->stun);

  // A stunned acrobat still completes its blink.
  w.step(5);
  b.setEnabled(true);
  w.step(2);
  pd.Char->StunActivate(3);
  EXPECT_EQ(w.stepWhileEnabled(b) + 2, b.DataPunch->AttackTime);

  // Hidden and shown again in the same step when both times meet.
  b.DataPunch = with(b, 12, 12);
  bool everHidden = false;
  w.probe([&] { everHidden = everHidden || o.position().z < -1; });
  b.setEnabled(true);
  EXPECT_EQ(w.stepWhileEnabled(b), 12);
  EXPECT_FALSE(everHidden);
  EXPECT_TRUE(b.fumer->activeSelf()) << "the puff still goes off";
}

TEST_F(Acrobat, RollHitsATouchedBodyNextStepAndRecovers) {
  hb::SceneObject& o = acrobat({0, 0});
  auto& r = *o.getComponent<roulade>();
  PlayerDirection& v = w.fighter("player", {3, 0});
  w.step(10);
  PlayerDirection& pd = *r.playMove;
  const float hp = v.Char->MaxHp;
  pd.control = true;
  pd.direction = {1, 0};
  r.setEnabled(true);
  w.step(2);
  EXPECT_FALSE(pd.jambe_1->enabled()) << "body scripts off while rolling";
  // Objects and ground do not end the roll.
  r.contactObject(nullptr);
  r.contactSol({0, 0}, nullptr);
  w.step(3);
  EXPECT_TRUE(r.enabled());
  r.contactEnnemy(v.Char.get(), v.rb.get());
  w.step(1);
  EXPECT_FLOAT_EQ(v.Char->MaxHp, hp - r.DataPunch->Damage);
  EXPECT_TRUE(v.Char->stun);
  EXPECT_GT(r.timeRecovery, 0);
  for (auto& h : r.hitbox) EXPECT_FALSE(h->activeSelf());
  for (auto& p : r.particle) EXPECT_FALSE(p->activeSelf());
  // The resolution step counts the first recovery step: RecoveryTime - 1 steps with it.
  EXPECT_EQ(w.stepWhileEnabled(r) + 2, r.DataPunch->RecoveryTime);
  EXPECT_FALSE(pd.control) << "a hit's recovery releases control";
  EXPECT_TRUE(pd.jambe_1->enabled());
  EXPECT_FALSE(pd.Combat);
}

TEST_F(Acrobat, RollMissKeepsControlAndTheHeadIsPushedByTheAimSign) {
  struct Case {
    Vec2 aim;
    float headSign;
  };
  for (Case c : {Case{{1, 0}, 1}, Case{{-1, 0}, -1}, Case{{0, 1}, -1}}) {
    SCOPED_TRACE(c.aim.x);
    hb::SceneObject& o = acrobat({0, 0});
    auto& r = *o.getComponent<roulade>();
    w.step(10);
    PlayerDirection& pd = *r.playMove;
    pd.control = true;
    pd.direction = c.aim;
    const float hx = pd.tete->position().x;
    r.setEnabled(true);
    w.step(r.DataPunch->PrepTime + 12);
    EXPECT_GT((pd.tete->position().x - hx) * c.headSign, 0.3f);
    w.stepWhileEnabled(r);
    EXPECT_TRUE(pd.control) << "a miss leaves control as it was";
    EXPECT_TRUE(pd.corpsScript1->enabled());
    w.engine.destroy(&o);
    w.step(1);
  }
}

TEST_F(Acrobat, StunAbortsTheRollAndGivesTheBodyBack) {
  hb::SceneObject& o = acrobat({0, 0});
  auto& r = *o.getComponent<roulade>();
  w.step(10);
  PlayerDirection& pd = *r.playMove;
  pd.direction = {1, 0};
  r.setEnabled(true);
  w.step(r.DataPunch->HitboxTime + 2);
  ASSERT_TRUE(r.hitbox[0]->activeSelf());
  pd.Char->StunActivate(2);
  w.step(1);
  EXPECT_FALSE(r.enabled());
  for (auto& h : r.hitbox) EXPECT_FALSE(h->activeSelf());
  EXPECT_TRUE(pd.jambe_1->enabled());
  EXPECT_TRUE(pd.jambe_2->enabled());
  EXPECT_TRUE(pd.corpsScript2->enabled());
  EXPECT_FALSE(pd.Combat);
}

} // namespace
