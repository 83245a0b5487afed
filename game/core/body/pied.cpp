/*
 * Decides whether a fighter stands on something, and holds it up while it does. A landing sets
 * haut, zeroes the TimeControll of both feet and stores the slope and lift; the fixed step then
 * raises the held body and lets control lapse when both counters run out. The feet share one
 * PlayerDirection, so either foot's landing keeps control for both. Dust and footsteps are side
 * effects of a ground landing.
 */
#include "game/core/body/pied.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "game/core/attack/sound_levels.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/destroy_in_time.h"
#include "game/core/body/player_direction.h"

using hb::Vec2;

void Pied::awake() {
  rgPied = getComponent<hb::RigidBody>();
  if (!source) source = engine().findFirst<hb::AudioSource>();
  if (!Joueur) {
    const std::string_view name = piedNum ? DustParticleName1 : DustParticleName0;
    for (DestroyInTime* d : engine().findAll<DestroyInTime>(true)) {
      if (d->object().name() == name) {
        ParticlePoussiere = &d->object();
        break;
      }
    }
  }
}

void Pied::fixedUpdate() {
  PlayerDirection* bodyp = DirPLayer.get();
  const Pied* other = autrepied.get();
  if (!bodyp || !other) {
    hb::log::warnOnce("Pied.rig", "Pied on '", object().name(),
                      "': body controller or other foot missing; the foot step is skipped");
    return;
  }
  PlayerDirection& body = *bodyp;
  const float dt = engine().time().fixedDeltaTime;

  // 1. Lift the held body while the foot touches.
  if (haut && count <= 0 && !body.Combat) {
    // jump is a speed: on flat ground with BaseJump 5 it is 10.5 units per second upwards.
    if (hb::RigidBody* held = rg.get()) held->movePosition(held->position() + jump * dt);
  }

  // 2. Counters.
  count -= 1;
  // A positive count holds the lift back for that many steps: 3 blocks three steps and the fourth
  // lifts.
  TimeControll += 1;

  // 3. Ground control lapses once neither foot has touched for floatyTime steps.
  if (TimeControll > floatyTime && other->TimeControll > floatyTime && !body.Combat) {
    haut = false;
    body.control = false;
    body.inclin = 0;
    body.angle = 0;
  }
}

void Pied::onCollisionEnter(const hb::Collision& c) {
  if (!DirPLayer || !autrepied || !c.collider) return;
  PlayerDirection& body = *DirPLayer;
  const hb::SceneObject& other = c.collider->object();

  if (other.compareTag(GroundTag)) {
    // Slope from the contact normal: the signed angle from the normal to up.
    const Vec2 n = c.normal;
    // A normal of (0.5, 0.87) gives about 30, ground that falls to the right.
    const float a = std::atan2(cross(n, Vec2{0, 1}), dot(n, Vec2{0, 1})) * hb::kRadToDeg;
    if (std::fabs(a) < 50) {
      // The sign follows the direction of travel because walk multiplies the slope by the input's
      // size: 30 becomes -30 going right (descend) and stays 30 going left (climb).
      body.angle = body.direction.x > 0 ? -a : a;
      body.inclin = 2 * a / 100;
      puissanceJump = 0.5f * std::fabs(a) + BaseJump;
    } else {
      // On anything steeper, angle and puissanceJump keep the values of the last walkable slope.
      body.inclin = 0;
    }
    // During a dash a landing neither restarts the counters nor sets haut, so control below takes
    // whatever haut already was.
    if (!body.Dash) {
      TimeControll = 0;
      autrepied->TimeControll = 0;
      haut = true;
      if (Joueur) footstep();
    }
    jump.y = puissanceJump + 5.5f;
    if (!body.Combat) body.control = haut;

    // Dust, from the foot's speed as it arrived (static ground: minus the relative velocity).
    if (rgPied && ParticlePoussiere && !ParticlePoussiere->activeInHierarchy()) {
      const Vec2 v = c.rigidbody ? rgPied->velocity() : -c.relativeVelocity;
      const float v2 = v.sqrMagnitude();
      // These are squared speeds: dust needs more than 3 units per second for the player and 5 for
      // others.
      if (v2 > (Joueur ? 9.0f : 25.0f)) {
        ParticlePoussiere->setPosition(hb::Vec3{c.point(), 0});
        if (Joueur && poussierJoueur) {
          // A v2 of 600 gives 10 before scaling; anything under 300 is raised to 5.
          const float size = hb::clamp(v2 / 60, 5, 100) * dustSizeScale;
          poussierJoueur->startSizeMin = poussierJoueur->startSizeMax = size;
          poussierJoueur->velocityOverLifetime = {-0.5f * v.x, -0.5f * v.y};
        }
        ParticlePoussiere->setActive(true);
      }
    }
  }

  // Objects give a fixed lift with no slope, and unlike ground they restore control even in
  // Combat.
  if (other.compareTag(ObjectTag) && !body.Dash) {
    TimeControll = 0;
    autrepied->TimeControll = 0;
    jump.y = 15;
    haut = true;
    body.control = true;
  }
}

// Only the lift stops at once; control lasts until the counters lapse, which bridges the gaps
// between strides.
void Pied::onCollisionExit(const hb::Collision&) { haut = false; }

void Pied::footstep() {
  if (!source || source->priority != 128 || Pas.empty() || !DirPLayer || !rgPied) return;
  const PlayerDirection& body = *DirPLayer;
  if (!body.rb2) return;
  const Vec2 hip = body.rb2->velocity();
  const Vec2 r = hip - rgPied->velocity();
  // Volume grows with the foot's slip against the hip and with the hip's sideways speed, so it is
  // zero if either is.
  const float k1 = hb::clamp(r.sqrMagnitude() * std::fabs(hip.x) / sound::body::kStepSlip2, 0, 1);
  const Vec2 d = rgPied->position() - source->object().position2();
  // Fades with squared distance from the source, down to zero at kStepNear2.
  const float k2 =
      hb::clamp(1 - d.sqrMagnitude() / sound::body::kStepNear2, 0, sound::body::kStepVolume);
  if (std::fabs(hip.x) > sound::body::kStepSpeed) {
    const int i = engine().random().rangeExclusive(0, int(Pas.size()));
    source->playOnce(Pas[size_t(i)], k1 * k2);
  }
}
