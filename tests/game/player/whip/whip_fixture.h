#pragma once
// The sword's world (a flat floor, the shared audio source, the game camera, the weapon register
// and the armed player from the real rig) with the whip equipped by the player's controller
// in place of the sword.
#include <functional>

#include "engine/render/line_strip.h"
#include "game/core/body/strand.h"
#include "game/player/fouet_pl.h"
#include "tests/game/player/sword/sword_fixture.h"

namespace whiptest {

class WhipWorld : public swordtest::SwordWorld {
protected:
  WhipWorld() {
    cc->stam = 1;
    cc->AbilitiesNum = {9, 0};
    cc->equipPower(9);
    whip = dynamic_cast<fouetPl*>(cc->secAbility.get());
    w.step(2);
  }

  // A record like the whip's own with changes (the whip then uses it).
  template <class F> void useWhipRecord(F&& change) {
    Punch p = *whip->DataPunch;
    change(p);
    whip->DataPunch = std::make_shared<const Punch>(std::move(p));
  }

  // Starts a use along d with button 0, as the player does.
  void pressWhip(hb::Vec2 d = {1, 0}) {
    cc->stam = 1;
    player->direction = d;
    cc->onPress(0);
  }

  // Presses, then steps until the use ends (at most maxSteps). afterWhip(n) runs in step n of
  // the use (1 = set-up) right after the whip's script. Returns the step in which the use
  // ended (0: still running).
  int lash(const std::function<void(int)>& afterWhip, hb::Vec2 d = {1, 0}, int maxSteps = 80) {
    int n = 0;
    auto& probe = w.probe([&] {
      if (afterWhip) afterWhip(n);
    });
    pressWhip(d);
    int ended = 0;
    for (int step = 1; step <= maxSteps && !ended; ++step) {
      n = step;
      w.step(1);
      if (!whip->enabled()) ended = step;
    }
    probe.fn = nullptr;
    w.engine.destroy(&probe.object());
    player->direction = {};
    return ended;
  }

  float length() const { return whip->fouet->targetDist; }
  hb::SceneObject& tip() const { return whip->rb->object(); }

  fouetPl* whip = nullptr;
};

} // namespace whiptest
