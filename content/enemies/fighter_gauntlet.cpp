/*
 * Turns the ordinary enemy into one that wears a gauntlet and lunges with it. build() makes the
 * rig, builds the gauntlet at the first hand, joins it there by a hinge and sets it as the held
 * weapon, then adds the PunchGant ability and links it with the gauntlet's parts. The ability is
 * appended to the controller's list behind the close strikes.
 */
#include "content/enemies/fighter_gauntlet.h"

#include <array>

#include "content/attack/attack_content.h"
#include "content/powers/gauntlet.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/punch_gant.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

// Beyond the kicks' reach: the lunge closes the gap.
constexpr std::array kGauntletMoves{AbilitySlot{"PunchGant", 20, 40}};
constexpr hb::Color kSteel{0.75f, 0.75f, 0.8f, 1};

void build(hb::SceneObject& root, hb::Engine& e) {
  FighterParams p = fighterKind("enemy");
  p.skin = {0.55f, 0.6f, 0.68f, 1};
  p.head = p.skin;
  PlayerDirection& body = buildFighter(root, e, p);

  // The gauntlet on the first hand, held like a weapon.
  hb::SceneObject& o = e.createObject("Gauntlet", &root);
  hb::RigidBody* hand = body.main_1.get();
  if (hand) {
    // The gauntlet takes the hand's pose before it is built and hinged, so the joint doesn't start
    // out pulling two distant bodies together.
    o.setPosition(hand->object().position2());
    o.setRotation(hand->object().rotation());
  }
  Gauntlet g = buildGauntlet(o, e, EnemySideHitboxLayer, kSteel);
  if (auto* hinge = o.getComponent<hb::HingeJoint>()) hinge->setConnectedBody(hand);
  body.arme = g.body;
  body.controlArme = true;
  body.controlBras = false;
  // With the limits off, the hand's own hinge no longer stops the hand at a set angle while it
  // carries the gauntlet.
  if (auto* j = body.mainH_1.get()) j->setUseLimits(false);

  auto& punch = root.addComponent<PunchGant>();
  punch.setEnabled(false); // it rests until the controller starts it
  punch.DataPunch = punchRecord(GauntletPunchRecord);
  punch.playMove = &body;
  punch.hitBox = g.hitBox;
  punch.sp = g.sprite;
  punch.rb = g.body;
  punch.Trail = g.trail;
  // Links run both ways: the punch holds the gauntlet's parts, and the gauntlet's relay lists the
  // punch.
  g.relay->Ability.emplace_back(&punch);

  auto* ai = root.getComponent<ennemyManag>();
  if (!ai) return;
  ai->abilities.emplace_back(&punch);
  ai->rangeAbilities.push_back(kGauntletMoves[0].range);
  ai->chanceAbilities.push_back(kGauntletMoves[0].chance);
}

} // namespace

std::span<const AbilitySlot> gauntletFighterMoves() { return kGauntletMoves; }

void registerGauntletFighterContent() {
  hb::Registry::get().addTemplate(GauntletFighterTemplate, build);
}

} // namespace content
