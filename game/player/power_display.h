#pragma once
// The icon bubble above the player's head: the powers held in the two ability slots, shown for
// a number of physics steps after a pick-up or a slot switch.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class SceneObject;
class SpriteView;
} // namespace hb
class combatControl;

class PowerDisplay : public hb::Component {
public:
  hb::Ref<hb::SceneObject> tete; // the head the bubble follows
  float Height = 0;              // above the head
  // One per slot: the frame (shown only while the slot holds a power; its object is switched)
  // and the icon drawn inside it.
  std::vector<hb::Ref<hb::SpriteView>> SpIcons;
  std::vector<hb::Ref<hb::SpriteView>> SpImage;
  // Reference sprites by power number (entry 0 unused): sprite and colour of each icon.
  std::vector<hb::Ref<hb::SpriteView>> PowerUps;
  hb::Ref<combatControl> cc;
  int Time = 0; // physics steps left before the bubble hides
  int goldNum = 0;

  // Frames and icons from the controller's slots.
  void SetIcons();
  // Moves the bubble to the head + (0, Height).
  void follow();

  void start() override { Time = 200; }
  void fixedUpdate() override;
};
