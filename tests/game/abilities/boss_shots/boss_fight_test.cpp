// Both bosses fighting a player in a walled pit with their own controllers: each keeps its body
// together and inside the pit, hurts the player, and (its arms given back after every move)
// keeps up with a player thrown across the pit.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/bosses/spider_boss.h"
#include "content/bosses/storm_boss.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fighter_fixture.h"

namespace {

TEST(BossFight, EachBossHurtsAPlayerAndStaysInOnePiece) {
  for (const char* name : {content::StormBossTemplate, content::SpiderBossTemplate}) {
    SCOPED_TRACE(name);
    hbtest::FighterWorld w{5};
    w.engine.instantiate("GameManage", {0, 0});
    w.ground({{-14, 12}, {-14, 0}, {14, 0}, {14, 12}}); // a walled pit
    w.audioSource();
    PlayerDirection& player = w.fighter("player", {-5, 0});
    player.Char->IninityHP = true; // the player stays to be hit for the whole fight
    hb::SceneObject* boss = w.engine.instantiate(name, {1, 0});
    ASSERT_NE(boss, nullptr);
    auto* body = boss->getComponentInChildren<PlayerDirection>(true);
    ASSERT_NE(body, nullptr);
    int hits = 0;
    bool wasStunned = false;
    w.probe([&] {
      if (player.Char->stun && !wasStunned) ++hits;
      wasStunned = player.Char->stun;
    });
    float nearest = 1e9f;
    for (int i = 0; i < 1500; ++i) {
      w.step(1);
      if (i >= 1000)
        nearest = std::min(nearest, std::abs(player.rb->position().x - body->rb->position().x));
    }
    EXPECT_GT(hits, 0) << "the boss never reached the player";
    EXPECT_LT(nearest, 4) << "the boss stopped following the player";
    for (hb::RigidBody* b : {body->rb.get(), body->rb2.get(), body->tete.get(), body->main_1.get(),
                             body->Pied1.get()}) {
      const hb::Vec2 p = b->position();
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
      EXPECT_LT(std::abs(p.x), 14);
      EXPECT_GT(p.y, -0.5f);
      EXPECT_LT(p.y, 12);
      EXPECT_LT((p - body->rb->position()).magnitude(), 4) << b->object().name();
    }
  }
}

} // namespace
