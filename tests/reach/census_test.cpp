// Census of play: every scene a player reaches from the menu (the menu, every story floor 0 to
// 79 and the arcade's stages, over several seeds), each played for a few seconds by a scripted
// player who takes the floor's power-ups, presses the three buttons and, in the arcade, walks on
// to the stage's boss room. Every component class of game/ (the table is generated from the
// class heads at build time) must be created by some scene, or stand in the short list of
// exceptions below with its reason.
#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "content/scenes/arcade.h"
#include "engine/input/input.h"
#include "game/world/flow/arcade_run.h"
#include "game/world/objects/power_up.h"
#include "tests/game_component_classes.h"
#include "tests/reach/reach_fixture.h"

namespace {

using namespace reachtest;

// A scene of the census and the floor indices it is played on (none: played once).
struct CensusScene {
  std::string scene;
  std::vector<int> floors;
};

std::vector<int> storyFloors() {
  std::vector<int> f(80);
  std::iota(f.begin(), f.end(), 0);
  return f;
}

std::vector<CensusScene> censusScenes() {
  return {
      {"menu", {}},
      {content::FloorSceneName, storyFloors()},
      {content::ArcadeSceneName, {0, 15, 25, 35, 75}}, // the stages and their boss rooms
  };
}

constexpr int kSeeds[] = {1, 2, 3};

// Classes no scene creates, each with its reason.
const std::map<std::string, std::string>& exceptions() {
  static const std::map<std::string, std::string> list = {
      {"UnStuckPlayer", "it lifts any fighter that stands still for a second, six units at once; "
                        "no rig carries it"},
  };
  return list;
}

std::string className(const hb::Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                           std::free);
  return status == 0 && d ? d.get() : mangled;
}

class Census : public ReachTest {
protected:
  std::set<std::string> seen;
  void record() {
    for (hb::Component* c : e().findAll<hb::Component>(true)) seen.insert(className(*c));
  }
  void stepRecording(int n) {
    for (int i = 0; i < n; i += 10) {
      step(10);
      record();
    }
  }
  // A few seconds of play: take every power-up standing on the floor, firing each taken power
  // once with the joystick held, then the three buttons in turn.
  void playBriefly() {
    record();
    stepRecording(60); // the pick-ups become collectable after 1.2 s
    for (PowerUp* p : e().findAll<PowerUp>()) {
      if (!player()) break;
      movePlayerTo(p->object().position2() - hb::Vec2{0, 0.8f});
      stepRecording(10);
      holdKey(hb::Key::Right, true);
      tapKey(selectedButtonKey(), 4);
      stepRecording(20);
      holdKey(hb::Key::Right, false);
    }
    holdKey(hb::Key::Left, true);
    for (hb::Key k : {hb::Key::Button0, hb::Key::Button1, hb::Key::Button2}) {
      tapKey(k, 4);
      stepRecording(30);
    }
    holdKey(hb::Key::Left, false);
    stepRecording(40);
    walkArcadeZones();
  }
  // In the arcade, on through the zones to the stage's boss room: the enemies of each fall and
  // the player steps through its way on.
  void walkArcadeZones() {
    ArcadeRun* run = e().findFirst<ArcadeRun>();
    for (int zone = 0; run && zone < kArcadeZones; ++zone) {
      const int made = run->made;
      for (int i = 0; i < kZoneSteps && run->made == made; i += 10) {
        killEnemies();
        if (hb::SceneObject* w = run->wayOn(); w && !w->activeSelf())
          movePlayerTo(w->position2() + hb::Vec2{1.5f, 0.3f});
        stepRecording(10);
      }
    }
  }
  static constexpr int kArcadeZones = 8, kZoneSteps = 600;
};

TEST_F(Census, EveryComponentClassOfTheGameIsCreatedInPlay) {
  for (const CensusScene& s : censusScenes()) {
    const std::vector<int> floors = s.floors.empty() ? std::vector<int>{-1} : s.floors;
    for (int floor : floors)
      for (int seed : kSeeds) {
        SCOPED_TRACE(s.scene + " floor " + std::to_string(floor) + " seed " + std::to_string(seed));
        load(s.scene, floor, seed);
        playBriefly();
      }
  }

  // A class counts as created when it or a class deriving from it was.
  std::map<std::string, std::vector<std::string>> bases;
  for (const GameComponentClass& c : kGameComponentClasses) {
    auto& b = bases[c.name];
    std::string word;
    for (const char* p = c.bases;; ++p) {
      if (*p == ' ' || *p == '\0') {
        if (!word.empty()) b.push_back(word);
        word.clear();
        if (!*p) break;
      } else {
        word += *p;
      }
    }
  }
  std::set<std::string> created;
  std::vector<std::string> open(seen.begin(), seen.end());
  while (!open.empty()) {
    const std::string c = open.back();
    open.pop_back();
    if (!bases.count(c) || !created.insert(c).second) continue;
    for (const std::string& b : bases[c]) open.push_back(b);
  }

  std::string missing, stale;
  for (const auto& [name, unused] : bases)
    if (!created.count(name) && !exceptions().count(name)) missing += " " + name;
  for (const auto& [name, reason] : exceptions())
    if (created.count(name) || !bases.count(name)) stale += " " + name;
  EXPECT_EQ(missing, "") << "component classes of game/ that no scene creates";
  EXPECT_EQ(stale, "") << "exceptions that play creates after all, or that no longer exist";
}

} // namespace
