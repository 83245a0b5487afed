// The tentacle boss on its real rig: the kind with its four tentacles, the count by health and
// the roots it shows, the ground shove by tip drag, the lash's ends, clash and hits, the spike
// pose and its growing spikes, and the boss fighting on its own.
#include <cmath>

#include "content/bosses/bossw_bosses.h"
#include "engine/render/line_strip.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/boss/tentacle.h"
#include "tests/game/abilities/boss_weapons/boss_fixture.h"

namespace {

using hb::Vec2;

// Takes a boss through its two tentacle attacks, the lash and the spike, with health set by hand,
// since health decides how many tentacles a use brings out. Each tentacle has a root on the boss's
// arm bodies, a tip in `arme` and a line in `whip`, all under the same index. A tip is told apart
// by its linear drag alone, which is how a ground strike finds its tentacle. Ground strikes act at
// once through `contactSol`, while contacts with fighters or blades are resolved on the next step.
class BossTentacles : public bosstest::BossWorld {
protected:
  PlayerDirection& kraken(Vec2 at = {0, 0}) { return boss(content::TentacleBossTemplate, at); }
  template <class S> S& ability(PlayerDirection& p) { return *p.object().getComponent<S>(); }
  // The order here is that of the tentacles, hand then arm on each side, so the third tentacle
  // grows from the second hand, `main_2`.
  static hb::RigidBody* root(PlayerDirection& p, int i) {
    const hb::Ref<hb::RigidBody>* r[] = {&p.main_1, &p.bras_1, &p.main_2, &p.bras_2};
    return r[i]->get();
  }
};

TEST(TentacleCount, GrowsAsHealthFallsAndStaysOneAtNoHealth) {
  struct Case {
    float hp;
    int n;
  };
  // With a maximum of 100, the count rises from 1 at full health to 4 at 45 and stays there down
  // to 10. No health left, or less than none, gives 1 and not 4.
  for (const Case c :
       {Case{100, 1}, Case{90, 2}, Case{60, 3}, Case{45, 4}, Case{10, 4}, Case{0, 1}, Case{-5, 1}})
    EXPECT_EQ(TentacleAbility::tentacleCount(100, c.hp), c.n) << c.hp;
  struct Band {
    float drag;
    int i;
  };
  // Drag serves as the tentacle's number: 0.12 still means the first and 0.2 the second. Past the
  // last band, as at 0.43, the answer is -1 for no tentacle.
  for (const Band b :
       {Band{0, 0}, Band{0.12f, 0}, Band{0.2f, 1}, Band{0.32f, 2}, Band{0.42f, 3}, Band{0.43f, -1}})
    EXPECT_EQ(TentacleAbility::tentacleOfDrag(b.drag), b.i) << b.drag;
}

TEST_F(BossTentacles, BossStartsWithOneTentacleAndFourWaiting) {
  PlayerDirection& p = kraken();
  auto& slash = ability<tentaculSlashBoss>(p);
  auto& spike = ability<tentaculSpykeBoss>(p);
  auto* ai = p.object().getComponent<ennemyManag>();
  const size_t n = ai->abilities.size();
  EXPECT_EQ(ai->abilities[n - 2].get(), &slash);
  EXPECT_EQ(ai->abilities[n - 1].get(), &spike);
  EXPECT_TRUE(p.Char->boss);
  ASSERT_EQ(slash.arme.size(), 4u);
  ASSERT_EQ(spike.tentacle.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // The tips must be built with drags that match their place in the list, or a ground strike
    // would be credited to the wrong tentacle.
    EXPECT_EQ(TentacleAbility::tentacleOfDrag(slash.arme[size_t(i)]->linearDrag()), i);
    EXPECT_FALSE(slash.arme[size_t(i)]->object().activeSelf());
    // Only the first root is visible at the start; the others wait until a use counts them in.
    EXPECT_EQ(root(p, i)->object().activeSelf(), i == 0) << i;
  }
  w.step(100);
  EXPECT_FALSE(hbtest::FighterWorld::pose(p).fallen());
  const Vec2 tip = slash.whip[0]->worldPoint(3);
  EXPECT_LT((tip - p.main_1->position()).magnitude(), 3.0f) << "the line trails its root";
}

TEST_F(BossTentacles, EachUseCountsItsTentaclesAndShowsTheirRootsForGood) {
  PlayerDirection& p = kraken();
  settle();
  auto& s = ability<tentaculSlashBoss>(p);
  struct Case {
    float health; // part of the maximum
    int n;
    int shown; // roots active after the use
  };
  // One boss goes through the cases in this order. The third is back at full health and uses one
  // tentacle, yet three roots stay visible, because roots shown by an earlier use are not hidden
  // again.
  for (const Case c : {Case{1, 1, 1}, Case{0.6f, 3, 3}, Case{1, 1, 3}, Case{0.45f, 4, 4}}) {
    SCOPED_TRACE(c.health);
    p.Char->MaxHp = p.Char->MAXHPt * c.health;
    int tipsOut = 0;
    const Vec2 torso = p.rb->position();
    Vec2 placed{};
    const int end = run(s, [&](int n) {
      // `main_2` is the root of tentacle 2, which this case brings out for the first time; it is
      // read at the set-up step, before it can swing away from the torso.
      if (n == 1 && c.n == 3) placed = p.main_2->position();
      if (n == s.DataPunch->HitboxTime + 1)
        for (auto& t : s.arme) tipsOut += t->object().activeSelf();
    });
    EXPECT_EQ(end, s.DataPunch->AttackTime) << "a miss";
    EXPECT_EQ(s.numT, c.n);
    EXPECT_EQ(tipsOut, c.n);
    int shown = 0;
    for (int i = 0; i < 4; ++i) shown += root(p, i)->object().activeSelf();
    EXPECT_EQ(shown, c.shown);
    if (c.n == 3) {
      EXPECT_LT((placed - torso).magnitude(), 1.0f) << "shown at the torso";
    }
    for (int i = 0; i < c.n; ++i) {
      EXPECT_FALSE(s.arme[size_t(i)]->object().activeSelf()) << "a miss takes the tips in";
      EXPECT_EQ(s.whip[size_t(i)]->startColor.r, TentacleAbility::kRestColour.r);
    }
    w.step(30);
  }
}

TEST_F(BossTentacles, ATipStrikingTheGroundShovesTheBodyByItsDrag) {
  PlayerDirection& p = kraken();
  settle();
  auto& s = ability<tentaculSlashBoss>(p);
  Punch& r = ownRecord(s);
  r.AttackTime = 80;
  p.Char->MaxHp = p.Char->MAXHPt * 0.45f; // four tentacles
  hb::SceneObject& o = w.engine.createObject("LooseTip");
  auto& loose = o.addComponent<hb::RigidBody>();
  // A drag of 0.5 lies beyond the last band, so this body belongs to no tentacle.
  loose.setLinearDrag(0.5f);
  struct Case {
    int at;
    hb::RigidBody* tip; // null: tentacle 2
    bool pushes;
  };
  // The first strike comes one step too early and does nothing. The second is on the first step
  // that counts and pushes. The third comes later still but from a body without a tentacle, so it
  // only sounds.
  const Case cases[] = {{r.HitboxTime + 4, nullptr, false},
                        {r.HitboxTime + 5, nullptr, true},
                        {r.HitboxTime + 8, &loose, false}};
  int strikes = 0;
  run(s, [&](int n) {
    for (const Case& c : cases) {
      if (n != c.at) continue;
      hb::RigidBody* tip = c.tip ? c.tip : s.arme[2].get();
      const Vec2 before = p.rb->velocity();
      const int sounds = heard("land");
      Vec2 expected{};
      // The tip's last move, as the world step would have made it before the contact.
      s.pos[2] = tip->position() + Vec2{0.4f, 0.2f};
      // The body is pushed against the tip's last move. The stored position lies (0.4, 0.2) ahead
      // of the tip, so the tip has moved by (-0.4, -0.2) and the push is the reverse, times 50 and
      // divided by the mass. A mass of 10 would give (2, 1).
      if (c.pushes) expected = Vec2{0.4f, 0.2f} * (50 / p.rb->mass());
      s.contactSol(tip->position(), tip);
      const Vec2 dv = p.rb->velocity() - before;
      EXPECT_NEAR(dv.x, expected.x, 1e-3f) << "at " << n;
      EXPECT_NEAR(dv.y, expected.y, 1e-3f) << "at " << n;
      strikes += heard("land") > sounds;
    }
    if (n == 30) s.StunInCombat();
  });
  EXPECT_EQ(strikes, 2) << "a strike sounds past the first steps, tentacle or not";
}

TEST_F(BossTentacles, TheLashHurtsEveryContactAndAClashThrowsTheBossBack) {
  PlayerDirection& p = kraken();
  PlayerDirection& v = w.fighter("player", {40, 0});
  settle();
  auto& s = ability<tentaculSlashBoss>(p);
  Punch& r = ownRecord(s);
  r.knockbackTouch = r.knockbackCenter = 0;
  const float hp = v.Char->MaxHp;
  const int at = r.PrepTime + 2;
  int shakes = 0;
  Vec2 recoil{};
  float lost = 0;
  const int end = run(s, [&](int n) {
    if (n > at + 6) return;
    // The camera's counter at its full value means a shake has just begun; it is zeroed so that
    // each shake counts once.
    if (cam->checkTime == TentacleAbility::kShakeSteps) ++shakes, cam->checkTime = 0;
    lost = hp - v.Char->MaxHp;
    if (n == at || n == at + 2) s.contactEnnemy(v.Char.get(), v.rb.get());
    if (n == at + 4) s.contactEnnemy(nullptr, otherBlade);
    if (n == at + 5) recoil = p.rb->velocity();
  });
  // Both body contacts hurt, at `at` and `at + 2`, although only the first one shakes the camera.
  EXPECT_FLOAT_EQ(lost, 2 * r.Damage / v.Char->DamageRes);
  EXPECT_EQ(shakes, 1);
  // The clash throws the torso back at 100 against the aim, read on the step after the contact.
  EXPECT_NEAR(recoil.x, -100 * s.dirHit.x, 1e-3f);
  EXPECT_FALSE(s.Slash);
  EXPECT_TRUE(end == r.AttackTime + r.RecoveryTime - 2 || p.Char->stun)
      << "recovery, unless the throw stunned the boss";
  EXPECT_FALSE(s.hitBox[0]->enabled());
  EXPECT_FALSE(s.arme[0]->object().activeSelf()) << "the tip is taken in after recovery too";
  p.Char->stun = false;
}

TEST_F(BossTentacles, TheSpikeHoldsTheBossStillAndShootsItsTentaclesOut) {
  PlayerDirection& p = kraken();
  settle();
  auto& s = ability<tentaculSpykeBoss>(p);
  const Punch& r = *s.DataPunch;
  for (const float health : {1.0f, 0.6f}) {
    SCOPED_TRACE(health);
    // At full health one tentacle takes part; at 0.6 there are three, which changes the angle at
    // which the first root is held.
    p.Char->MaxHp = p.Char->MAXHPt * health;
    float atSetUp = 0, atHitbox = 0, atEnd = 0, firstRoot = 0;
    // Starts away from zero, so the standstill checks cannot pass unless the callback has really
    // read the velocity.
    Vec2 torso{1, 1};
    run(s,
        [&](int n) {
          if (n == 1) atSetUp = s.tentacle[0]->targetDist;
          if (n == r.HitboxTime) atHitbox = s.tentacle[0]->targetDist;
          if (n == r.PrepTime + 4) {
            torso = p.rb->velocity();
            firstRoot = p.main_1->rotation();
          }
          if (n == r.AttackTime - 1) atEnd = s.tentacle[0]->targetDist;
        },
        {0, 1});
    EXPECT_FLOAT_EQ(atSetUp, tentaculSpykeBoss::kRestSpacing);
    EXPECT_FLOAT_EQ(atHitbox, tentaculSpykeBoss::kShotSpacing);
    // The spacing shrinks by 0.15 on each step from PrepTime up to the last one before the end. An
    // attack with 20 such steps would reach -0.01 - 3 = -3.01.
    EXPECT_NEAR(atEnd, -0.01f - 0.15f * float(r.AttackTime - r.PrepTime), 1e-4f);
    EXPECT_FLOAT_EQ(s.tentacle[0]->targetDist, tentaculSpykeBoss::kRestSpacing)
        << "reset at the end";
    EXPECT_EQ(torso.x, 0);
    EXPECT_EQ(torso.y, 0);
    // Aimed up (90 degrees): the first root is held at 180, or 190 with more tentacles.
    const float want = health == 1 ? 180 : 190;
    // The difference is wrapped before it is compared, since the same pose can be reported a full
    // turn away: -175 against 180 is 5 degrees, not 355.
    EXPECT_NEAR(hb::wrapAngle(firstRoot - want), 0, 12) << firstRoot;
    w.step(40);
  }
}

TEST_F(BossTentacles, ATipReportsAFighterItTouchesToTheLash) {
  PlayerDirection& p = kraken();
  PlayerDirection& v = w.fighter("player", {8, 0});
  settle();
  auto& s = ability<tentaculSlashBoss>(p);
  const Punch& r = *s.DataPunch;
  const float hp = v.Char->MaxHp;
  run(s, [&](int n) {
    if (n == r.HitboxTime + 3) {
      // The fighter is put right on the tip and the physics does the rest; no contact is fed in by
      // hand.
      v.rb->setPosition(s.arme[0]->position());
      v.rb->setVelocity({});
    }
    // Five steps past the attack the use is still running only because of the hit. Breaking it off
    // there shows that an abort takes the tip in as well.
    if (n == r.AttackTime + 5) s.StunInCombat();
  });
  EXPECT_TRUE(s.SlashOne) << "the tip's relay reported the touch";
  EXPECT_LT(v.Char->MaxHp, hp);
  EXPECT_FALSE(s.arme[0]->object().activeSelf());
  EXPECT_FALSE(p.Combat);
}

TEST_F(BossTentacles, LeftToItsControllerTheBossLashesAtAPlayerAndKeepsItsRig) {
  hb::SceneObject* o = w.engine.instantiate(content::TentacleBossTemplate, {0, 0});
  ASSERT_NE(o, nullptr);
  PlayerDirection& p = *o->getComponent<PlayerDirection>();
  PlayerDirection& v = w.fighter("player", {4, 0});
  TentacleAbility* both[] = {o->getComponent<tentaculSlashBoss>(),
                             o->getComponent<tentaculSpykeBoss>()};
  int uses = 0;
  bool was = false;
  w.probe([&] {
    // Lash and spike share one flag, so a use is counted when the boss goes from neither to one of
    // them.
    const bool now = both[0]->enabled() || both[1]->enabled();
    if (now && !was) ++uses;
    was = now;
  });
  w.ground({{-400, 0}, {400, 0}});
  p.Char->MaxHp = p.Char->MAXHPt * 0.5f; // three tentacles
  w.step(50 * 30);
  EXPECT_GT(uses, 0);
  for (const auto* b : {&p.rb, &p.rb2, &p.main_1, &p.main_2, &v.rb}) {
    const Vec2 at = (*b)->position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_LT(std::fabs(at.y), 60.0f);
  }
  // The tips are checked only for finite positions, as they hang far out from the body and are
  // given no height limit.
  for (auto& t : both[0]->arme) {
    const Vec2 at = t->position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
  }
}

} // namespace
