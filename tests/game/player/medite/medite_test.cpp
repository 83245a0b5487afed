// The player's poses on the real rig with its overlay and camera: the healing meditation driven
// through the controller's main button, the taunt and the power release with its explosion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/content.h"
#include "content/player/poses.h"
#include "content/ui/overlay.h"
#include "engine/core/engine.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/core/attack/explosion.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "game/player/combat_control.h"
#include "game/player/medite.h"
#include "tests/support/fighter_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using hb::Vec2;

// A flat floor with the faction lists, the shared audio source, a camera and the player from
// the real rig with its overlay (which authors the poses).
struct PoseRig {
  // Order matters here: the data folder is set before anything else so stored values land in the
  // temporary folder. The Cam component is not added by hand, so the lookups have to follow
  // addPlayerControls.
  PoseRig() {
    w.engine.service<hb::Platform>().setDataFolder(dir.path());
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
    body = &w.fighter("player", {0, 0});
    hb::SceneObject& camera = w.engine.createObject("Main Camera");
    camera.setPosition(hb::Vec3{0, 3, -10});
    camera.addComponent<hb::Camera>();
    content::addPlayerControls(w.engine, &camera, body);
    cam = camera.getComponent<Cam>();
    cc = body->getComponent<combatControl>();
    medit = body->getComponent<Medite>();
    life = body->Char.get();
    w.step(40); // the controller's start, then standing still
  }
  // Holds the main button with the joystick idle.
  void meditate() {
    // The press is never released here. A test that wants the pose to end, or to press afresh, has
    // to call onRelease(2) itself.
    body->direction = {};
    cc->onPress(2);
  }
  // Every piece the poses take from the body is back.
  void expectBodyGivenBack() const {
    // Shared by the meditation and the taunt. The body scripts and the leg joints held by Medite
    // are left out; the release test checks those itself.
    EXPECT_FALSE(body->Combat);
    EXPECT_TRUE(body->control);
    EXPECT_TRUE(body->controlBras);
    EXPECT_TRUE(body->controlBras2);
    EXPECT_TRUE(body->jambe_1->enabled());
    EXPECT_TRUE(body->jambe_2->enabled());
    EXPECT_TRUE(body->mainH_1->useLimits());
    EXPECT_TRUE(body->mainH_2->useLimits());
  }

  // Declared before the world, so it is destroyed after it: members go in reverse order, and the
  // folder object outlives the engine pointed at it. The raw pointers below own nothing.
  hbtest::TempDir dir;
  hbtest::FighterWorld w;
  PlayerDirection* body = nullptr;
  Cam* cam = nullptr;
  combatControl* cc = nullptr;
  Medite* medit = nullptr;
  UnitLife* life = nullptr;
};

// The rig is a plain struct rather than part of the gtest class, so a table test can also build a
// new one for each case.
class Poses : public ::testing::Test, public PoseRig {};

TEST_F(Poses, TheOverlayAuthorsTheMeditationAndAddsTheOtherPosesSwitchedOff) {
  ASSERT_NE(medit, nullptr);
  EXPECT_EQ(medit->cam.get(), cam);
  ASSERT_NE(medit->Explosion.get(), nullptr);
  EXPECT_FALSE(medit->Explosion->activeSelf());
  // One joint from each leg stands for the wiring: the upper right-hand entry of leg 1 and the
  // foot of leg 2.
  EXPECT_EQ(medit->jambeH_1.get(), body->jambe_1R->object().getComponent<hb::HingeJoint>());
  EXPECT_EQ(medit->piedH_2.get(), body->Pied2->object().getComponent<hb::HingeJoint>());
  auto* taunt = body->getComponent<provok1>();
  auto* release = body->getComponent<PowerUnleasehed>();
  ASSERT_NE(taunt, nullptr);
  ASSERT_NE(release, nullptr);
  EXPECT_FALSE(taunt->enabled());
  EXPECT_FALSE(release->enabled());
  ASSERT_NE(release->DataPunch, nullptr);
  // The blast appears at PrepTime and the use ends at AttackTime, so the order must be strict for
  // the blast to have any steps to run.
  EXPECT_LT(release->DataPunch->PrepTime, release->DataPunch->AttackTime);
  ASSERT_NE(release->expData.get(), nullptr);
  // A second call adds nothing.
  content::addPlayerPoses(w.engine, *body, cam);
  // A duplicate pose would drive the same limbs twice, so the count must stay at one.
  EXPECT_EQ(body->object().getComponents<provok1>().size(), 1u);
  EXPECT_EQ(body->object().getComponents<PowerUnleasehed>().size(), 1u);
}

// Healing needs health more than 0.5 below the maximum and some stamina; the pose, the hover
// and the camera's aim run in every case.
TEST_F(Poses, MeditationHealsOnlyWhatIsMissingWhileStaminaLasts) {
  // missing is taken off MAXHPt, the upper limit. MaxHp, despite its name, is the current health.
  struct Case {
    const char* name;
    float missing, stam;
    bool heals;
  };
  const Case cases[] = {
      {"hurt, stamina", 20, 0.5f, true},
      {"within 0.5 of full", 0.4f, 0.5f, false},
      {"no stamina", 20, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case, apart from the fixture's own, so health, stamina and pose cannot
    // leak from one row to the next.
    PoseRig r;
    r.life->MaxHp = r.life->MAXHPt - c.missing;
    r.cc->stam = c.stam;
    r.meditate();
    ASSERT_TRUE(r.medit->enabled());
    // Read after the press but before the first step, so the difference covers exactly the ten
    // steps that follow.
    const float hp = r.life->MaxHp;
    const int steps = 10;
    r.w.step(steps);
    // Resistance divides the healing. The ten-step prediction holds only while the gap of 20 stays
    // above 0.5 and the stamina of 0.5 is not used up; larger constants would need a larger
    // margin.
    const float perStep = Medite::kHealPerStep / r.life->DamageRes;
    EXPECT_NEAR(r.life->MaxHp - hp, c.heals ? steps * perStep : 0, 1e-3);
    EXPECT_NEAR(c.stam - r.cc->stam, c.heals ? steps * Medite::kStaminaPerStep : 0, 1e-5);
    // The glow object follows the healing, not the pose: it stays off in the two rows that heal
    // nothing, although the player meditates there too.
    EXPECT_EQ(r.medit->Explosion->activeSelf(), c.heals);
    if (c.heals) {
      EXPECT_LT((r.medit->Explosion->position2() - r.body->rb->position()).magnitude(), 0.5f);
    }
    EXPECT_TRUE(r.medit->meditate);
    EXPECT_TRUE(r.body->Combat);
    EXPECT_FALSE(r.body->control);
    EXPECT_FALSE(r.body->jambe_1->enabled());
    EXPECT_FALSE(r.body->corpsScript1->enabled());
    EXPECT_FALSE(r.body->mainH_1->useLimits());
    EXPECT_FALSE(r.medit->jambeH_1->useLimits());
    EXPECT_EQ(r.body->stunBras, 50);
    EXPECT_EQ(r.cam->Ratio, Medite::kAimRatio);
    EXPECT_EQ(r.cam->baseZoom, Medite::kZoom);
    // Sitting upright, clear of the ground.
    EXPECT_LT(std::fabs(hb::wrapAngle(r.body->rb->rotation())), 10);
    // It hovers: held clear of the ground at a steady height, neither rising nor sinking.
    r.w.step(30);
    // The 30 steps above let the lift settle; the height is then compared over 60 more, so a slow
    // drift shows up as well as a fall.
    const float height = r.body->rb->position().y;
    r.w.step(60);
    EXPECT_NEAR(r.body->rb->position().y, height, 0.1f);
    EXPECT_GT(std::min(r.body->Pied1->position().y, r.body->Pied2->position().y), 0.3f);
    EXPECT_LT(std::fabs(hb::wrapAngle(r.body->rb->rotation())), 10);
  }
}

TEST_F(Poses, HealingStopsAtTheMaximum) {
  // Only 1 below the top, so healing is due at first and has to cover at least 0.5 within the 20
  // steps.
  life->MaxHp = life->MAXHPt - 1;
  cc->stam = 1;
  meditate();
  w.step(20);
  // Healing stops once within 0.5 of the top; never above it.
  EXPECT_LE(life->MaxHp, life->MAXHPt);
  EXPECT_GE(life->MaxHp, life->MAXHPt - 0.5f);
  // The button is still held. Exact equality shows that stamina is no longer spent once there is
  // nothing to heal.
  const float stam = cc->stam;
  w.step(5);
  EXPECT_EQ(cc->stam, stam);
}

TEST_F(Poses, ReleasingTheButtonEndsInTheThirdStepAndGivesTheBodyBack) {
  meditate();
  w.step(6);
  cc->onRelease(2);
  w.step(2);
  EXPECT_TRUE(medit->enabled()); // the two tail steps
  EXPECT_TRUE(body->Combat);
  w.step(1);
  EXPECT_FALSE(medit->enabled());
  expectBodyGivenBack();
  EXPECT_TRUE(body->corpsScript1->enabled());
  EXPECT_TRUE(body->corpsScript2->enabled());
  EXPECT_TRUE(medit->jambeH_1->useLimits());
  EXPECT_TRUE(medit->piedH_2->useLimits());
  EXPECT_EQ(body->TO_REMOVE, -8);
  EXPECT_EQ(cam->Ratio, 0);
  EXPECT_EQ(cam->baseZoom, Medite::kRestZoom);
  EXPECT_EQ(medit->time, 0);
  // A time of 0 and a numTime of 2 are the idle values; the stun and taunt tests expect the same
  // ones.
  EXPECT_EQ(medit->numTime, 2);
  // The body stands up again on its own.
  w.step(150);
  EXPECT_TRUE(hbtest::FighterWorld::pose(*body).standing(35));
}

TEST_F(Poses, AStunEndsTheMeditationAtOnceAndTheNextOneStartsAfresh) {
  life->MaxHp = life->MAXHPt - 30;
  cc->stam = 0.5f;
  meditate();
  w.step(5);
  // Unlike a button release, a stun gets no tail steps: one step later everything is already
  // reset.
  life->StunActivate(2);
  w.step(1);
  EXPECT_FALSE(medit->enabled());
  EXPECT_EQ(medit->time, 0);
  EXPECT_EQ(medit->numTime, 2);
  EXPECT_FALSE(body->Combat);
  EXPECT_EQ(cam->Ratio, 0);
  w.step(150); // the stun wears off
  ASSERT_FALSE(life->stun);
  // The button still counts as held from the first meditation, so it is let go before the new
  // press.
  cc->onRelease(2);
  meditate();
  w.step(1);
  EXPECT_TRUE(medit->enabled());
  EXPECT_TRUE(medit->meditate);
  // The counter restarts: 1 after one step, not 6 carried on from the five steps before the stun.
  EXPECT_EQ(medit->time, 1);
  EXPECT_TRUE(body->Combat);
}

TEST_F(Poses, TheTauntHoldsThreeCyclesWavingFromStepTwenty) {
  auto& taunt = *body->getComponent<provok1>();
  for (float facing : {1.0f, -1.0f}) {
    SCOPED_TRACE(facing);
    // A weak tilt of 0.2 is enough: dir takes only the sign, so -0.2 gives -1.
    body->direction = {0.2f * facing, 0};
    taunt.setEnabled(true);
    int steps = 0;
    float handAt19 = 0, handAt30 = 0;
    // The cap turns a taunt that never ends into a failed step count instead of a hang.
    while (taunt.enabled() && steps < 200) {
      w.step(1);
      ++steps;
      if (steps == 1) {
        EXPECT_EQ(taunt.dir, facing);
        EXPECT_TRUE(body->Combat);
        EXPECT_FALSE(body->jambe_1->enabled());
      }
      // Step 19 is the last before the wave and step 30 is well into it. Only a shrinking angle
      // error is required, since the hand is moved by physics and need not arrive.
      if (steps == 19) handAt19 = body->main_1->rotation();
      if (steps == 30) handAt30 = body->main_1->rotation();
    }
    EXPECT_EQ(steps, 118);
    // The wave: the hand turns toward main1rot + 50 (facing right) or + 130 (facing left).
    const float target = taunt.main1rot + (facing > 0 ? 50.0f : 130.0f);
    EXPECT_LT(std::fabs(hb::wrapAngle(handAt30 - target)),
              std::fabs(hb::wrapAngle(handAt19 - target)));
    expectBodyGivenBack();
    EXPECT_EQ(taunt.numTime, 2);
    EXPECT_EQ(taunt.time, 0);
    body->direction = {};
    // Idle time for the body to recover, so the second facing does not start from the first one's
    // pose.
    w.step(100);
  }
  // A stun ends it at once.
  taunt.setEnabled(true);
  w.step(10);
  life->StunActivate(2);
  w.step(1);
  EXPECT_FALSE(taunt.enabled());
  EXPECT_FALSE(body->Combat);
}

TEST_F(Poses, PowerReleaseHealsHalfTheMissingHealthThenBlastsTheEnemiesAround) {
  PlayerDirection& enemy = w.fighter("enemy", {2, 0});
  w.step(20);
  auto& release = *body->getComponent<PowerUnleasehed>();
  const Punch& rec = *release.DataPunch;
  life->MaxHp = life->MAXHPt / 2;
  const float enemyHp = enemy.Char->MaxHp;
  release.setEnabled(true);
  w.step(1);
  // Half the missing health comes back: with a maximum of 100, 50 becomes 50 + 50 / 2 = 75.
  EXPECT_FLOAT_EQ(life->MaxHp, life->MAXHPt * 0.75f); // at set-up, before any blast
  EXPECT_TRUE(body->Combat);
  EXPECT_FALSE(body->controlBras);
  EXPECT_FALSE(body->mainH_1->useLimits());
  // Masking compares just the position bits, so a rotation freeze would not matter here; after the
  // end the whole value must be none.
  EXPECT_EQ(body->tete->constraints() & hb::kFreezePosition, unsigned(hb::kFreezePosition));
  EXPECT_FALSE(release.Explosion->activeSelf());

  // One step has already run. With a PrepTime of 20, 1 + 18 reaches step 19, the last without a
  // blast, and the next single step is 20.
  w.step(rec.PrepTime - 2);
  EXPECT_FALSE(release.Explosion->activeSelf());
  w.step(1); // PrepTime
  ASSERT_TRUE(release.Explosion->activeSelf());
  EXPECT_EQ(release.expData->MaxSize, rec.DashForce);
  // On its first step the blast is still under a tenth of its full size, which is DashForce.
  EXPECT_LT(release.expData->Size, 0.1f * rec.DashForce);
  EXPECT_LT((release.Explosion->position2() - body->rb->position()).magnitude(), 0.5f);
  EXPECT_EQ(body->tete->constraints() & hb::kFreezePosition, unsigned(hb::kFreezePosition));

  w.step(rec.AttackTime - rec.PrepTime);
  EXPECT_FALSE(release.enabled());
  EXPECT_EQ(release.time, 0);
  EXPECT_EQ(body->tete->constraints(), unsigned(hb::kFreezeNone));
  EXPECT_EQ(body->main_1->velocity(), Vec2{});
  EXPECT_FALSE(body->Combat);
  EXPECT_TRUE(body->controlBras);
  EXPECT_TRUE(body->mainH_1->useLimits());
  EXPECT_LT(enemy.Char->MaxHp, enemyHp);              // caught in the blast
  EXPECT_FLOAT_EQ(life->MaxHp, life->MAXHPt * 0.75f); // the player's own blast spares them
}

TEST_F(Poses, AnInterruptedReleaseGivesTheBodyBack) {
  auto& release = *body->getComponent<PowerUnleasehed>();
  release.setEnabled(true);
  w.step(3);
  // Called directly with no step afterwards, so the whole clean-up has to happen inside the call.
  release.StunInCombat();
  EXPECT_FALSE(release.enabled());
  EXPECT_EQ(release.time, 0);
  EXPECT_EQ(body->tete->constraints(), unsigned(hb::kFreezeNone));
  EXPECT_FALSE(body->Combat);
  EXPECT_TRUE(body->controlBras);
  EXPECT_TRUE(body->mainH_1->useLimits());
}

TEST_F(Poses, ACorpseIsNotHealedByARelease) {
  auto& release = *body->getComponent<PowerUnleasehed>();
  life->ApplyDamage(10000);
  ASSERT_TRUE(life->InstantDeath);
  const float hp = life->MaxHp;
  // Enabling the pose directly bypasses the controller, so the check for death has to hold in the
  // release's own set-up, where a living player would gain half the missing health.
  release.setEnabled(true);
  w.step(1);
  EXPECT_EQ(life->MaxHp, hp);
}

} // namespace
