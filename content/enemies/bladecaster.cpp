/*
 * Builds the bladecaster in two templates: a shot derived from the shared bullet, and a fighter
 * whose slash throws it. The fighter starts as an ordinary enemy, receives a blade, and then the
 * slash is wired to the blade's hit box, sprite, body and trail. The slash is appended to the
 * controller's lists, so the ordinary strikes remain.
 */
#include "content/enemies/bladecaster.h"

#include <array>

#include "content/attack/attack_content.h"
#include "content/effects/projectile.h"
#include "content/rig/fighter_rig.h"
#include "content/weapons/enemy_blade.h"
#include "content/weapons/sword_trail.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/slice_proj.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/projectil.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/player_direction.h"
#include "game/core/body/destroy_in_time.h"

namespace content {
namespace {

// From a little beyond the straight slash's reach: the shots carry the rest of the way.
constexpr std::array kBladecasterMoves{AbilitySlot{"sliceProj", 30, 35}};
constexpr hb::Color kShotColour{0.95f, 0.4f, 0.9f, 1};

// Runs the shared bullet's builder on this root and then overrides its colour, damage and stun.
// The lookup happens when a shot is built, so the two templates may be registered in either order,
// as long as both are present by then.
void buildShot(hb::SceneObject& root, hb::Engine& e) {
  const hb::TemplateBuilder* shot = hb::Registry::get().templ(ProjectileTemplate);
  if (!shot) {
    hb::log::error(SlashShotTemplate, ": no '", ProjectileTemplate, "' template to build on");
    return;
  }
  (*shot)(root, e);
  if (auto* s = root.getComponent<hb::SpriteView>()) s->color = kShotColour;
  if (auto* p = root.getComponent<projectil>()) {
    p->Damage = SlashShotDamage;
    p->StunTime = SlashShotStun;
  }
  // At 50 steps a second, 60 steps give a flight of 1.2 s.
  root.addComponent<DestroyInTime>().timeToDesactive = SlashShotFlightSteps;
}

void build(hb::SceneObject& root, hb::Engine& e) {
  FighterParams p = fighterKind("enemy");
  p.skin = {0.5f, 0.45f, 0.62f, 1};
  p.head = p.skin;
  PlayerDirection& body = buildFighter(root, e, p);
  // The blade must come before the slash, which takes its hit box, sprite and object from it.
  EnemyBlade blade = equipEnemyBlade(e, root, body);

  auto& slash = root.addComponent<sliceProj>();
  slash.setEnabled(false); // it rests until the controller starts it
  slash.DataPunch = punchRecord("sliceProj");
  slash.playMove = &body;
  slash.hitBox = blade.hitBox;
  slash.sp = blade.sprite;
  slash.rb = body.arme.get();
  slash.Trail = &buildBladeTrail(
      e, *blade.object,
      {EnemyBladeStart - EnemyBladeLength * 0.9f, 8, 0.16f, {0.95f, 0.5f, 0.95f, 0.55f}, 3});
  blade.relay->Ability.emplace_back(&slash);
  // Makes three slots but fills only the first here; the other two start empty. The shot is a
  // child of the blade and inactive, so it does not fly before it is thrown.
  slash.Projectile.resize(SlashShotPool);
  if (hb::SceneObject* s = e.instantiate(SlashShotTemplate, root.position2(), 0, blade.object)) {
    s->setActive(false);
    slash.Projectile[0] = s->getComponent<hb::RigidBody>();
  }

  auto* ai = root.getComponent<ennemyManag>();
  if (!ai) return;
  // The three lists are parallel: ability, range and chance share an index, so every addition must
  // push to all of them.
  ai->abilities.emplace_back(&slash);
  ai->rangeAbilities.push_back(kBladecasterMoves[0].range);
  ai->chanceAbilities.push_back(kBladecasterMoves[0].chance);
}

} // namespace

// The span stays valid after the return because the array has static storage.
std::span<const AbilitySlot> bladecasterMoves() { return kBladecasterMoves; }

void registerBladecasterContent() {
  auto& r = hb::Registry::get();
  r.addTemplate(SlashShotTemplate, buildShot);
  r.addTemplate(BladecasterTemplate, build);
}

} // namespace content
