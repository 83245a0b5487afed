/*
 * Registers two templates that build on each other: the blast, held by the player, creates its
 * first ball from the ball template, which in turn runs the hazard blast's builder and then
 * adjusts the result. Each lookup happens when a builder runs, so the order of registration does
 * not matter as long as all are registered before the first blast is built.
 */
#include "content/powers/energy_blast.h"

#include "content/attack/attack_content.h"
#include "content/objects/hazard_projectile.h"
#include "content/weapons/sword_trail.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/body/body_constants.h"
#include "game/player/energy_blast.h"
#include "game/world/objects/blast_proj.h"

namespace content {
namespace {

constexpr int kSortingOrder = 4;

void buildBall(hb::SceneObject& root, hb::Engine& e) {
  const hb::TemplateBuilder* blast = hb::Registry::get().templ(HazardBlastTemplate);
  if (!blast) {
    hb::log::error(EnergyBallTemplate, ": no '", HazardBlastTemplate, "' template to build on");
    return;
  }
  (*blast)(root, e);
  // The changes come after the shared builder so that they override what it set: layer, damage,
  // stun and colour. The hazard's own template is left as it was.
  root.setLayer(PlayerSideHitboxLayer);
  if (auto* ball = root.getComponent<blastProj>()) {
    ball->dam = EnergyBallDamage;
    ball->stun = EnergyBallStun;
    if (ball->sp) ball->sp->color = {0.3f, 0.8f, 1, 1};
  }
  root.addComponent<blastFuse>().flightSteps = EnergyBallFlightSteps;
}

void buildBlast(hb::SceneObject& root, hb::Engine& e) {
  root.setLayer(kTouchesNothingLayer);
  auto& blast = root.addComponent<energyBlast>();
  blast.setEnabled(false);
  blast.DataPunch = punchRecord("energyBlast"); // combatControl sets the same record

  hb::SceneObject& glow = e.createObject("blastIndic", &root);
  auto& s = glow.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::circle(0.3f, "blast_indicator");
  s.color = {0.3f, 0.8f, 1, 0.6f};
  s.sortingOrder = kSortingOrder;
  blast.blastIndic = &glow;

  // The pool has three slots but only slot 0 is filled here; slots 1 and 2 start empty, so code
  // that walks the pool must expect that.
  blast.Projectile.resize(EnergyBallPool);
  if (hb::SceneObject* b = e.instantiate(EnergyBallTemplate, root.position2(), 0, &root)) {
    b->setActive(false);
    // The slot holds the ball's body rather than its object, and stays null if the ball was built
    // without one.
    blast.Projectile[0] = b->getComponent<hb::RigidBody>();
  }
}

} // namespace

void registerEnergyBlastContent() {
  auto& r = hb::Registry::get();
  r.addTemplate(EnergyBallTemplate, buildBall);
  r.addTemplate(EnergyBlastTemplate, buildBlast);
}

} // namespace content
