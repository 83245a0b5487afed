// The built-in head-butt on a real rig: its fixed 50-step timeline, the touches its head relay
// accepts, the end-step hit, and the head's layer after a death or a change of side mid-move.
#include <cmath>
#include <optional>

#include "game/core/body/equilibre.h"
#include "tests/game/core/kicks/kicks_fixture.h"

namespace {

using hb::Vec2;
using kickstest::expectNear;
using kickstest::KickWorld;

class HeadButt : public KickWorld {};

TEST_F(HeadButt, RunsFiftyStepsSwellingTheHeadAndGivingEverythingBack) {
  hb::SceneObject& head = owner->tete->object();
  const float swell14 = std::pow(Head_hit::kSwell, 14.0f);
  int mismatches = 0;
  std::optional<float> scaleAt14;
  begin(*headButt, {1, 0}, [&](int s) {
    if (!headButt->enabled()) return; // the end step is checked after the run
    const bool windUp = s <= 14;
    if (head.layer() != PlayerSideHitboxLayer) ++mismatches;
    if (owner->rb->freezeRotation() != windUp) ++mismatches;
    if (owner->corpsScript1->enabled()) ++mismatches;
    if (owner->corpsScript2->enabled() == !windUp) ++mismatches;
    if (!owner->Combat || owner->controlBras) ++mismatches;
    if (windUp) {
      // What the wind-up wrote this step: the torso drawn back, the feet pushed forward.
      expectNear(owner->rb->velocity(), {-headButt->interM, 0});
      expectNear(owner->Pied1->velocity(), {headButt->interM, 0});
      expectNear(owner->Pied2->velocity(), {headButt->interM, 0});
    }
    if (s == 14) scaleAt14 = head.localScale().x;
  });
  EXPECT_EQ(runToEnd(*headButt), Head_hit::kEndStep);
  EXPECT_EQ(mismatches, 0);
  ASSERT_TRUE(scaleAt14);
  EXPECT_NEAR(*scaleAt14, swell14, 1e-4f); // about 1.3195
  EXPECT_FLOAT_EQ(head.localScale().x, 1);
  EXPECT_FLOAT_EQ(head.localScale().y, 1);
  EXPECT_EQ(head.layer(), PlayerSideLayer);
  EXPECT_TRUE(owner->corpsScript1->enabled());
  EXPECT_TRUE(owner->corpsScript2->enabled());
  EXPECT_FALSE(owner->rb->freezeRotation());
  EXPECT_FALSE(owner->Combat);
  EXPECT_TRUE(owner->controlBras);
  EXPECT_EQ(headButt->time, 0);
  EXPECT_FALSE(victim->Char->stun);
}

// The victim's torso is put onto the owner's head during the world step of step `at`.
struct TouchCase {
  int at;
  int endsAt; // the step the head-butt ends in
  bool hit;
};

TEST_F(HeadButt, TheHeadRelayAcceptsTouchesFromStepFourToFortyEight) {
  const TouchCase cases[] = {{2, 50, false}, {3, 50, false}, {4, 5, true},   {14, 15, true},
                             {15, 16, true}, {30, 31, true}, {48, 49, true}, {49, 50, false}};
  for (const TouchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "touch at step " << c.at);
    victim->Char->MaxHp = 100;
    const float hp = victim->Char->MaxHp;
    begin(*headButt, {1, 0}, [&](int s) {
      if (s == c.at) victimTorsoAt(owner->tete->position());
      if (s == c.at + 1) victimTorsoAt({30, 3}); // out of the way again, no second touch
    });
    EXPECT_EQ(runToEnd(*headButt), c.endsAt);
    EXPECT_EQ(victim->Char->stun, c.hit);
    EXPECT_FLOAT_EQ(victim->Char->MaxHp, hp) << "the head-butt deals no damage";
    EXPECT_FALSE(headButt->hitthings);
    resetCase();
  }
}

TEST_F(HeadButt, AHitStunsAndThrowsTheVictimAndTheOwnerBack) {
  std::optional<Vec2> ownerTorso, ownerHip, centre, touched;
  Vec2 knockedAt;
  float checkTime = 0, powerCheck = 0;
  hb::RigidBody* knocked = nullptr;
  begin(*headButt, {1, 0}, [&](int s) {
    if (s == 20) {
      victimTorsoAt(owner->tete->position());
      owner->direction = {0, 0.5f}; // the live aim at the end differs from the set-up aim
    }
    if (!headButt->enabled() && !ownerTorso) {
      ownerTorso = owner->rb->velocity();
      ownerHip = owner->rb2->velocity();
      centre = victim->rb->velocity();
      knocked = headButt->knockBody.get();
      if (knocked) touched = knocked->velocity(), knockedAt = knocked->position();
      checkTime = cam->checkTime;
      powerCheck = cam->powerCheck;
    }
  });
  EXPECT_EQ(runToEnd(*headButt), 21);
  ASSERT_TRUE(ownerTorso);
  // 50 x live aim - 100 x set-up aim.
  expectNear(*ownerTorso, {-100, 25});
  expectNear(*ownerHip, {-100, 25});
  ASSERT_NE(knocked, nullptr);
  EXPECT_TRUE(knocked->object().isDescendantOf(victim->object()));
  expectNear(*touched, {50, 0});
  // The torso gets 100 x aim, unless it is the touched part (then the touched speed wins).
  expectNear(*centre, knocked == victim->rb.get() ? Vec2{50, 0} : Vec2{100, 0});
  EXPECT_TRUE(victim->Char->stun);
  EXPECT_FLOAT_EQ(checkTime, 7);
  EXPECT_FLOAT_EQ(powerCheck, 0.5f);
  int lit = 0;
  for (auto& p : pool->particleEffect)
    if (p->object().activeSelf()) {
      ++lit;
      EXPECT_EQ(p->startColor.r, victim->Char->col.r);
      expectNear(p->object().position2(), knockedAt);
    }
  EXPECT_EQ(lit, 1);
}

TEST_F(HeadButt, AWeaponOrAnObjectTouchedEndsItWithoutAHit) {
  hb::RigidBody& weapon = looseWeapon();
  hb::SceneObject& crate = w.engine.createObject("crate");
  crate.setTag(std::string(ObjectTag));
  crate.setPosition(hb::Vec2{-25, 2});
  auto& crateBody = crate.addComponent<hb::RigidBody>();
  crate.addComponent<hb::BoxCollider>(Vec2{0.5f, 0.5f});
  for (hb::RigidBody* thing : {&weapon, &crateBody}) {
    SCOPED_TRACE(thing->object().name());
    begin(*headButt, {1, 0}, [&](int s) {
      if (s == 25) put(*thing, owner->tete->position());
    });
    EXPECT_EQ(runToEnd(*headButt), 26);
    EXPECT_EQ(headButt->knockBody.get(), thing);
    EXPECT_EQ(headButt->hitArme, thing == &weapon);
    EXPECT_EQ(headButt->hittobj, thing == &crateBody);
    EXPECT_FALSE(victim->Char->stun);
    EXPECT_FALSE(owner->GrabArme) << "the head-butt picks nothing up";
    put(*thing, {-20, 10});
    headButt->hitArme = headButt->hittobj = false;
    w.step(40);
  }
}

TEST_F(HeadButt, TheHeadEndsOnTheBodysLayerAfterADeathOrAChangeOfSide) {
  struct Case {
    const char* what;
    std::function<void()> happen;
    int layer;
  };
  const Case cases[] = {
      {"joins the enemies", [&] { owner->Char->changeFaction(EnemySideLayer); }, EnemySideLayer},
      {"dies", [&] { owner->Char->ApplyDamage(1e6f); }, DeadBodyLayer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    begin(*headButt, {1, 0}, [&](int s) {
      if (s == 20) c.happen();
    });
    EXPECT_EQ(runToEnd(*headButt), Head_hit::kEndStep) << "no abort";
    EXPECT_EQ(owner->tete->object().layer(), c.layer);
    EXPECT_EQ(owner->main_1->object().layer(), c.layer);
  }
}

} // namespace
