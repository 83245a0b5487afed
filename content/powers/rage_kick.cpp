/*
 * Equips a player's body with the rage kick and links it to the feet, the rage meter and the
 * scene's hit particles. Each foot found gets a trail and an inactive hit box that points back to
 * the kick.
 */
#include <string>

#include "content/attack/attack_content.h"
#include "content/powers/player_kicks.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "game/core/attack/hit_box.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/rage_manag.h"
#include "game/player/rage_kick.h"

namespace content {
namespace {
constexpr hb::Vec2 kHitBoxSize{0.46f, 0.18f};
// Below the first foot's sole: the carried body hangs four times as far along the foot.
constexpr hb::Vec3 kAnchor{0, -0.4f, 0};
} // namespace

// Calling this again returns the existing kick untouched, so the feet never get a second set of
// boxes.
Hit_one2& addRageKick(hb::SceneObject& root, PlayerDirection& body) {
  if (auto* kick = root.getComponent<Hit_one2>()) return *kick;
  hb::Engine& e = root.engine();
  auto& kick = root.addComponent<Hit_one2>();
  kick.setEnabled(false);
  kick.DataPunch = punchRecord(RageKickRecord);
  kick.playMove = &body;
  kick.test1 = 1;
  kick.test3 = 1;
  kick.test4 = 0.4f;
  kick.val = 180;
  // Looked up once, so the meter must already be on the root when this runs.
  kick.rage = root.getComponent<rageManag>();
  if (weaponList* w = e.findFirst<weaponList>(true)) kick.partPunch = w->particleEffect;
  int i = 0;
  // A missing foot is skipped without using a number: with only the second foot, its parts are
  // "RageTrail0" and "RageHitbox0". Trail and box are added in the same pass, so equal indices in
  // both lists mean the same foot.
  for (hb::RigidBody* foot : {body.Pied1.get(), body.Pied2.get()}) {
    if (!foot) continue;
    const std::string n = std::to_string(i++);
    kick.partTrail.emplace_back(&kickTrail(foot->object(), ("RageTrail" + n).c_str()));
    hb::SceneObject& box = e.createObject("RageHitbox" + n, &foot->object());
    box.setLayer(PlayerSideHitboxLayer);
    auto& c = box.addComponent<hb::BoxCollider>(kHitBoxSize);
    c.setBounciness(0);
    box.addComponent<HitBoxDefault>().Ability = &kick;
    box.setActive(false);
    kick.Hitbox.emplace_back(&box);
  }
  if (body.Pied1) {
    hb::SceneObject& a = e.createObject("RageAnchor", &body.Pied1->object());
    a.setLocalPosition(kAnchor);
    kick.boutPiedPos.emplace_back(&a);
  }
  return kick;
}

} // namespace content
