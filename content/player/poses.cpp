/*
 * Sets up the meditation that the player's fighter already carries, and adds a taunt and a power
 * release next to it. All three take their sounds from one shared audio source, the first found in
 * the scene. The meditation's values are written again on each call, while the glow, the taunt and
 * the release are created only if absent. The glow comes from a template registered separately,
 * which has to happen first.
 */
#include "content/player/poses.h"

#include "content/attack/attack_content.h"
#include "content/audio/clips.h"
#include "content/effects/explosion.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/explosion.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/player/medite.h"
#include "game/core/body/destroy_in_time.h"

namespace content {
namespace {

// A cross-legged sit: legs spread low, feet tucked in, arms held out and hands up.
void sittingPose(PlayerPose& p) {
  p.jambe1rot = 70;
  p.jambe2rot = 70;
  p.pied1rot = 150;
  p.pied2rot = 150;
}

// The taunt: legs apart, feet flat.
void tauntPose(PlayerPose& p) {
  p.jambe1rot = 20;
  p.jambe2rot = 15;
  p.pied1rot = 0;
  p.pied2rot = 0;
}

void poseSounds(PlayerPose& p, hb::AudioSource* source) {
  p.source = source;
  p.punch = {clip("whoosh")};
}

} // namespace

void addPlayerPoses(hb::Engine& e, PlayerDirection& player, Cam* cam) {
  hb::SceneObject& root = player.object();
  auto* medit = root.getComponent<Medite>();
  // Without a meditation the function stops here, so the taunt and the release are not added
  // either.
  if (!medit) {
    hb::log::warn("poses: the player has no meditation");
    return;
  }
  if (!cam) cam = e.findFirst<Cam>();
  hb::AudioSource* source = e.findFirst<hb::AudioSource>();
  const hb::Vec2 at = player.rb ? player.rb->position() : root.position2();

  sittingPose(*medit);
  float total = 0;
  for (const hb::RigidBody* b : root.getComponentsInChildren<hb::RigidBody>()) total += b->mass();
  // The speed depends on the main body's mass and on the sum over the bodies found under the root,
  // so it must be worked out after the limbs exist. Without a main body hoverSpeed keeps its
  // previous value.
  if (player.rb) medit->hoverSpeed = Medite::hoverSpeedFor(player.rb->mass(), total);
  medit->dir = 1;
  medit->cam = cam;
  poseSounds(*medit, source);
  if (!medit->Explosion) {
    // If instantiate returns null, Explosion stays empty and a later call tries again.
    if (hb::SceneObject* glow = e.instantiate(MeditationGlowTemplate, at)) {
      glow->setActive(false);
      medit->Explosion = glow;
    }
  }

  if (!root.getComponent<provok1>()) {
    auto& taunt = root.addComponent<provok1>();
    taunt.playMove = &player;
    tauntPose(taunt);
    poseSounds(taunt, source);
    taunt.setEnabled(false);
  }
  if (!root.getComponent<PowerUnleasehed>()) {
    auto& release = root.addComponent<PowerUnleasehed>();
    release.playMove = &player;
    release.objectInfo = player.Char;
    release.DataPunch = punchRecord(PowerReleaseRecord);
    release.source = source;
    release.punch = {clip("blast")};
    release.camData = cam;
    // The release gets its own blast, placed once at the fighter's current position; it needs both
    // the object and the explosion component on it.
    explosion& blast = placeExplosion(e, at);
    release.Explosion = &blast.object();
    release.expData = &blast;
    release.setEnabled(false);
  }
}

void registerPoseContent() {
  // The glow is found by this name when addPlayerPoses runs; registering it later leaves the
  // meditation without one.
  hb::Registry::get().addTemplate(MeditationGlowTemplate, [](hb::SceneObject& root, hb::Engine&) {
    auto& sprite = root.addComponent<hb::SpriteView>();
    sprite.sprite = hb::Sprite::circle(1.6f, MeditationGlowTemplate);
    sprite.color = {0.45f, 1, 0.6f, 0.35f};
    sprite.sortingOrder = 6;
    root.addComponent<DestroyInTime>().timeToDesactive = kGlowSteps;
  });
}

} // namespace content
