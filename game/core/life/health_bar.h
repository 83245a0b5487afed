#pragma once
// The floating health bar of a character. It sits on its own object (the whole bar), placed
// above the head; `life` is the fill's pivot, shifted by the health ratio, and `bar` the fill,
// scaled by it, so the fill shrinks towards its left end. An enemy's bar shows for about two
// seconds after each hit; the player's shows after a hit and stays while health is at or
// below 40 %.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class SceneObject;
}
class UnitLife;

class HealthBar : public hb::Component {
public:
  hb::Ref<hb::SceneObject> bar;
  hb::Ref<hb::SceneObject> tete;
  hb::Ref<UnitLife> CharData;
  hb::Ref<hb::SceneObject> life;
  int lifetime = 0; // steps left before the bar hides

  // Redraws the bar at the current health and shows it for another 100 steps.
  void SetHealthBar();

  void awake() override;
  void fixedUpdate() override;

  // Current health over maximum health (0 when the maximum is not positive).
  float ratio() const;

private:
  bool isPlayers() const;
  void place();
};
