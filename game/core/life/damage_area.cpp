/*
 * Splits a hit in two: the trigger callback picks the target and enables the component, then
 * fixedUpdate() applies damage and stun once and disables it. The target is kept between hits, so
 * a repeat entry by the same body skips the lookup.
 */
#include "game/core/life/damage_area.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/core/body/body_constants.h"
#include "game/core/life/unit_life.h"

void damageArea::onTriggerEnter(hb::Collider& c) {
  const int layer = object().layer();
  if (layer != PlayerSideHitboxLayer && layer != EnemySideHitboxLayer) return;
  hb::SceneObject& limb = c.object();
  if (!limb.compareTag(BodyPartTag)) return;
  // Limbs are siblings under their character's root; a lone limb stands for itself.
  SlicedBody1 = limb.parent() ? limb.parent() : &limb;
  // SlicedBody2 is set together with chara, so a match means the lookup for this body is already
  // done, even if it found nothing.
  if (SlicedBody1.get() != SlicedBody2.get()) {
    chara = limb.getComponentInParent<UnitLife>();
    SlicedBody2 = SlicedBody1;
    hb::log::debug("damage zone '", object().name(), "' touched by '",
                   SlicedBody1 ? SlicedBody1->name() : limb.name(), "'");
  }
  setEnabled(true);
}

void damageArea::fixedUpdate() {
  if (UnitLife* c = chara.get()) {
    c->ApplyDamage(damage);
    c->StunActivate(stunDuration);
  }
  setEnabled(false);
}
