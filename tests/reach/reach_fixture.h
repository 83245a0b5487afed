#pragma once
// The real floor scene and menu, seeded, driven by a scripted player through the keyboard's
// virtual fingers: the arrows steer the floating joystick and J, K, L hold the three on-screen
// buttons, the same path a player's touches take.
#include <algorithm>
#include <string>

#include "engine/input/input.h"
#include "game/player/combat_control.h"
#include "tests/support/generator_fixture.h"

namespace reachtest {

class ReachTest : public floortest::FloorTest {
protected:
  // Loads `scene` with GameInstance::Level = floor (left alone when floor is negative), the
  // player arriving with full stamina (as from a floor where it slashed), so the slot buttons
  // show.
  // Each floor draws from its own seed: the build's draws depend on the seed alone.
  void load(const std::string& scene, int floor, uint64_t seed) {
    input().releaseAll();
    e().random().setSeed(seed * 1000 + uint64_t(std::max(floor, 0)));
    if (floor >= 0) gi()->Level = floor;
    gi()->energy = 1;
    ASSERT_TRUE(e().loadSceneNow(scene)) << scene;
    step(1);
  }
  hb::InputService& input() { return e().service<hb::InputService>(); }
  void holdKey(hb::Key k, bool down) {
    if (down)
      input().keyDown(k);
    else
      input().keyUp(k);
  }
  // Holds the key for `steps` steps.
  void tapKey(hb::Key k, int steps) {
    holdKey(k, true);
    step(steps);
    holdKey(k, false);
  }
  combatControl* controller() {
    hb::SceneObject* p = player();
    return p ? p->getComponentInChildren<combatControl>() : nullptr;
  }
  // The button of the selected slot.
  hb::Key selectedButtonKey() {
    const combatControl* cc = controller();
    return cc && cc->SelectedIcon == 1 ? hb::Key::Button1 : hb::Key::Button0;
  }
};

} // namespace reachtest
