// The spawn trigger and its inactive group, and the marker components.
#include <gtest/gtest.h>

#include <array>

#include "content/enemies/enemy_kinds.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/ai/placeholders.h"
#include "game/core/ai/random_renemy_gen.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/game_manage.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

class Spawn : public ::testing::Test {
protected:
  Spawn() {
    gm = w.engine.instantiate("GameManage", {0, 0})->getComponent<GameManage>();
    w.ground();
    group = &content::buildEnemyGroup(w.engine, "Group", "enemy", kAt);
    gen = &content::buildSpawnTrigger(w.engine, {0, 2}, {1, 4}, *group);
  }

  // A falling block on the given layer dropped into the trigger.
  hb::SceneObject& dropBlock(int layer) {
    hb::SceneObject& o = w.engine.createObject("block");
    o.setLayer(layer);
    o.setPosition(Vec2{0, 5});
    o.addComponent<hb::RigidBody>();
    o.addComponent<hb::BoxCollider>(Vec2{0.4f, 0.4f});
    return o;
  }

  std::vector<ennemyManag*> members() const {
    return group->getComponentsInChildren<ennemyManag>(true);
  }

  static constexpr std::array<Vec2, 2> kAt{{{10, 0}, {12, 0}}};
  hbtest::FighterWorld w{3};
  GameManage* gm = nullptr;
  hb::SceneObject* group = nullptr;
  randomRenemyGen* gen = nullptr;
};

TEST_F(Spawn, GroupSleepsUntilThePlayersSideEntersTheTrigger) {
  ASSERT_EQ(members().size(), 2u);
  hb::Ref<hb::SceneObject> trigger = &gen->object();
  w.step(30);
  // Inactive members have not woken: off the lists, no analysis, bodies out of the world.
  EXPECT_EQ(gm->ennemyCount(), 0);
  for (ennemyManag* m : members()) EXPECT_FALSE(m->isInvoking("Analyse"));

  // A body of the enemy side falls through the trigger: nothing happens.
  dropBlock(EnemySideLayer);
  w.step(60);
  EXPECT_FALSE(gen->Production);
  EXPECT_FALSE(group->activeSelf());

  // A player-side body: the group wakes in that frame and the trigger removes itself.
  dropBlock(PlayerSideLayer);
  int steps = 0;
  while (!group->activeSelf() && steps < 100) w.step(1), ++steps;
  ASSERT_TRUE(group->activeSelf());
  EXPECT_FALSE(trigger) << "the trigger is destroyed at the end of the frame";
  EXPECT_EQ(gm->ennemyCount(), 2);
  for (ennemyManag* m : members()) {
    EXPECT_TRUE(m->isInvoking("Analyse"));
    EXPECT_TRUE(gm->contains(*m->ennemy, false));
  }
  // The released fighters stand where they were placed.
  w.step(100);
  for (ennemyManag* m : members()) {
    EXPECT_TRUE(hbtest::FighterWorld::pose(*m->playDir).standing(40));
  }
}

TEST_F(Spawn, PlayersFighterWalkingInReleasesTheGroup) {
  PlayerDirection& player = w.fighter("player", {-4, 0});
  player.direction = {1, 0};
  w.step(50 * 3);
  EXPECT_TRUE(group->activeSelf());
  EXPECT_EQ(gm->ennemyCount(), 2);
}

TEST(Markers, PlaceholdersAttachAndDoNothing) {
  hb::Engine e;
  hb::SceneObject& o = e.createObject("carrier");
  o.addComponent<BellyAttack>();
  o.addComponent<ColSchemeEnemy>();
  o.addComponent<DefensePos>();
  o.addComponent<morsure>();
  o.addComponent<particles_e>();
  o.addComponent<toxicStick>();
  o.addComponent<whip>();
  o.addComponent<zombieGrab>();
  o.addComponent<attackBehavior>();
  e.runSteps(5);
  EXPECT_EQ(o.components().size(), 9u);
  EXPECT_EQ(o.position(), hb::Vec3{});
}

} // namespace
