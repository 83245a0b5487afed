#pragma once
// The scene the fight tests build on: the faction registry, a flat floor, the shared audio
// source, the game camera and the scene's weapon register with its hit-particle pool; a loose
// weapon body to clash with, still enemies, records the test may change.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "game/core/attack/attack_records.h"
#include "tests/support/fighter_fixture.h"

namespace hb {
class AudioSource;
class RigidBody;
} // namespace hb
class Cam;
class weaponList;
class PlayerDirection;

namespace hbtest {

struct FightScene {
  hb::AudioSource* source = nullptr;
  Cam* cam = nullptr; // on "Main Camera" at z -10
  weaponList* pool = nullptr;
};
// Builds the scene in w (no floor when `floor` is false).
FightScene buildFightScene(FighterWorld& w, bool floor = true);

// A weightless body tagged as a weapon with a thin trigger box, parked high above the floor.
hb::RigidBody& looseBlade(FighterWorld& w);

// A still enemy from the real rig far from the player and from the other far enemies
// (x = 40 + 12 index): its controller's analysis is cancelled, one step starts its life, then
// its health is set.
PlayerDirection& farEnemy(FighterWorld& w, int index, float maxHp);

// The pool's effects that are playing.
int activeParticles(const weaponList& pool);

// A test in the fight scene, its world seeded with `seed`.
class FightTest : public ::testing::Test {
protected:
  explicit FightTest(uint64_t seed, bool floor = true) : w(seed) {
    const FightScene s = buildFightScene(w, floor);
    source = s.source;
    cam = s.cam;
    pool = s.pool;
  }

  // A character of a registered template with its enemy controller stopped.
  PlayerDirection& stopped(const std::string& templateName, hb::Vec2 at);
  // An enemy from the real rig that stands still: its controller is stopped.
  PlayerDirection& enemyAt(hb::Vec2 at);
  int activeParticles() const { return hbtest::activeParticles(*pool); }
  // The ability's record replaced by a copy the test may change.
  template <class S> static Punch& ownRecord(S& s) {
    auto r = std::make_shared<Punch>(*s.DataPunch);
    s.DataPunch = r;
    return *r;
  }
  hb::AudioService& audio() { return w.engine.service<hb::AudioService>(); }

  FighterWorld w;
  hb::AudioSource* source = nullptr;
  Cam* cam = nullptr;
  weaponList* pool = nullptr;
};

} // namespace hbtest
