/*
 * Sets up a headless engine with the game's content and puts fighters in it, from a registered
 * template or from explicit parameters, then turns their bodies into figures a test can compare.
 * The constructor's registration has to come before any fighter is made. pose reads the bodies as
 * they are at the call, while GaitCounter compares each sample with the one before, so start
 * precedes the first sample.
 */
#include "tests/support/fighter_fixture.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "content/content.h"
#include "content/physics_layers.h"
#include "content/rig/fighter_rig.h"
#include "content/scenes/sandbox.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/player/combat_control.h"

namespace hbtest {

bool FighterPose::standing(float maxTilt) const {
  return headAboveHip > 0 && hipAboveFeet > 0 && std::fabs(torsoTilt) <= maxTilt;
}

// Not the opposite of standing: a torso tilted 40 degrees with the head well above the hip is
// neither standing (default limit 25) nor fallen.
bool FighterPose::fallen() const { return headAboveHip < 0.3f || std::fabs(torsoTilt) > 75; }

FighterWorld::FighterWorld(uint64_t seed) {
  engine.service<hb::Platform>().setDataFolder(data.path());
  content::registerAll();
  engine.random().setSeed(seed);
  content::setupPhysicsLayers(engine);
}

hb::SceneObject& FighterWorld::ground(std::vector<hb::Vec2> profile) {
  // The fill's level is taken from the first point (flat y 0 gives -5), so the profile must hold
  // at least one.
  return content::buildGround(engine, profile, profile.front().y - 5, {0.3f, 0.3f, 0.3f, 1});
}

namespace {
void disarm(PlayerDirection& body) {
  // Done straight after the build, before the controller's start would equip the sword; a body
  // without a combatControl is left as it is.
  if (auto* cc = body.getComponent<combatControl>()) cc->weaponTypeAbility.clear();
}
} // namespace

PlayerDirection& FighterWorld::fighter(const std::string& kind, hb::Vec2 at) {
  hb::SceneObject* o = engine.instantiate("fighter_" + kind, at);
  PlayerDirection& body = *o->getComponent<PlayerDirection>();
  if (!armPlayers) disarm(body);
  return body;
}

StepProbe& FighterWorld::probe(std::function<void()> fn) {
  auto& p = engine.createObject("probe").addComponent<StepProbe>();
  p.fn = std::move(fn);
  return p;
}

hb::SceneObject& FighterWorld::stoppedKind(const std::string& templateName, hb::Vec2 at) {
  hb::SceneObject* o = engine.instantiate(templateName, at);
  EXPECT_NE(o, nullptr) << "no template " << templateName;
  if (!o) return engine.createObject("missing " + templateName);
  if (auto* ai = o->getComponent<ennemyManag>()) {
    ai->cancelInvoke();
    ai->setEnabled(false);
  }
  return *o;
}

hb::SceneObject& FighterWorld::audioSource() {
  hb::SceneObject& o = engine.createObject("Audio");
  o.addComponent<hb::AudioSource>();
  return o;
}

PlayerDirection& FighterWorld::fighter(const content::FighterParams& params, hb::Vec2 at) {
  hb::Engine::BuildScope scope(engine);
  hb::SceneObject& root = engine.createObject("fighter_" + params.kind);
  root.setPosition(at);
  PlayerDirection& body = content::buildFighter(root, engine, params);
  if (!armPlayers) disarm(body);
  return body;
}

FighterPose FighterWorld::pose(const PlayerDirection& b) {
  FighterPose p;
  const hb::Vec2 head = b.tete->position(), hip = b.rb2->position();
  // The higher foot counts: with the hip at 1.0 and feet at 0.1 and 0.6 the figure is 0.4, so it
  // is positive only when the hip is above both.
  const float feet = std::max(b.Pied1->position().y, b.Pied2->position().y);
  p.headAboveHip = head.y - hip.y;
  p.hipAboveFeet = hip.y - feet;
  p.torsoTilt = hb::wrapAngle(b.rb->rotation());
  p.hipX = hip.x;
  p.hipY = hip.y;
  return p;
}

void GaitCounter::start(const PlayerDirection& b) {
  // Takes the present states as the baseline, so the first sample does not count a difference from
  // the initial zeros. The counts themselves are not reset.
  lastState1 = b.jambe_1->state;
  lastState2 = b.jambe_2->state;
}

void GaitCounter::sample(const PlayerDirection& b) {
  const int s1 = b.jambe_1->state, s2 = b.jambe_2->state;
  // A leg's own switch restarts its time; the counter-phase rule flips a state without it.
  if (s1 != lastState1 && b.jambe_1->time == 0) ++switches1;
  if (s2 != lastState2 && b.jambe_2->time == 0) ++switches2;
  if (s1 == s2) ++sameState;
  // Stored even when the flip was not counted; otherwise the same flip would be compared again at
  // the next sample and might be counted late.
  lastState1 = s1;
  lastState2 = s2;
}

} // namespace hbtest
