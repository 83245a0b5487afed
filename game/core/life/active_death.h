#pragma once
// The corpse. Switched on by the death sequence: it keeps the legs, feet and balances off while
// the body still moves, and once the torso has been still for 100 steps in a row it freezes
// the body and removes the character 5 s later (the player's fighter stays).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class UnitLife;

class ActiveDeath : public hb::Component {
public:
  hb::Ref<UnitLife> character;
  int time = 0;      // steps the corpse has been still
  bool type = false; // when true, the `effect` components are switched on once
  std::vector<hb::Ref<hb::Component>> effect;

  void DestroyStickman();

  void awake() override;
  void fixedUpdate() override;

private:
  void keepLimp();
};
