/*
 * Builds three strikes on the rig's root with one shared setup, then hangs relays on the head and
 * feet that point back at them, so the strikes must exist before the relays are filled.
 */
#include "content/attack/kicks.h"

#include "content/audio/clips.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/head_hit.h"
#include "game/core/attack/hit_pied.h"
#include "game/core/attack/hit_pied1.h"
#include "game/core/attack/kick_relay.h"
#include "game/core/body/grab_ab.h"
#include "game/core/body/player_direction.h"

namespace content {

void addBuiltInStrikes(hb::SceneObject& root, PlayerDirection& body, const FighterParams&) {
  auto& head = root.addComponent<Head_hit>();
  auto& kick = root.addComponent<hit_pied>();
  auto& flying = root.addComponent<hit_pied1>();
  for (BodyStrike* s : {static_cast<BodyStrike*>(&head), static_cast<BodyStrike*>(&kick),
                        static_cast<BodyStrike*>(&flying)}) {
    s->setEnabled(false);
    s->playMove = &body;
    s->punch = {clip("punch"), clip("hit")};
  }
  head.interM = HeadButtWindUp;
  head.dashPower = HeadButtForce;
  // Looked up once, here: a grab_ab added to the rig after this call is not picked up.
  head.grabScript = root.getComponentInChildren<grab_ab>(true);

  if (hb::RigidBody* t = body.tete.get()) t->object().addComponent<head_to>().head_data = &head;
  // Each foot's relay names both kicks, so either foot can serve either one; a rig lacking a foot
  // just gets one relay fewer.
  for (hb::RigidBody* foot : {body.Pied1.get(), body.Pied2.get()}) {
    if (!foot) continue;
    auto& relay = foot->object().addComponent<kick_relay>();
    relay.kicks = {hb::Ref<BodyStrike>(&kick), hb::Ref<BodyStrike>(&flying)};
  }
}

} // namespace content
