/*
 * Floats a row of power icons above the head for a limited number of steps, copying each slot's
 * look from a reference sprite.
 */
#include "game/player/power_display.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_view.h"
#include "game/player/combat_control.h"

void PowerDisplay::follow() {
  if (!tete) return;
  const hb::Vec3 h = tete->position();
  object().setPosition(hb::Vec3{h.x, h.y + Height, h.z});
}

void PowerDisplay::fixedUpdate() {
  follow();
  // A Time of 50 hides the display on the 50th step; it must be set again before the next showing.
  if (--Time <= 0) object().setActive(false);
}

void PowerDisplay::SetIcons() {
  if (!cc) return;
  for (size_t i = 0; i < cc->AbilitiesNum.size() && i < SpIcons.size(); ++i) {
    hb::SpriteView* frame = SpIcons[i].get();
    if (!frame) continue;
    const int p = cc->AbilitiesNum[i];
    // PowerUps is indexed by the power number itself, so entry 0 is never used.
    const hb::SpriteView* ref =
        p > 0 && size_t(p) < PowerUps.size() ? PowerUps[size_t(p)].get() : nullptr;
    if (p != 0 && !ref)
      hb::log::warnOnce({"PowerDisplay:icon", p}, "PowerDisplay: no icon for power ", p,
                        "; its frame stays hidden");
    frame->object().setActive(ref != nullptr);
    if (!ref) continue;
    if (i < SpImage.size() && SpImage[i]) {
      SpImage[i]->sprite = ref->sprite;
      SpImage[i]->color = ref->color;
    }
  }
}
