/*
 * A touch by the player is only noted in onTriggerEnter; the next fixedUpdate calls collect, which
 * grants the power, hides the pick-up and schedules its deactivation. The delayed calls go by the
 * names bound in awake: Active turns the collider on after a first delay, and DesActive switches
 * the object off at the end. ColStart is a separate trigger that switches off a list of pick-ups
 * and then itself.
 */
#include "game/world/objects/power_up.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/attack_class.h"
#include "game/core/body/body_constants.h"
#include "game/core/input/cam.h"
#include "game/core/records/shared_records.h"
#include "game/player/combat_control.h"
#include "game/player/power_display.h"
#include "game/world/flow/doors.h"

void PowerUp::awake() {
  bindMethod("actived", &PowerUp::actived);
  bindMethod("Active", &PowerUp::Active);
  bindMethod("DesActive", &PowerUp::DesActive);
  if (!cl) cl = getComponent<hb::CircleCollider>();
  source = engine().findFirst<hb::AudioSource>();
  camData = engine().findFirst<Cam>();
  takeIcon();
  invoke("Active", kReadyDelay);
}

void PowerUp::takeIcon() {
  if (!spIcon) return;
  // Powers count from 1 and the list from 0, so power 3 reads entry 2.
  const std::string* name = puc ? puc->at(NumPower - 1) : nullptr;
  if (!name) {
    hb::log::warn("PowerUp: no icon template for power ", NumPower);
    return;
  }
  // The icon is read from the template itself, with nothing created in the scene. A failed lookup
  // leaves the current sprite in place.
  const hb::SceneObject* proto = engine().prototype(*name);
  const hb::SceneObject* first =
      proto && !proto->children().empty() ? proto->children().front() : nullptr;
  const auto* icon = first ? first->getComponent<hb::SpriteView>() : nullptr;
  if (!icon) {
    hb::log::warn("PowerUp: icon template '", *name, "' has no sprite on its first child");
    return;
  }
  spIcon->sprite = icon->sprite;
  spIcon->color = icon->color;
}

void PowerUp::onTriggerEnter(hb::Collider& other) {
  hb::SceneObject& limb = other.object();
  const hb::SceneObject* parent = limb.parent();
  // Tag, layer and parent name must all match, so a weapon or an enemy's limb does not collect the
  // power.
  if (limb.tag() != BodyPartTag || limb.layer() != PlayerSideLayer || !parent ||
      parent->name() != PlayerRootName)
    return;
  hb::log::info("PowerUp: power ", NumPower, " touched by ", limb.name());
  colT = &limb;
  trigg = true;
  setEnabled(true);
}

void PowerUp::fixedUpdate() {
  if (!trigg) return;
  // Clearing the flag before collecting means that several limbs touching before the same step
  // give the power once, through the last limb noted.
  trigg = false;
  collect();
}

void PowerUp::collect() {
  combatControl* cc = colT ? colT->getComponentInParent<combatControl>() : nullptr;
  // Returning here leaves the collider on, so another touch can try again.
  if (!cc) {
    hb::log::warn("PowerUp: the player's body has no ability controller; nothing given");
    return;
  }
  cc->addNewAbility(NumPower);
  cc->ActiveDisplay(kBubbleSteps);
  // The icons are refreshed after addNewAbility, so the new power is already registered when they
  // are set.
  if (cc->displayIcon) cc->displayIcon->SetIcons();
  // The collider goes off at once against a second pick-up, while the object stays active for
  // kGoneDelay so that the impact effect can show.
  if (cl) cl->setEnabled(false);
  if (spIcon) spIcon->setEnabled(false);
  if (impact) {
    impact->setActive(true);
    hb::log::info("PowerUp: effect ", impact->activeInHierarchy() ? "shown" : "not shown");
  }
  invoke("DesActive", kGoneDelay);
  // The pick-up sound ignores the sound-effects switch.
  hb::Vec2 ear;
  if (source && PowerSound && attack::listeningPoint(camData.get(), ear)) {
    const float d2 = (object().position2() - ear).sqrMagnitude();
    const float volume = attack::distanceVolume(d2, kSoundRatio, 0, kSoundMax);
    if (volume > sound::kInaudible) source->playOnce(PowerSound, volume);
  }
}

void PowerUp::actived() {
  // This brings back the collectable state: collider and icon are on, and the component rests
  // until a touch enables it again.
  setEnabled(false);
  if (cl) cl->setEnabled(true);
  if (spIcon) spIcon->setEnabled(true);
}

void PowerUp::Active() {
  if (cl) cl->setEnabled(true);
}

void PowerUp::DesActive() { object().setActive(false); }

void ColStart::onTriggerEnter(hb::Collider& other) {
  if (other.object().layer() != PlayerSideLayer) return;
  for (auto& p : PowerUps)
    if (p) p->setActive(false);
  object().setActive(false);
}
