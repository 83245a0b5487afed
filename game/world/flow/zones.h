#pragma once
// Endless zones, floor gates and small floor helpers, each a component of an authored object.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class BoxCollider;
class SceneObject;
class SpriteView;
} // namespace hb
class UnitLife;
class combatControl;

// Places a random zone at its point in its first frame, and again whenever the player's side
// enters its trigger while that is on.
class TriggerNewZone : public hb::Component {
public:
  std::vector<std::string> NewZone;
  bool Production = false;
  hb::Ref<hb::SceneObject> pointNewZone;
  hb::Ref<hb::BoxCollider> bx;

  void start() override { Production = true; }
  void update() override;
  void onTriggerEnter(hb::Collider& other) override;

  hb::Ref<hb::SceneObject> lastZone;
};

// The zones made so far; no behaviour of its own.
class ZoneCont : public hb::Component {
public:
  std::vector<hb::Ref<hb::SceneObject>> ZoneCreated;
};

// Gates that stay shut until a floor is unlocked: the first gate whose floor index is above the
// stored highest floor is shown.
class UpgradeSystem : public hb::Component {
public:
  std::vector<int> levelUpgrade;
  std::vector<hb::Ref<hb::SceneObject>> UpgradeWall;

  void start() override;
};

// A block that fades away: every 2 s it checks whether the floor is clear, then loses 0.07 of
// alpha per step and goes once it is faint.
class plusDeBlocFin : public hb::Component {
public:
  static constexpr const char* kCheck = "CheckEnd";
  hb::Ref<hb::SpriteView> sp;
  bool end = false;

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  // Starts the fade once no enemy is left on the floor.
  void CheckEnd();
};

// Tutorial: whoever of the player's side walks in is set to 25 health and 0.6 stamina.
class SetStatTuto : public hb::Component {
public:
  hb::Ref<UnitLife> ul;
  hb::Ref<combatControl> cc;

  void onTriggerEnter(hb::Collider& other) override;
};

// Starts disabled; once the player's side touches its trigger it follows that body's x.
class FollowXPos : public hb::Component {
public:
  hb::Ref<hb::SceneObject> target;
  hb::Ref<hb::BoxCollider> bx;

  void fixedUpdate() override;
  void onTriggerEnter(hb::Collider& other) override;
};

// Lets go of its children when it starts (they keep their world placement).
class unparent : public hb::Component {
public:
  void start() override;
};
