#pragma once
// Small moves on an owner's limbs and scripts that abilities repeat; a missing limb, script or
// clip is skipped.
#include <span>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/rigid_body.h"

namespace hb {
class AudioSource;
class Component;
class Random;
} // namespace hb
class PlayerDirection;

namespace limb {

inline void setVelocity(const hb::Ref<hb::RigidBody>& b, hb::Vec2 v) {
  if (auto* body = b.get()) body->setVelocity(v);
}

// Keeps half the limb's speed.
inline void halve(hb::RigidBody* b) {
  if (b) b->setVelocity(b->velocity() * 0.5f);
}
inline void halve(const hb::Ref<hb::RigidBody>& b) { halve(b.get()); }

// The one turning rule of every ability: a limb is turned to the equivalent of `deg` nearest its
// angle. A body's angle is unbounded, so a raw target a full turn away would wind the limb
// through its joints.
inline void turnTo(hb::RigidBody* b, float deg) {
  if (b) b->moveRotation(b->rotation() + hb::wrapAngle(deg - b->rotation()));
}
inline void turnTo(const hb::Ref<hb::RigidBody>& b, float deg) { turnTo(b.get(), deg); }

// Switches a script on or off.
void enable(hb::Component* c, bool on);
// The leg scripts jambe_1 and jambe_2.
void setLegs(PlayerDirection& pd, bool on);
// The balance scripts corpsScript1 and corpsScript2.
void setBalances(PlayerDirection& pd, bool on);
// The foot scripts piedScript1 and piedScript2.
void setFeet(PlayerDirection& pd, bool on);
// The balance, leg and foot scripts, each pair switched on or off.
void setScripts(PlayerDirection& pd, bool balances, bool legs, bool feet);
// A lying body stands up at once, through its stance change (a move that needs its feet under
// it); a standing one is left alone.
void standUp(PlayerDirection& pd);

// Plays one of the clips, drawn at random, on the source at `volume`, whatever the effects
// switch says.
void playOneOf(hb::AudioSource* source, std::span<const hb::ClipPtr> clips, hb::Random& random,
               float volume = 1);

} // namespace limb
