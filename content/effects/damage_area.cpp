/*
 * Registers the two damage zone templates through one shared builder, so they differ only in the
 * hit layer they pass in. The trigger box finds contacts, the damageArea on the same object holds
 * the damage and stun, and the sprite only shows the place.
 */
#include "content/effects/damage_area.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_view.h"
#include "game/core/body/body_constants.h"
#include "game/core/life/damage_area.h"

namespace content {
namespace {

// Used for both the trigger and the sprite, so the drawn box matches the area that hurts.
constexpr hb::Vec2 kSize{2, 1};

void buildZone(hb::SceneObject& root, int layer) {
  root.setLayer(layer);
  auto& c = root.addComponent<hb::BoxCollider>(kSize);
  c.setTrigger(true);
  auto& zone = root.addComponent<damageArea>();
  zone.damage = kZoneDamage;
  zone.stunDuration = kZoneStun;
  zone.setEnabled(false); // on for one step after a limb enters
  auto& s = root.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::box(kSize, "damage_zone");
  s.color = {0.9f, 0.3f, 0.1f, 0.3f};
  s.sortingOrder = -10;
}

} // namespace

void registerDamageZones() {
  auto& r = hb::Registry::get();
  r.addTemplate(DamageZoneTemplate,
                [](hb::SceneObject& root, hb::Engine&) { buildZone(root, EnemySideHitboxLayer); });
  r.addTemplate("damage_zone_ally",
                [](hb::SceneObject& root, hb::Engine&) { buildZone(root, PlayerSideHitboxLayer); });
}

} // namespace content
