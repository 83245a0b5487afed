#include "content/enemies/flyer.h"

#include <array>

#include "content/attack/attack_content.h"
#include "content/audio/clips.h"
#include "content/enemies/enemy_kinds.h"
#include "content/rig/fighter_rig.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "game/abilities/enemy/hit_one.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/hit_box.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"

namespace content {
namespace {

// From a middle distance, now and then.
constexpr std::array kFlyerMoves{
    AbilitySlot{"Hit_one", 60, 15},
};

// A thin looping trail behind a foot; started by the kick when it wakes.
hb::ParticleSystem& trail(hb::RigidBody& foot) {
  hb::SceneObject& o = foot.engine().createObject("Trail", &foot.object());
  auto& p = o.addComponent<hb::ParticleSystem>();
  p.loop = true;
  p.deactivateWhenDone = false;
  p.burstCount = 0;
  p.rateOverTime = 30;
  p.maxParticles = 24;
  p.startLifetimeMin = 0.2f;
  p.startLifetimeMax = 0.3f;
  p.startSpeedMin = p.startSpeedMax = 0;
  p.startSizeMin = 0.12f;
  p.startSizeMax = 0.16f;
  o.setActive(false);
  return p;
}

} // namespace

std::span<const AbilitySlot> flyerMoves() { return kFlyerMoves; }

Hit_one& addFlyingKick(hb::SceneObject& root, PlayerDirection& body) {
  hb::Engine& e = root.engine();
  auto& kick = root.addComponent<Hit_one>();
  kick.DataPunch = punchRecord("Hit_one");
  kick.playMove = &body;
  kick.test1 = 1;
  kick.test2 = 0.9f;
  kick.test3 = 1;
  kick.test4 = 1;
  kick.autoKnockback = 6;
  kick.punch = {clip("punch"), clip("hit")};
  kick.source = e.findFirst<hb::AudioSource>();
  kick.camData = e.findFirst<Cam>();
  if (weaponList* w = e.findFirst<weaponList>(true)) kick.partPunch = w->particleEffect;
  // The feet strike while the kick holds them on the hit layer.
  for (auto* foot : {body.Pied1.get(), body.Pied2.get()})
    if (foot) {
      foot->object().addComponent<HitBoxDefault>().Ability = &kick;
      kick.partTrail.emplace_back(&trail(*foot));
    }
  kick.setEnabled(false); // it rests until the controller starts it

  if (auto* ai = root.getComponent<ennemyManag>())
    for (const AbilitySlot& s : kFlyerMoves) {
      ai->abilities.emplace_back(&kick);
      ai->rangeAbilities.push_back(s.range);
      ai->chanceAbilities.push_back(s.chance);
    }
  return kick;
}

void registerFlyerContent() {
  hb::Registry::get().addTemplate("fighter_flyer", [](hb::SceneObject& root, hb::Engine& e) {
    // The ordinary enemy's body, life and close strikes; an orange skin tells it apart.
    FighterParams p = fighterKind("enemy");
    p.skin = {0.75f, 0.45f, 0.2f, 1};
    p.head = p.skin;
    // Its flying kick takes it up to a target above it while it searches.
    setSearchJump(root, addFlyingKick(root, buildFighter(root, e, p)));
  });
}

} // namespace content
