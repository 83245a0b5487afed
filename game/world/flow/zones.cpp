/*
 * Small scene reactions: placing a random zone, showing one upgrade gate, fading a block when no
 * enemies remain, setting tutorial stats, following an object's x and detaching children. The
 * trigger handlers change state only for objects on PlayerSideLayer. What should happen once is
 * held back by a flag, a disabled collider or the component's own enabled state.
 */
#include "game/world/flow/zones.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_view.h"
#include "game/core/body/body_constants.h"
#include "game/core/life/unit_life.h"
#include "game/player/combat_control.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/game_manage.h"
#include "game/world/flow/rooms.h"

// Zones ----------------------------------------------------------------------------------------

void TriggerNewZone::update() {
  // onTriggerEnter() only raises the flag and the work is done here. Flag and collider are
  // switched off before anything can return early, so one touch gives at most one zone.
  if (!Production) return;
  Production = false;
  if (bx) bx->setEnabled(false);
  if (!pointNewZone) {
    hb::log::warnOnce("TriggerNewZone:point", "TriggerNewZone: no point to place a zone at");
    return;
  }
  if (const std::string* zone = rooms::pick(engine().random(), NewZone, "TriggerNewZone"))
    lastZone = engine().instantiate(*zone, pointNewZone->position2(), pointNewZone->rotation());
}

void TriggerNewZone::onTriggerEnter(hb::Collider& other) {
  if (other.object().layer() == PlayerSideLayer) Production = true;
}

void UpgradeSystem::start() {
  GameInstance* gi = GameInstance::get();
  if (!gi) gi = engine().findFirst<GameInstance>(true);
  if (!gi) {
    hb::log::warn("UpgradeSystem: no GameInstance; no gate shown");
    return;
  }
  const int unlocked = gi->storedMaxLevel();
  for (size_t i = 0; i < levelUpgrade.size(); ++i) {
    // The first unmet requirement decides: with levelUpgrade {5, 12} and 7 unlocked, gate 0 is
    // passed over and gate 1 is shown. Later gates are not looked at, so the list is expected in
    // rising order.
    if (unlocked >= levelUpgrade[i]) continue;
    if (i < UpgradeWall.size() && UpgradeWall[i])
      UpgradeWall[i]->setActive(true);
    else
      hb::log::warn("UpgradeSystem: gate ", i, " is missing");
    return;
  }
}

// Fading block ---------------------------------------------------------------------------------

void plusDeBlocFin::awake() { bindMethod(kCheck, &plusDeBlocFin::CheckEnd); }

void plusDeBlocFin::start() {
  // The check has to keep running every 2 s while the component is disabled, since CheckEnd() is
  // what enables it again for the fade.
  invokeRepeating(kCheck, 2, 2);
  setEnabled(false);
}

void plusDeBlocFin::CheckEnd() {
  if (end) return;
  GameManage* gm = engine().findFirst<GameManage>();
  // A missing GameManage counts as not finished, so the check simply comes round again.
  if (!gm || gm->ennemyCount() > 0) return;
  end = true;
  cancelInvoke(kCheck);
  setEnabled(true);
}

void plusDeBlocFin::fixedUpdate() {
  if (!end || !sp) return;
  // From an alpha of 1 this takes 13 steps: 1 - 13 x 0.07 = 0.09, the first value not above 0.1.
  sp->color.a -= 0.07f;
  if (sp->color.a <= 0.1f) object().setActive(false);
}

// Tutorial stats -------------------------------------------------------------------------------

void SetStatTuto::onTriggerEnter(hb::Collider& other) {
  if (other.object().layer() != PlayerSideLayer) return;
  ul = other.object().getComponentInParent<UnitLife>();
  cc = other.object().getComponentInParent<combatControl>();
  // An ally's limb has a life but no ability controller; a loose part may have neither.
  if (ul) {
    ul->MaxHp = 25;
    ul->ApplyDamage(0);
  }
  if (cc) cc->stam = 0.6f;
}

// Follower -------------------------------------------------------------------------------------

void FollowXPos::onTriggerEnter(hb::Collider& other) {
  hb::log::info("FollowXPos: touched by '", other.object().name(), "'");
  if (other.object().layer() != PlayerSideLayer) return;
  target = &other.object();
  setEnabled(true);
  if (bx) bx->setEnabled(false);
}

void FollowXPos::fixedUpdate() {
  if (!target) return;
  // Only x is followed; y stays as it is and z is set to 0.
  object().setPosition(hb::Vec3{target->position2().x, object().position().y, 0});
}

// Unparent -------------------------------------------------------------------------------------

void unparent::start() {
  // A copy: each detach changes the list.
  const std::vector<hb::SceneObject*> children = object().children();
  for (hb::SceneObject* c : children) c->setParent(nullptr, true);
}
