#include "game/core/attack/explosion.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/core/body/body_constants.h"
#include "game/core/life/unit_life.h"

void explosionGrowth::awake() {
  if (!cc) cc = getComponent<hb::CircleCollider>();
  if (!cc) hb::log::warn("explosion '", object().name(), "' has no circle collider to grow");
}

void explosionGrowth::onEnable() {
  // Start from the written size, not from the radius the last use ended at: the trigger must
  // not reach the whole final area in the step it is switched on.
  if (cc) cc->setRadius(Size);
}

void explosionGrowth::onDisable() {
  touchBody = nullptr;
  pastTouchBody = nullptr;
  // A character left waiting belongs to the use that ended.
  Touch = false;
  chara = nullptr;
}

bool explosionGrowth::accepts(int layer) const {
  return layer == PlayerSideLayer || layer == EnemySideLayer;
}

void explosionGrowth::onTriggerEnter(hb::Collider& other) {
  if (Touch) return;
  hb::SceneObject& o = other.object();
  if (!accepts(o.layer())) return;
  touchBody = o.parent();
  if (touchBody.get() == pastTouchBody.get()) return;
  pastTouchBody = touchBody;
  chara = o.getComponentInParent<UnitLife>();
  Touch = true;
}

void explosionGrowth::grow() {
  Size += (MaxSize - Size) / 10;
  if (cc) cc->setRadius(Size);
  if (Damage > 0) Damage -= 1;
  if (!Touch) return;
  Touch = false;
  if (UnitLife* c = chara.get()) affect(*c);
}

// explosion

void explosion::start() { MaxDam = Damage; }

void explosion::onDisable() {
  explosionGrowth::onDisable();
  if (started()) Damage = MaxDam;
}

bool explosion::accepts(int layer) const {
  return layer == EnemySideLayer || (noPlayer && layer == PlayerSideLayer);
}

void explosion::affect(UnitLife& c) {
  c.ApplyDamage(hitDamage());
  c.StunActivate(stun);
}

// explosionAttrac

void explosionAttrac::affect(UnitLife& c) {
  if (!c.Joueur) c.changeFaction(PlayerSideLayer);
}

// explosionBlast

void explosionBlast::start() { firstDamage_ = Damage; }

void explosionBlast::onDisable() {
  explosionGrowth::onDisable();
  Size = 0;
  if (started()) Damage = firstDamage_;
}

void explosionBlast::affect(UnitLife& c) {
  c.ApplyDamage(hitDamage());
  c.StunActivate(stun);
}

// explosionToxic

void explosionToxic::affect(UnitLife& c) {
  c.StunActivate(stun);
  c.BiggerReverseTimer();
}
