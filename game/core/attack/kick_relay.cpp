#include "game/core/attack/kick_relay.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "game/core/attack/head_hit.h"
#include "game/core/body/body_constants.h"

void kick_relay::onCollisionEnter(const hb::Collision& c) {
  if (!c.collider) return;
  const int own = object().layer();
  const int other = c.object().layer();
  const bool opposing = (own == PlayerSideLayer && other == EnemySideLayer) ||
                        (own == EnemySideLayer && other == PlayerSideLayer);
  // Feet touch the ground all the time: no copy, no allocation (recording never edits the list).
  for (const auto& k : kicks)
    if (BodyStrike* s = k.get()) s->recordTouch(c, opposing);
}
