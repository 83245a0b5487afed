#pragma once
// Relay on a foot: reports the foot's collisions to the kicks of its character, like the
// head's relay does for the head-butt (a touch jumps the kick to the step before its end).
// A foot stays on its body layer during a kick, so a body part counts when it lies on the
// other side's body layer.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
struct Collision;
}
class BodyStrike;

class kick_relay : public hb::Component {
public:
  std::vector<hb::Ref<BodyStrike>> kicks; // the kicks this foot strikes for

  void onCollisionEnter(const hb::Collision& c) override;
};
