#pragma once
// The sword's world (flat floor, camera, weapon register, the real player with its controller)
// with one of the player's other weapon powers put in slot 0 and equipped through the
// controller, as a press of button 0 does.
#include <functional>

#include "engine/audio/audio_service.h"
#include "engine/render/particle_system.h"
#include "game/player/combat_control.h"
#include "tests/game/player/sword/sword_fixture.h"

namespace powertest {

template <class Power> class PowerWorld : public swordtest::SwordWorld {
protected:
  explicit PowerWorld(int powerNumber) : number(powerNumber) {
    cc->AbilitiesNum[0] = number;
    cc->stam = 1;
    cc->equipPower(number);
    power = dynamic_cast<Power*>(cc->secAbility.get());
    w.step(1); // the sword's object goes
  }

  // A record like the power's own with changes (the power then uses it).
  template <class F> void changeRecord(F&& change) {
    Punch p = *power->DataPunch;
    change(p);
    power->DataPunch = std::make_shared<const Punch>(std::move(p));
  }

  // Presses button 0 with the joystick at d, then steps until the use ends (at most
  // maxSteps). after(n) runs in step n of the use (1 = set-up) right after the power's script,
  // where the world step's contacts of that step would reach it. Returns the step in which
  // the use ended (0: still running).
  int use(const std::function<void(int)>& after, hb::Vec2 d = {1, 0}, int maxSteps = 80) {
    int n = 0;
    auto& probe = w.probe([&] {
      if (after) after(n);
    });
    cc->stam = 1; // the controller would force the sword back without stamina
    player->direction = d;
    cc->onPress(0);
    int ended = 0;
    for (int step = 1; step <= maxSteps && !ended; ++step) {
      n = step;
      w.step(1);
      if (!power->enabled()) ended = step;
    }
    probe.fn = nullptr;
    w.engine.destroy(&probe.object());
    player->direction = {};
    return ended;
  }

  int number;
  Power* power = nullptr;
};

} // namespace powertest
