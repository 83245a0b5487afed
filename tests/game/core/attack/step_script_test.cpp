// The common step script on a real rig: the steps at which the hit box, the sounds, the
// resolution and the end come, the hit's effects, the abort, and the jump-to-resolution
// contacts made by a real hit box.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/game/core/attack/attack_fixture.h"

namespace {

using attacktest::AttackWorld;
using attacktest::put;
using attacktest::Strike;
using hb::Vec2;

class StepScript : public AttackWorld {
protected:
  StepScript() {
    owner = &w.fighter("player", {0, 0});
    victim = &enemyAt({3, 0});
    w.step(5); // settle on the floor
  }
  PlayerDirection* owner = nullptr;
  PlayerDirection* victim = nullptr;
};

struct Timeline {
  std::optional<int> hitBoxOn, windUp, impact, resolved, ended;
  bool controlBefore = false, controlAfter = false; // in the end step, around the strike
};

// Runs one use of the strike. contactStep: the step (1 = set-up) in whose world step the hit
// box is put onto the victim's torso; 0 for a miss.
// `before` is a probe made before the strike: it runs ahead of it in every step.
Timeline runUse(hbtest::FighterWorld& w, Strike& s, PlayerDirection& victim, int contactStep,
                hbtest::StepProbe& before) {
  Timeline t;
  auto& audio = w.engine.service<hb::AudioService>();
  audio.clearPlays();
  const float hp = victim.Char->MaxHp;
  int n = 0;
  auto& probe = w.probe([&] {
    ++n;
    if (n == contactStep) put(*s.hitbox, victim.rb->position());
    // Read at once in the end step: a foot landing later in the step may take control again.
    if (!s.enabled() && !t.ended) t.controlAfter = s.playMove->control;
  });
  bool controlNow = false;
  before.fn = [&] { controlNow = s.playMove->control; };
  s.playMove->control = true;
  s.playMove->direction = {1, 0};
  s.setEnabled(true);
  for (int step = 1; step <= 60 && !t.ended; ++step) {
    w.step(1);
    if (!t.hitBoxOn && s.hitbox->activeSelf()) t.hitBoxOn = step;
    if (!t.windUp && audio.playCount("whoosh") > 0) t.windUp = step;
    if (!t.impact && audio.playCount("hit") > 0) t.impact = step;
    if (!t.resolved && victim.Char->MaxHp < hp) t.resolved = step;
    if (!s.enabled() && !t.ended) {
      t.ended = step;
      t.controlBefore = controlNow;
    }
  }
  before.fn = nullptr;
  probe.fn = nullptr;
  w.engine.destroy(&probe.object());
  return t;
}

TEST_F(StepScript, TimingsOfMissesAndHitsFollowTheRecord) {
  struct Case {
    int hitbox, prep, attack, recovery;
    int contact; // 0: miss
  };
  const Case cases[] = {
      {1, 3, 8, 2, 0},  {1, 3, 8, 2, 1},  {1, 3, 8, 2, 5},  {1, 3, 8, 2, 7},
      {2, 4, 10, 5, 0}, {2, 4, 10, 5, 2}, {2, 4, 10, 5, 9}, {3, 6, 6, 4, 0},
      {3, 6, 6, 4, 3},  {3, 6, 6, 4, 5},  {4, 2, 12, 3, 0}, {4, 2, 12, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "H" << c.hitbox << " P" << c.prep << " A" << c.attack << " R"
                                    << c.recovery << " contact " << c.contact);
    PlayerDirection& v = enemyAt({3 + 40.0f * float(&c - cases + 1), 0});
    v.Char->MaxHp = 1000; // many hits, no death
    hbtest::StepProbe& before = w.probe(nullptr);
    Strike& s = strike(*owner, record(c.hitbox, c.prep, c.attack, c.recovery));
    w.step(1);
    const Timeline t = runUse(w, s, v, c.contact, before);
    EXPECT_EQ(t.hitBoxOn, c.hitbox);
    if (c.contact == 0) {
      EXPECT_EQ(t.windUp, c.prep);
      EXPECT_FALSE(t.impact);
      EXPECT_FALSE(t.resolved);
      EXPECT_EQ(t.ended, c.attack);
      EXPECT_EQ(t.controlAfter, t.controlBefore) << "a miss leaves control alone";
    } else {
      const int res = c.contact + 1;
      std::optional<int> windUp;
      if (c.prep <= c.contact)
        windUp = c.prep;
      else if (c.prep == c.attack)
        windUp = res; // the jump lands on the shared step
      EXPECT_EQ(t.windUp, windUp);
      EXPECT_EQ(t.impact, res);
      EXPECT_EQ(t.resolved, res);
      EXPECT_EQ(t.ended, res + c.recovery - 2);
      EXPECT_FALSE(t.controlAfter) << "a hit releases control";
    }
    EXPECT_FALSE(owner->Combat);
    EXPECT_TRUE(owner->controlBras);
    EXPECT_TRUE(owner->controlBras2);
    EXPECT_EQ(s.time, 0);
    EXPECT_FALSE(s.hitbox->activeSelf());
    w.engine.destroy(&s);
    w.engine.destroy(&v.object());
    w.engine.destroy(&before.object());
    w.step(1);
  }
}

TEST_F(StepScript, AHitKnocksBackHurtsStunsShakesAndShowsAParticle) {
  Strike& s = strike(*owner, record(1, 2, 10, 6));
  s.init();
  // The head alone is touched (a box above the shoulders), so the touched body and the torso
  // get their own speeds; the probe runs after the strike and sees what the resolution wrote.
  Vec2 torsoDuring, headDuring;
  bool sampled = false;
  const float hp = victim->Char->MaxHp;
  int n = 0;
  w.probe([&] {
    ++n;
    if (n == 3) put(*s.hitbox, victim->tete->position() + Vec2{0, 0.12f});
    if (s.enabled() && !sampled && victim->Char->MaxHp < hp) {
      sampled = true;
      torsoDuring = victim->rb->velocity();
      headDuring = victim->tete->velocity();
    }
  });
  owner->direction = {-0.6f, 0.8f};
  s.setEnabled(true);
  w.step(4);
  ASSERT_TRUE(sampled);
  EXPECT_EQ(s.objectInfo.get(), victim->Char.get());
  EXPECT_EQ(s.knockBody.get(), victim->tete.get());
  const Vec2 aim{-0.6f, 0.8f};
  EXPECT_NEAR(torsoDuring.x, 4 * aim.x, 1e-4f);
  EXPECT_NEAR(torsoDuring.y, 4 * aim.y, 1e-4f);
  EXPECT_NEAR(headDuring.x, 7 * aim.x, 1e-4f);
  EXPECT_NEAR(headDuring.y, 7 * aim.y, 1e-4f);
  EXPECT_FLOAT_EQ(victim->Char->MaxHp, hp - 5);
  EXPECT_TRUE(victim->Char->stun);
  EXPECT_FLOAT_EQ(cam->powerCheck, 0.3f);
  EXPECT_GT(cam->checkTime, 0);
  // The first free member of the pool, tinted with the victim's colour.
  ASSERT_FALSE(pool->particleEffect.empty());
  hb::ParticleSystem* p0 = pool->particleEffect[0].get();
  EXPECT_TRUE(p0->object().activeSelf());
  EXPECT_EQ(p0->startColor, victim->Char->col);
  EXPECT_EQ(s.timeRecovery, 6 - 1); // resolution at step 4 counts its first recovery step
}

TEST_F(StepScript, AVictimThatIsNotWholeGetsNoTorsoKnockBack) {
  Strike& s = strike(*owner, record(1, 2, 10, 6));
  victim->Char->entier = false;
  Vec2 seen;
  int n = 0;
  // Runs after the strike: in the resolution step (3) it sees what the resolution wrote.
  w.probe([&] {
    ++n;
    if (n == 2) put(*s.hitbox, victim->tete->position() + Vec2{0, 0.12f});
    if (n == 3) seen = victim->rb->velocity();
  });
  owner->direction = {1, 0};
  s.setEnabled(true);
  w.step(3);
  EXPECT_EQ(s.objectInfo.get(), victim->Char.get());
  EXPECT_GT(std::fabs(seen.x - 4.0f), 1.5f) << "the torso was not given knockbackCenter";
  EXPECT_TRUE(victim->Char->stun);
}

TEST_F(StepScript, OnlyTheLastOfTwoVictimsTouchedInOneStepIsHit) {
  PlayerDirection& second = enemyAt({4.4f, 0});
  w.step(3);
  hb::SceneObject& wide = probeBody("wide hitbox", PlayerSideHitboxLayer, {2.2f, 0.3f});
  Strike& s = strike(*owner, record(1, 2, 12, 4));
  wide.addComponent<HitBoxDefault>().Ability = &s;
  wide.setActive(false);
  s.hitbox = &wide;
  const float hp1 = victim->Char->MaxHp, hp2 = second.Char->MaxHp;
  int n = 0;
  w.probe([&] {
    if (++n == 2) put(wide, (victim->rb->position() + second.rb->position()) * 0.5f);
  });
  owner->direction = {1, 0};
  s.setEnabled(true);
  w.step(4);
  const bool firstHit = victim->Char->MaxHp < hp1, secondHit = second.Char->MaxHp < hp2;
  EXPECT_NE(firstHit, secondHit) << "exactly one victim";
  EXPECT_EQ(s.objectInfo.get(), firstHit ? victim->Char.get() : second.Char.get());
}

TEST_F(StepScript, StunInTheSetUpStepAbortsAtItsEndAndTheNextUseStartsAfresh) {
  Strike& s = strike(*owner, record(1, 3, 8, 3));
  owner->Char->StunActivate(1.7f);
  ASSERT_TRUE(owner->Char->stun);
  owner->direction = {1, 0};
  s.setEnabled(true);
  w.step(1);
  EXPECT_EQ(s.dirHit, (Vec2{1, 0})) << "the set-up step ran";
  EXPECT_FALSE(s.enabled());
  EXPECT_EQ(s.time, 0);
  EXPECT_FALSE(owner->Combat);
  EXPECT_TRUE(owner->controlBras);
  EXPECT_FALSE(s.hitbox->activeSelf());
  EXPECT_TRUE(owner->mainH_1->useLimits());
  owner->Char->RemoveStun();
  owner->direction = {-1, 0};
  s.setEnabled(true);
  w.step(1);
  EXPECT_EQ(s.time, 1);
  EXPECT_EQ(s.dirHit, (Vec2{-1, 0})) << "set-up ran again";
  EXPECT_TRUE(owner->Combat);
}

TEST_F(StepScript, ABodyPartWithNoLifeEndsTheUseAsAMiss) {
  hb::SceneObject& loose = probeBody("loose part", EnemySideLayer);
  loose.setTag(std::string(BodyPartTag));
  put(loose, {-3, 3});
  Strike& s = strike(*owner, record(1, 2, 10, 5));
  int n = 0;
  w.probe([&] {
    if (++n == 2) put(*s.hitbox, loose.position2());
  });
  owner->control = true;
  owner->direction = {1, 0};
  s.setEnabled(true);
  w.step(3);
  EXPECT_FALSE(s.enabled()) << "not left waiting for a resolution that has passed";
  EXPECT_FALSE(owner->Combat);
  EXPECT_EQ(s.time, 0);
  EXPECT_FALSE(s.hitthings);
  EXPECT_TRUE(owner->control);
}

TEST_F(StepScript, AMissingRecordOrBodyStopsTheStepAndKeepsTheState) {
  Strike& s = strike(*owner, nullptr);
  s.setEnabled(true);
  w.step(3);
  EXPECT_TRUE(s.enabled());
  EXPECT_EQ(s.time, 0);
  EXPECT_FALSE(owner->Combat);
  s.DataPunch = record(1, 2, 4, 2);
  owner->direction = {1, 0};
  w.step(4);
  EXPECT_FALSE(s.enabled()) << "runs on once the record is there";
}

TEST_F(StepScript, SoundCalculClampsByDistanceAndIsMutedAtPriority127) {
  Strike& s = strike(*owner, record(1, 2, 4, 2));
  s.init();
  ASSERT_EQ(s.source.get(), source);
  ASSERT_EQ(s.camData.get(), cam);
  const hb::ClipPtr clip = content::attackClip("hit");
  struct Case {
    Vec2 pos;
    float minV, maxV, ratio;
    std::optional<float> volume;
    int priority;
  };
  const Case cases[] = {
      {{0, 0}, 0, 1, 1000, 1.0f, 128},         // at the camera: MaxVolume
      {{0, 0}, 0, 0.2f, 1000, 0.2f, 128},      // capped
      {{20, 0}, 0, 1, 1000, 0.6f, 128},        // 1 - 400 / 1000
      {{30, 40}, 0, 1, 1000, 0.0f, 128},       // beyond sqrt(ratio): MinVolume
      {{30, 40}, 0.05f, 1, 1000, 0.05f, 128},  // MinVolume above 0
      {{10, 0}, 0, 1, 500, 0.8f, 128},         // another ratio
      {{0, 0}, 0, 1, 1000, std::nullopt, 127}, // effects off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pos.x << "," << c.pos.y << " ratio " << c.ratio);
    audio().clearPlays();
    source->priority = c.priority;
    s.SoundCalcul(c.minV, c.maxV, c.ratio, c.pos, clip, s.muted());
    if (!c.volume) {
      EXPECT_TRUE(audio().plays().empty());
      continue;
    }
    ASSERT_EQ(audio().plays().size(), 1u);
    EXPECT_NEAR(audio().plays()[0].volume, *c.volume, 1e-5f);
  }
  // The listening point is the camera object, wherever it goes.
  source->priority = 128;
  cam->object().setPosition(hb::Vec3{20, 0, -10});
  audio().clearPlays();
  s.SoundCalcul(0, 1, 1000, {20, 0}, clip, false);
  ASSERT_EQ(audio().plays().size(), 1u);
  EXPECT_NEAR(audio().plays()[0].volume, 1.0f, 1e-5f);
}

TEST_F(StepScript, ThePoolGivesItsFirstFreeMemberAndNothingWhenAllAreBusy) {
  ASSERT_EQ(int(pool->particleEffect.size()), content::HitParticleCount);
  const hb::Color red{1, 0, 0, 1};
  pool->particleEffect[0]->object().setActive(true);
  hb::ParticleSystem* p = attack::takeHitParticle(pool->particleEffect, red, {2, 3});
  ASSERT_EQ(p, pool->particleEffect[1].get());
  EXPECT_EQ(p->startColor, red);
  EXPECT_EQ(p->object().position(), (hb::Vec3{2, 3, 0}));
  ASSERT_GT(p->particleCount(), 0);
  EXPECT_NEAR(p->particles()[0].pos.x, 2, 0.5f) << "emitted where it was placed";
  for (auto& m : pool->particleEffect) m->object().setActive(true);
  EXPECT_EQ(attack::takeHitParticle(pool->particleEffect, red, {0, 0}), nullptr);
  // Members free themselves when their burst is over.
  w.step(100);
  EXPECT_FALSE(pool->particleEffect[1]->object().activeSelf());
}

} // namespace
