#pragma once
// A homing body: each step it turns its local up axis toward the target of its enemy
// controller (with a random wobble), thrusts along it harder the farther the target is, and
// keeps its speed within a band around SpeedCap (compared with squared speeds).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class RigidBody;
}
class ennemyManag;

class missile : public hb::Component {
public:
  hb::Ref<ennemyManag> Dr;      // its `player` is the target
  hb::Ref<hb::RigidBody> cible; // the target's body
  hb::Ref<hb::RigidBody> rb;    // own body
  float speed = 0;              // base thrust
  float SpeedCap = 0;           // squared speed
  float rapp = 5;               // divisor of the squared distance added to the thrust

  // Takes the target and the own body again.
  void aim();

  void start() override { aim(); }
  void onEnable() override { aim(); }
  void fixedUpdate() override;
};
