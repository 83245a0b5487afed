/*
 * Each step sizes the bar from Rage before updating Rage, so the bar shows the previous step's
 * result plus any change made since.
 */
#include "game/core/life/rage_manag.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_view.h"

namespace {
constexpr float kAboveHead = 2;
constexpr float kBarHeight = 0.2f;
constexpr float kDrainPerStep = 0.0004f;
constexpr float kFull = 1.05f;
constexpr hb::Color kFilling = hb::Color::black();
constexpr hb::Color kFullColour{1, 0, 1, 1};
} // namespace

void rageManag::fixedUpdate() {
  if (hb::SceneObject* b = bar.get()) {
    if (const hb::SceneObject* head = tete.get())
      b->setPosition(head->position() + hb::Vec3{0, kAboveHead, 0});
    b->setLocalScale({Rage, kBarHeight, 0});
  }
  hb::Color c = kFilling;
  if (Rage <= 0) {
    Rage = 0;
  } else if (Rage < 1) {
    Rage -= kDrainPerStep;
  } else {
    // A spender must bring Rage below 1, because a value such as 1.02 returns to 1.05 here.
    Rage = kFull;
    c = kFullColour;
  }
  if (hb::SpriteView* s = sp.get()) s->color = c;
}
