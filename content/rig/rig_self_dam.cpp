#include "content/rig/rig_self_dam.h"

#include <memory>

#include "content/audio/clips.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/self_dam.h"
#include "game/core/life/unit_life.h"
#include "game/core/records/shared_records.h"

namespace content {
namespace {

// A little wider than the torso (0.40 x 0.68), so the flying body meets a limb before the
// torso's own collider does.
constexpr float kRadius = 0.5f;

std::shared_ptr<const ListSounds> sounds(std::initializer_list<const char*> names) {
  ListSounds l;
  for (const char* n : names)
    if (hb::ClipPtr c = clip(n)) l.AllSounds.push_back(c);
  return std::make_shared<const ListSounds>(std::move(l));
}

} // namespace

selfDam* addSelfDam(hb::SceneObject& root, PlayerDirection& body, const FighterParams& p) {
  UnitLife* life = root.getComponent<UnitLife>();
  if (!life || !body.rb) {
    hb::log::error("addSelfDam: the rig under '", root.name(), "' has no life or no torso");
    return nullptr;
  }
  hb::RigidBody& torso = *body.rb;
  hb::SceneObject& o = root.engine().createObject("selfDam", &torso.object());
  o.setLayer(PlayerSideHitboxLayer);
  auto& c = o.addComponent<hb::CircleCollider>(kRadius * p.size());
  c.setTrigger(true);
  c.setDensity(0); // adds nothing to the torso's mass
  if (auto* own = torso.object().getComponent<hb::Collider>())
    c.setCollisionGroup(own->collisionGroup());
  auto& dam = o.addComponent<selfDam>();
  dam.self = life;
  dam.rbCentre = &torso;
  dam.setEnabled(false); // on for one step when a strike is pending
  o.setActive(false);
  life->selfDam = &o;

  static const auto hit = sounds({"hit", "punch"});
  static const auto coll = sounds({"land"});
  if (!life->hitSound) life->hitSound = hit;
  if (!life->collSound) life->collSound = coll;
  return &dam;
}

} // namespace content
