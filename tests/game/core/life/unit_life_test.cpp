// Character life on the real rig: damage, stun, side changes, the body effects and death.
#include "tests/support/temp_dir.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/rig/fighter_rig.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_view.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/game_manage.h"
#include "game/world/flow/stored_values.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

using hbtest::TempDir;

// A flat floor with the faction registry, the shared audio source and a camera at the origin;
// fighters come from the real rig templates.
class Life : public ::testing::Test {
protected:
  // The order matters. The data folder is redirected first, so that whatever a test saves lands in
  // the temporary folder, and the registry, the audio source and the camera exist before any
  // fighter is created and looks for them.
  Life() {
    w.engine.service<hb::Platform>().setDataFolder(dir.path());
    gm = w.engine.instantiate("GameManage", {0, 0})->getComponent<GameManage>();
    w.ground();
    source = w.audioSource().getComponent<hb::AudioSource>();
    hb::SceneObject& cam = w.engine.createObject("Main Camera");
    cam.setPosition(hb::Vec3{0, 0, -10});
    cam.addComponent<hb::Camera>();
  }

  UnitLife& fighter(const std::string& kind = "enemy", Vec2 at = {0, 0}) {
    return *w.fighter(kind, at).Char;
  }
  static hb::SceneObject& torso(UnitLife& u) { return u.playDir->rb->object(); }
  // Asks the hierarchy anew on each call; as the rig does not change between calls, the same index
  // gives the same limb.
  static std::vector<hb::RigidBody*> bodies(UnitLife& u) {
    return u.object().getComponentsInChildren<hb::RigidBody>();
  }
  // Counts the plays whose clip name begins with "death_"; rfind with position 0 can match at the
  // start of the name and nowhere else.
  size_t deathPlays() {
    size_t n = 0;
    for (auto& p : w.engine.service<hb::AudioService>().plays())
      if (p.clipName.rfind("death_", 0) == 0) ++n;
    return n;
  }
  // The world runs 50 steps a second. Rounding to the nearest step matters because a product such
  // as 0.42 * 50 may come out just under 21 and would lose a step if it were cut off.
  void seconds(float s) { w.step((long long)std::lround(s * 50)); }

  // Declared before the world, so it is destroyed after it: the folder object outlives everything
  // that might still use its path.
  TempDir dir;
  // The fixed seed makes the random draws of a death repeatable.
  hbtest::FighterWorld w{11};
  GameManage* gm = nullptr;
  hb::AudioSource* source = nullptr;
};

TEST_F(Life, CreationRegistersEachSideAndWiresTheBody) {
  UnitLife& player = fighter("player", {0, 0});
  UnitLife& enemy = fighter("enemy", {4, 0});
  UnitLife& ally = fighter("ally", {-4, 0});
  EXPECT_EQ(player.playDir->Char.get(), &player);
  EXPECT_EQ(player.MAXHPt, player.MaxHp);
  EXPECT_EQ(enemy.gm.get(), gm);
  EXPECT_EQ(enemy.source.get(), source);
  EXPECT_TRUE(player.listed(true));
  EXPECT_TRUE(ally.listed(true));
  EXPECT_TRUE(enemy.listed(false));
  EXPECT_FALSE(enemy.listed(true));
  // The player is counted among the allies, so the two are the player and the ally.
  EXPECT_EQ(gm->allyCount(), 2);
  EXPECT_EQ(gm->ennemyCount(), 1);
  // The registry holds torsos, not roots.
  EXPECT_EQ(gm->ennemy[0].get(), &torso(enemy));
  // An ally that is not the player is converted at once: layer 9 and a red head.
  EXPECT_EQ(ally.playDir->tete->object().layer(), PlayerSideLayer);
  EXPECT_EQ(ally.playDir->tete->object().getComponent<hb::SpriteView>()->color,
            (hb::Color{1, 0, 0, 1}));
}

TEST_F(Life, DamageGoesThroughTheResistanceAndHealingIsCapped) {
  struct Case {
    float res, start, damage, expect;
    bool dead;
  };
  // The expected health is start - damage / res, held at 30 from above. With res 2 a hit of 10
  // costs 5 and leaves 25; with res 0.5 it costs 20 and leaves 10. Negative damage heals: 29.9 +
  // 0.25 would be 30.15 and is cut to 30. Reaching exactly 0 is death, while 0.5 is still alive.
  const Case cases[] = {
      {2, 30, 10, 25, false},        {1, 30, 10, 20, false},
      {0.5f, 30, 10, 10, false},     {1, 20, -0.25f, 20.25f, false},
      {1, 29.9f, -0.25f, 30, false}, {1, 30, -5, 30, false},
      {1, 30, 30, 0, true},          {2, 10, 20, 0, true},
      {1, 30, 29.5f, 0.5f, false},   {1, 5, 0, 5, false},
  };
  float x = -20;
  for (const Case& c : cases) {
    UnitLife& u = fighter("enemy", {x += 4, 0});
    // The numbers of the table assume a ceiling of 30, so a changed enemy record stops the test
    // here instead of giving puzzling results below.
    ASSERT_EQ(u.MAXHPt, 30);
    u.DamageRes = c.res;
    u.MaxHp = c.start;
    u.ApplyDamage(c.damage);
    SCOPED_TRACE(testing::Message()
                 << "res " << c.res << " start " << c.start << " dmg " << c.damage);
    EXPECT_FLOAT_EQ(u.MaxHp, c.expect);
    EXPECT_EQ(u.InstantDeath, c.dead);
    // A death takes the fighter off its side's list within the same call, with no step in between.
    EXPECT_EQ(u.listed(false), !c.dead);
  }
}

TEST_F(Life, DeathRunsOnceGreysSlackensAndLeavesTheList) {
  UnitLife& u = fighter("enemy", {2, 0});
  UnitLife& other = fighter("enemy", {-3, 0});
  w.step(10);
  const float z0 = u.object().position().z;
  // The joint draws come from the shared generator, one per hinge in hierarchy order.
  hb::Random replay = w.engine.random();
  auto joints = u.object().getComponentsInChildren<hb::HingeJoint>();
  std::vector<bool> freed, limited;
  for (hb::HingeJoint* j : joints) {
    // The generator was copied, so drawing from the copy leaves the engine's own where the death
    // will pick it up. Anything that drew from the engine between the copy and the damage would
    // shift the sequence and break the prediction.
    freed.push_back(replay.range(0, 19) <= 3);
    // A hinge may be without limits from the start, so the earlier state is kept to tell those
    // from the ones that the death slackens.
    limited.push_back(j->useLimits());
  }

  // 30 health less 100 leaves -70, the start for the -75 expected further down.
  u.ApplyDamage(100);
  ASSERT_TRUE(u.InstantDeath);
  EXPECT_FLOAT_EQ(u.object().position().z, z0 + 0.1f);
  EXPECT_FALSE(u.listed(false));
  EXPECT_TRUE(other.listed(false));
  EXPECT_EQ(gm->ennemyCount(), 1);
  for (auto& c : u.scriptRemove) EXPECT_FALSE(c->enabled());
  for (hb::RigidBody* b : bodies(u)) EXPECT_EQ(b->object().layer(), DeadBodyLayer);
  const float g = corpseGrey(u.col);
  // For the enemy colour the weighted sum is 0.0598 + 0.1174 + 0.0251 = 0.2023; adding 0.1 and
  // doubling gives a grey of about 0.605.
  EXPECT_NEAR(g, (0.299f * 0.2f + 0.587f * 0.2f + 0.114f * 0.22f + 0.1f) * 2, 1e-6);
  for (auto* s : u.object().getComponentsInChildren<hb::SpriteView>())
    EXPECT_EQ(s->color, (hb::Color{g, g, g, 1}));
  for (size_t i = 0; i < joints.size(); ++i) {
    // A freed joint loses its limits; the others keep what they had.
    EXPECT_EQ(joints[i]->useLimits(), limited[i] && !freed[i]) << i;
    EXPECT_TRUE(joints[i]->enabled()) << "a whole body keeps its joints";
  }

  // The corpse takes more damage silently: nothing runs again.
  u.scriptRemove[0]->setEnabled(true);
  u.ApplyDamage(5);
  EXPECT_FLOAT_EQ(u.MaxHp, -75);
  // The depth moved by 0.1 at the death; a second run would have moved it again.
  EXPECT_FLOAT_EQ(u.object().position().z, z0 + 0.1f);
  // The script was switched on by hand as a marker: a second run of the death would have switched
  // it off.
  EXPECT_TRUE(u.scriptRemove[0]->enabled());
  EXPECT_EQ(gm->ennemyCount(), 1);
  // Long enough for the delayed sound and for a wrongly repeated one to show up in the count.
  seconds(0.5f);
  EXPECT_EQ(deathPlays(), 1u) << "one death sound, 0.2 s after the death";
  // Dead bodies stay dead: no heal brings them back, no side change applies.
  u.ApplyDamage(-1000);
  u.changeFaction(PlayerSideLayer);
  EXPECT_TRUE(u.InstantDeath);
  EXPECT_FALSE(u.listed(true));
  EXPECT_EQ(u.playDir->tete->object().layer(), DeadBodyLayer);
}

TEST_F(Life, ACutBodyLosesTheFreedJoints) {
  UnitLife& u = fighter("enemy");
  // With entier false the same draw switches the freed hinge off altogether, where a whole body
  // would merely lose the limits.
  u.entier = false;
  hb::Random replay = w.engine.random();
  auto joints = u.object().getComponentsInChildren<hb::HingeJoint>();
  u.ApplyDamage(1000);
  int off = 0;
  for (hb::HingeJoint* j : joints) {
    bool freed = replay.range(0, 19) <= 3;
    EXPECT_EQ(j->enabled(), !freed);
    // A bool adds as 0 or 1, so off counts the freed joints.
    off += freed;
  }
  // Seed 11 frees at least one of the rig's joints, so the case is exercised.
  EXPECT_GT(off, 0);
}

TEST_F(Life, PlayerDeathSavesLifeFiftyAndEnergyZero) {
  GameInstance* gi = w.engine.instantiate("GameInstance", {0, 0})->getComponent<GameInstance>();
  ASSERT_EQ(GameInstance::get(), gi);
  gi->energy = 7;
  // Both values start away from what the death must write, so 50 and 0 cannot be left over from
  // the set-up.
  gi->vie = 80;
  UnitLife& p = fighter("player");
  w.step(5);
  p.ApplyDamage(p.MaxHp);
  EXPECT_TRUE(p.InstantDeath);
  EXPECT_FALSE(p.listed(true));
  EXPECT_EQ(gi->energy, 0);
  EXPECT_EQ(gi->vie, 50);
  // A second store opened on the file reads what has reached the disk, not what the running game
  // holds in memory.
  hb::KeyValueStore disk(dir.path() / hb::KeyValueStore::kFileName);
  EXPECT_EQ(readStored(disk, StoredKey::lifeSetting), 50);
  EXPECT_EQ(readStored(disk, StoredKey::energySetting), 0);
  // Only the first death saves.
  gi->energy = 3;
  p.ApplyDamage(1);
  // Another pass through the player's death would have put the energy back to 0.
  EXPECT_EQ(gi->energy, 3);
}

TEST_F(Life, AnEnemyDeathSavesNothing) {
  GameInstance* gi = w.engine.instantiate("GameInstance", {0, 0})->getComponent<GameInstance>();
  gi->energy = 7;
  fighter("enemy").ApplyDamage(1000);
  EXPECT_EQ(gi->energy, 7);
  // The folder belongs to this test, so a missing file shows that nothing at all was saved, not
  // merely that the energy was left alone.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / hb::KeyValueStore::kFileName));
}

TEST_F(Life, StunSwitchesTheBodyOffForItsTimeAndBack) {
  UnitLife& u = fighter("enemy");
  PlayerDirection& body = *u.playDir;
  w.step(5);
  body.direction = {1, 0};
  // Set away from 0.4 so that the stun's own value can be recognised below.
  body.accel = 1.5f;
  u.StunActivate(2);
  EXPECT_TRUE(u.stun);
  // The strength is not the time in seconds: it is divided by 1.7, and by stunRes, which is 1
  // here.
  EXPECT_NEAR(u.stunDuration, 2 / 1.7f, 1e-6);
  EXPECT_EQ(body.direction, Vec2(0, 0));
  EXPECT_FLOAT_EQ(body.accel, 0.4f);
  for (auto& c : u.scriptRemove) EXPECT_FALSE(c->enabled());
  // 2 / 1.7 = 1.176 s: still stunned after 58 steps, free at the 59th.
  w.step(58);
  EXPECT_TRUE(u.stun);
  w.step(1);
  EXPECT_FALSE(u.stun);
  // The end of the stun opens a short after-phase, which has run out 21 steps later.
  EXPECT_TRUE(u.stunAfter);
  for (auto& c : u.scriptRemove) EXPECT_TRUE(c->enabled());
  seconds(0.42f);
  EXPECT_FALSE(u.stunAfter);
}

TEST_F(Life, AStunnedFighterStopsWalkingAndWalksAgainAfter) {
  // A controller that pushes right in every step, as the enemy controller would.
  UnitLife& u = fighter("enemy");
  PlayerDirection& body = *u.playDir;
  // The probe writes the direction again in every step, so the zero that the stun writes once does
  // not last. What must hold the body still is its switched-off scripts.
  w.probe([&] { body.direction = {1, 0}; });
  seconds(1);
  const float x0 = body.rb->position().x;
  EXPECT_GT(x0, 2) << "walking before the stun";
  u.StunActivate(2);
  seconds(0.6f); // the walking speed glides out
  const float xa = body.rb->position().x;
  // Both measurements fall inside the stun: 0.6 + 0.5 = 1.1 s, and it ends after about 1.18 s.
  seconds(0.5f);
  const float x1 = body.rb->position().x;
  EXPECT_LT(std::fabs(x1 - xa), 0.5f) << "no walking while stunned";
  EXPECT_TRUE(hbtest::FighterWorld::pose(body).standing(40));
  // This brings the time since the stun began to 2.6 s, which leaves about 1.4 s of free walking
  // for the distance below.
  seconds(1.5f);
  EXPECT_GT(body.rb->position().x - x1, 4) << "walking again";
  EXPECT_FALSE(hbtest::FighterWorld::pose(body).fallen());
}

TEST_F(Life, StunRulesTable) {
  struct Case {
    const char* name;
    float res;
    bool antiStun;
    float hp;
    float dure;
    bool stunned;    // right after the call
    float endsAfter; // seconds; < 0: never ends (checked over 3 s)
  };
  // In the first row 2 / 1.7 / 2 gives 0.588 s. The last four rows turn on the sign of the health:
  // anti-stun still blocks at exactly 0 but no longer at -1, and below 0 a stun that takes hold is
  // not ended.
  const Case cases[] = {
      {"resistance halves the time", 2, false, 30, 2, true, 2 / 1.7f / 2},
      {"strength 0 does nothing", 1, false, 30, 0, false, 0},
      {"negative strength does nothing", 1, false, 30, -1, false, 0},
      {"anti-stun blocks a living body", 1, true, 30, 2, false, 0},
      {"anti-stun blocks at health 0", 1, true, 0, 2, false, 0},
      {"anti-stun does not block below 0", 1, true, -1, 2, true, -1},
      {"below 0 health a stun never ends", 1, false, -1, 2, true, -1},
  };
  float x = -14;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitLife& u = fighter("enemy", {x += 4, 0});
    u.stunRes = c.res;
    u.ANTI_Stun = c.antiStun;
    // Written directly and not through ApplyDamage, so the health can be 0 or less without a death
    // having run.
    u.MaxHp = c.hp;
    u.StunActivate(c.dure);
    EXPECT_EQ(u.stun, c.stunned);
    // The end of a stun is a delayed call to RemoveStun; with health below 0 the stun starts but
    // that call is not scheduled.
    EXPECT_EQ(u.isInvoking("RemoveStun"), c.stunned && c.endsAfter >= 0);
    if (c.stunned && c.endsAfter >= 0) {
      EXPECT_TRUE(u.isInvoking("deflash"));
      // For the 0.588 s row this rounds to 28 steps, or 0.56 s. The two steps that follow reach
      // 0.60 s, so the end is caught between them.
      seconds(c.endsAfter - 0.02f);
      EXPECT_TRUE(u.stun);
      seconds(0.04f);
      EXPECT_FALSE(u.stun);
    } else if (c.stunned) {
      seconds(3);
      EXPECT_TRUE(u.stun);
      EXPECT_FALSE(u.scriptRemove[4]->enabled());
    }
  }
}

TEST_F(Life, ReStunRestartsTheTimeInsteadOfAdding) {
  UnitLife& u = fighter("enemy");
  u.StunActivate(2);
  seconds(1);
  u.StunActivate(2); // ends 1.176 s from now (2.176), not at 2.35
  seconds(1.1f);
  // 2.1 s after the first stun: its own end, due at 1.176 s, must have been dropped when the
  // second one began.
  EXPECT_TRUE(u.stun);
  seconds(0.12f); // 2.22 s
  EXPECT_FALSE(u.stun);

  // A re-stun of strength 0 ends the stun at once (the next delayed-call pass).
  u.StunActivate(2);
  seconds(0.2f);
  // Strength 0 does nothing to a fighter that is not stunned, but on a stunned one it replaces the
  // remaining time with none.
  u.StunActivate(0);
  w.step(1);
  EXPECT_FALSE(u.stun);
  for (auto& c : u.scriptRemove) EXPECT_TRUE(c->enabled());
}

TEST_F(Life, ThePlayersStunKeepsItsAcceleration) {
  UnitLife& p = fighter("player");
  p.playDir->accel = 1.7f;
  p.playDir->direction = {1, 0};
  p.StunActivate(1);
  // An enemy would have been set to 0.4 here; the player loses the direction but keeps the
  // acceleration.
  EXPECT_FLOAT_EQ(p.playDir->accel, 1.7f);
  EXPECT_EQ(p.playDir->direction, Vec2(0, 0));
}

TEST_F(Life, RemoveStunOnlyActsOnALivingStunnedBody) {
  UnitLife& u = fighter("enemy");
  u.RemoveStun();
  // stunAfter is set when a stun ends, so its staying false shows that the call returned without
  // doing anything.
  EXPECT_FALSE(u.stunAfter);
  u.StunActivate(3);
  // Health is set to 0 by hand, without a death, so that it alone decides whether RemoveStun acts.
  u.MaxHp = 0;
  u.RemoveStun();
  EXPECT_TRUE(u.stun);
  EXPECT_FALSE(u.scriptRemove[0]->enabled());
}

TEST_F(Life, ChangeFactionMovesTheEntryAndTheLayers) {
  UnitLife& u = fighter("enemy", {3, 0});
  PlayerDirection& b = *u.playDir;
  // Holds the addresses of the eleven body handles, so each loop below looks at the same complete
  // set of parts.
  auto parts = {&b.tete, &b.main_1, &b.main_2, &b.bras_1,   &b.bras_2,  &b.rb,
                &b.rb2,  &b.Pied1,  &b.Pied2,  &b.jambe_1R, &b.jambe_2R};
  auto head = [&] { return b.tete->object().getComponent<hb::SpriteView>()->color; };
  u.changeFaction(PlayerSideLayer);
  EXPECT_TRUE(u.Ally);
  EXPECT_TRUE(u.listed(true));
  EXPECT_FALSE(u.listed(false));
  EXPECT_EQ(gm->ennemyCount(), 0);
  for (auto* p : parts) EXPECT_EQ((*p)->object().layer(), PlayerSideLayer);
  EXPECT_EQ(head(), (hb::Color{1, 0, 0, 1}));

  // Again on the same side: the lists stay, the layers and the head are written again.
  b.tete->object().setLayer(EnemySideHitboxLayer);
  // The torso is already on this side's layer, so no second entry is made, yet the head that was
  // moved by hand gets its layer back.
  u.changeFaction(PlayerSideLayer);
  EXPECT_EQ(gm->allyCount(), 1);
  EXPECT_EQ(b.tete->object().layer(), PlayerSideLayer);

  // Takes no layer and brings the fighter back to the enemy side, with the head in its own colour
  // again instead of red.
  u.changeFactionDelay();
  EXPECT_FALSE(u.Ally);
  EXPECT_TRUE(u.listed(false));
  EXPECT_FALSE(u.listed(true));
  for (auto* p : parts) EXPECT_EQ((*p)->object().layer(), EnemySideLayer);
  EXPECT_EQ(head(), u.col);

  // The list only moves when the torso is on the other side's layer first.
  b.rb->object().setLayer(LooseObjectLayer);
  u.changeFaction(PlayerSideLayer);
  // The torso was on neither side's layer, so the entry and the Ally flag stay as they were
  // although every call writes the layers.
  EXPECT_TRUE(u.listed(false));
  EXPECT_FALSE(u.Ally);
  EXPECT_EQ(b.rb->object().layer(), PlayerSideLayer);
}

// Counts the steps in which a trigger overlaps something.
class TouchCounter : public hb::Component {
public:
  // The test sets this back to 0 to measure a fresh stretch of steps.
  int stays = 0;
  void onTriggerStay(hb::Collider&) override { ++stays; }
};

TEST_F(Life, LayerChangesRefilterContactsAtOnce) {
  // A player-side strike zone over the enemy's torso: it touches an enemy-side body, not a
  // player-side one nor a corpse.
  struct Case {
    const char* name;
    bool convert, kill;
    bool touching;
  };
  // The first case changes nothing and shows that the zone goes on touching an ordinary enemy. The
  // two flags also place the fighters at 0, 10 and 20, out of reach of each other's zones.
  for (const Case c : {Case{"enemy", false, false, true}, Case{"converted", true, false, false},
                       Case{"corpse", false, true, false}}) {
    SCOPED_TRACE(c.name);
    UnitLife& u = fighter("enemy", {float(c.convert) * 10 + float(c.kill) * 20, 0});
    hb::SceneObject& zone = w.engine.createObject("zone");
    zone.setLayer(PlayerSideHitboxLayer);
    zone.setPosition(u.playDir->rb->position() + Vec2{0, 0.3f});
    zone.addComponent<hb::BoxCollider>(Vec2{1.2f, 2.5f}).setTrigger(true);
    auto& count = zone.addComponent<TouchCounter>();
    w.step(3);
    // The overlap has to exist before the change; otherwise a count of 0 afterwards would prove
    // nothing.
    ASSERT_GT(count.stays, 0);
    if (c.convert) u.changeFaction(PlayerSideLayer);
    if (c.kill) u.ApplyDamage(1000);
    w.step(2);
    // Two steps let the new layer take effect, then the count starts again, so the five steps
    // below are measured without earlier touches.
    count.stays = 0;
    w.step(5);
    EXPECT_EQ(count.stays > 0, c.touching);
  }
}

TEST_F(Life, EnlargementStacksAndUndoesKeepingTheJoints) {
  UnitLife& u = fighter("enemy");
  w.step(25);
  auto joints = u.object().getComponentsInChildren<hb::HingeJoint>();
  // Largest distance between the two world anchor points of a joint.
  auto gap = [&] {
    float worst = 0;
    for (hb::HingeJoint* j : joints) {
      Vec2 a = j->object().transformPoint(j->anchor());
      // Both anchors are turned into world points, which coincide in an unstretched joint. Each
      // hinge of the rig needs a connected body here, as it is used without a check.
      Vec2 c = j->connectedBody()->object().transformPoint(j->connectedAnchor());
      worst = std::max(worst, (a - c).magnitude());
    }
    return worst;
  };
  auto scale = [&] { return u.playDir->rb->object().localScale().x; };
  // Limbs grow about their own centres, so the joints are pulled back together by the solver
  // within a second of each change; the fighter stands all along. A bigger, heavier body
  // stretches its joints more under its own weight: the bound grows with the scale.
  auto settleAndCheck = [&](float s) {
    seconds(s);
    SCOPED_TRACE(testing::Message() << "at " << w.engine.time().fixedTime << " s");
    EXPECT_LT(gap(), 0.1f * scale());
    EXPECT_TRUE(hbtest::FighterWorld::pose(*u.playDir).standing());
  };

  u.BiggerReverseTimer();
  EXPECT_FLOAT_EQ(scale(), 1.5f);
  // One enlargement multiplies the size by 1.5 and the resistance by 2.
  EXPECT_FLOAT_EQ(u.DamageRes, 2);
  for (hb::RigidBody* b : bodies(u)) EXPECT_FLOAT_EQ(b->object().localScale().z, 1.5f);
  // This helper also moves time on, so its seconds count in the timeline: the next call comes 0.5
  // s after the first, and the one after that at 1.5 s.
  settleAndCheck(0.5f);
  u.BiggerReverseTimer(); // within the first second: ignored
  EXPECT_FLOAT_EQ(scale(), 1.5f);
  seconds(1);
  u.BiggerReverseTimer(); // 1.5 s after the first: stacks
  EXPECT_FLOAT_EQ(scale(), 2.25f);
  EXPECT_FLOAT_EQ(u.DamageRes, 4);
  settleAndCheck(1);
  u.ApplyDamage(8);
  // With the resistance at 4 the hit of 8 costs 2 of the 30.
  EXPECT_FLOAT_EQ(u.MaxHp, 28);

  // The clock stood at 2.5 s. Each enlargement is undone by its own timer about 10 s after it
  // began: the one from 0 s is gone at 10.1 s, the one from 1.5 s at 11.6 s.
  seconds(7.6f); // 10.1 s: the first start is undone
  // Undoing leaves small rounding errors, hence a tolerance here in place of the float comparison
  // used on the way up.
  EXPECT_NEAR(scale(), 1.5f, 1e-5);
  EXPECT_FLOAT_EQ(u.DamageRes, 2);
  settleAndCheck(1);
  seconds(0.5f); // 11.6 s: both undone
  EXPECT_NEAR(scale(), 1, 1e-5);
  EXPECT_FLOAT_EQ(u.DamageRes, 1);
  for (hb::RigidBody* b : bodies(u)) EXPECT_NEAR(b->object().localScale().z, 1, 1e-5);
  settleAndCheck(1);
  for (hb::HingeJoint* j : joints) {
    EXPECT_TRUE(j->enabled());
    EXPECT_TRUE(j->inWorld());
  }
}

TEST_F(Life, ToxicStateStretchesTheLimbsOnce) {
  UnitLife& u = fighter("enemy");
  u.ToxicState();
  EXPECT_TRUE(u.toxic);
  EXPECT_FALSE(u.playDir->corpsScript1->enabled());
  EXPECT_FALSE(u.playDir->corpsScript2->enabled());
  EXPECT_EQ(u.playDir->BrasType, 1);
  std::vector<hb::Vec3> first;
  for (hb::RigidBody* b : bodies(u)) {
    hb::Vec3 s = b->object().localScale();
    ASSERT_TRUE(b->object().compareTag(BodyPartTag));
    // Each limb gets a random factor between 1 and 2, the same for x and y, with the depth left
    // alone.
    EXPECT_GE(s.x, 1);
    EXPECT_LE(s.x, 2);
    EXPECT_FLOAT_EQ(s.x, s.y);
    EXPECT_FLOAT_EQ(s.z, 1);
    first.push_back(s);
  }
  u.ToxicState();
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(bodies(u)[i]->object().localScale(), first[i]);
  w.step(50);
  for (auto* j : u.object().getComponentsInChildren<hb::HingeJoint>()) EXPECT_TRUE(j->inWorld());
}

TEST_F(Life, ParalysisFreezesForOneAndAHalfSeconds) {
  // It starts 3 units up and moves for 10 steps first, so the zero velocities below are the work
  // of the paralysis and not of a rig at rest.
  UnitLife& u = fighter("enemy", {0, 3});
  w.step(10);
  u.ParalyseReverseTimer();
  for (hb::RigidBody* b : bodies(u)) {
    EXPECT_EQ(b->velocity(), Vec2(0, 0));
    // Just the rotation is locked; the position is not among the constraints.
    EXPECT_EQ(b->constraints(), hb::kFreezeRotation);
  }
  // 1.46 s are 73 steps and the next 0.06 s another 3, so the end at 1.5 s, step 75, lies between
  // the two checks.
  seconds(1.46f);
  EXPECT_EQ(bodies(u)[0]->constraints(), hb::kFreezeRotation);
  seconds(0.06f);
  for (hb::RigidBody* b : bodies(u)) EXPECT_EQ(b->constraints(), hb::kFreezeNone);
}

TEST_F(Life, DesRigidTakesTheCorpseOutOfTheSimulation) {
  UnitLife& u = fighter("enemy", {0, 2});
  u.ApplyDamage(1000);
  u.DesRigid();
  w.step(1);
  // Read after a step with the bodies already out of the simulation. The rig hangs in the air, so
  // 50 more steps would move it if gravity still acted.
  const Vec2 at = u.playDir->rb->position();
  for (hb::RigidBody* b : bodies(u)) EXPECT_FALSE(b->simulated());
  w.step(50);
  EXPECT_EQ(u.playDir->rb->position(), at);
}

TEST_F(Life, DeathSoundByDistanceAndTheEffectsSwitch) {
  struct Case {
    float x;
    int priority;
    bool heard;
    float volume;
  };
  // Camera at the origin; the torso stands 1.44 above the ankles.
  const float y = 1.44f;
  // The volume is 1 - d² / 2500, held at 0.4 from above. At x = 40 the squared distance is 1600 +
  // 2.07, which gives 0.36. At 49.9 about 0.003 would be left and no sound is expected. The last
  // row is near enough to be heard but is silenced by the source's priority of 127.
  const Case cases[] = {
      {0, 128, true, 0.4f},   {40, 128, true, std::min(0.4f, 1 - (1600 + y * y) / 2500)},
      {49.9f, 128, false, 0}, {60, 128, false, 0},
      {0, 127, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // The rows share one audio service, so the plays of the row before are cleared to keep the
    // count at 0 or 1.
    w.engine.service<hb::AudioService>().clearPlays();
    source->priority = c.priority;
    UnitLife& u = fighter("enemy", {c.x, 0});
    u.ApplyDamage(1000);
    // Taken right at the death, before the corpse falls; the sound follows 0.2 s later, and the
    // tolerance below allows for what moves until then.
    const Vec2 t = u.playDir->rb->position();
    seconds(0.3f);
    ASSERT_EQ(deathPlays(), c.heard ? 1u : 0u);
    if (c.heard) {
      const float d2 = t.sqrMagnitude();
      const auto& play = w.engine.service<hb::AudioService>().plays().back();
      EXPECT_NEAR(play.volume, distanceVolume(d2, 2500, 0.4f), 0.01f);
      // Checks against the number in the table, so that an error in distanceVolume itself would
      // not slip through the line above.
      EXPECT_NEAR(play.volume, c.volume, 0.05f);
    }
  }
}

TEST_F(Life, DeathSoundIsHeardFromTheGameCamera) {
  hb::SceneObject& view = w.engine.createObject("Game Camera");
  // Placed right beside the fighter and created before it, because the fighter already holds this
  // Cam when its creation returns.
  view.setPosition(hb::Vec3{45, 1, -10});
  Cam& cam = view.addComponent<Cam>();
  UnitLife& u = fighter("enemy", {45, 0});
  EXPECT_EQ(u.camData.get(), &cam);
  u.ApplyDamage(1000);
  seconds(0.3f);
  ASSERT_EQ(deathPlays(), 1u);
  // From the render camera at the origin it would be about 0.19.
  EXPECT_FLOAT_EQ(w.engine.service<hb::AudioService>().plays().back().volume, 0.4f);
}

TEST_F(Life, BossEntersWithADownwardPush) {
  // A boss kind comes from the same builder with the boss flag set before it wakes.
  hb::Registry::get().addTemplate("life_test_boss", [](hb::SceneObject& root, hb::Engine& e) {
    content::buildFighter(root, e, content::fighterKind("enemy"));
    root.getComponent<UnitLife>()->boss = true;
  });
  hb::SceneObject* o = w.engine.instantiate("life_test_boss", {0, 5});
  PlayerDirection* b = o->getComponent<PlayerDirection>();
  // Read without a step in between, so the push has to be given during creation, before gravity or
  // a contact can alter it.
  EXPECT_EQ(b->rb2->velocity(), Vec2(0, -200));
}

TEST_F(Life, DamagedAuthoredValuesAreRefusedWhenTheRigLoads) {
  auto& r = hb::Registry::get();
  r.addTemplate("life_test_short", [](hb::SceneObject& root, hb::Engine& e) {
    content::buildFighter(root, e, content::fighterKind("enemy"));
    // Cuts the list down to three entries; the stun table above uses index 4, so the real list has
    // at least five.
    root.getComponent<UnitLife>()->scriptRemove.resize(3);
  });
  r.addTemplate("life_test_res0", [](hb::SceneObject& root, hb::Engine& e) {
    content::buildFighter(root, e, content::fighterKind("enemy"));
    root.getComponent<UnitLife>()->DamageRes = 0;
    root.getComponent<UnitLife>()->stunRes = 0;
  });

  hb::log::Capture log;
  hb::SceneObject* shortList = w.engine.instantiate("life_test_short", {-3, 0});
  EXPECT_TRUE(log.contains("UnitLife on 'life_test_short': scriptRemove has 3 entries"))
      << log.text();
  // The stun still reaches the body controller, and ends.
  UnitLife& s = *shortList->getComponent<UnitLife>();
  s.playDir->direction = {1, 0};
  s.StunActivate(1);
  EXPECT_EQ(s.playDir->direction, Vec2(0, 0));
  EXPECT_FLOAT_EQ(s.playDir->accel, 0.4f);
  // Strength 1 lasts 1 / 1.7 = 0.59 s, so it is over by now.
  seconds(0.7f);
  EXPECT_FALSE(s.stun);

  log.clear();
  hb::SceneObject* res0 = w.engine.instantiate("life_test_res0", {3, 0});
  EXPECT_TRUE(log.contains("UnitLife on 'life_test_res0': DamageRes is 0, must be above 0"))
      << log.text();
  EXPECT_TRUE(log.contains("stunRes is 0")) << log.text();
  UnitLife& z = *res0->getComponent<UnitLife>();
  z.ApplyDamage(10);
  // 30 - 10 = 20, as with a resistance of 1; dividing by the authored 0 would have made the damage
  // endless.
  EXPECT_FLOAT_EQ(z.MaxHp, 20) << "a refused resistance does not kill on the first hit";
  EXPECT_FALSE(z.InstantDeath);

  r.addTemplate("life_test_hp0", [](hb::SceneObject& root, hb::Engine& e) {
    content::buildFighter(root, e, content::fighterKind("enemy"));
    root.getComponent<UnitLife>()->MaxHp = 0;
  });
  log.clear();
  w.engine.instantiate("life_test_hp0", {6, 0});
  EXPECT_TRUE(log.contains("UnitLife on 'life_test_hp0': MaxHp is 0, must be above 0"))
      << log.text();

  // The real rig passes the checks.
  EXPECT_TRUE(fighter("enemy").validate().empty());
  // validate returns the list of complaints, so empty means that the authored values passed.
  EXPECT_TRUE(fighter("player").validate().empty());
}

} // namespace

namespace {

TEST(LifeOrder, ARegistryPlacedAfterTheFightersStillListsThem) {
  // A bare world and not the Life fixture, whose constructor would place the registry before any
  // fighter.
  hbtest::FighterWorld w;
  w.ground();
  UnitLife& e = *w.fighter("enemy").Char;
  UnitLife& p = *w.fighter("player", {3, 0}).Char;
  EXPECT_FALSE(e.gm);
  GameManage* gm = w.engine.instantiate("GameManage", {0, 0})->getComponent<GameManage>();
  // One step is enough for both lives to find the late registry and enter themselves on their
  // sides.
  w.step(1);
  EXPECT_EQ(e.gm.get(), gm);
  EXPECT_TRUE(e.listed(false));
  EXPECT_TRUE(p.listed(true));
  e.ApplyDamage(1000);
  // The link made late also works the other way: the death takes the enemy off the list again.
  EXPECT_EQ(gm->ennemyCount(), 0);
}

} // namespace
