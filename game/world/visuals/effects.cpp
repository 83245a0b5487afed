/*
 * Runs three unrelated effects: an orb with a start sound and steady growth, a mark that swaps its
 * sprite for an explosion on contact, and a label showing the average frame rate. Each tolerates
 * unset references by skipping that part.
 */
#include "game/world/visuals/effects.h"

#include <charconv>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "engine/ui/widgets.h"
#include "game/core/body/body_constants.h"
#include "game/core/input/cam.h"

namespace {
constexpr int kEffectsOn = 128;
}

void ininiteGrow::start() {
  if (!source) source = engine().findFirst<hb::AudioSource>();
  if (!camData) camData = engine().findFirst<Cam>();
  float d2 = 0;
  if (const Cam* c = camData.get()) {
    const hb::Vec2 d = c->object().position2() - object().position2();
    d2 = d.x * d.x + d.y * d.y;
  }
  const float volume = hb::clamp(1 - d2 / kRatio, kMinVolume, kMaxVolume);
  hb::log::debug("ininiteGrow: orb volume ", volume);
  hb::AudioSource* s = source.get();
  // The sound is played only when the shared source's priority equals kEffectsOn exactly.
  if (s && s->priority == kEffectsOn && orb) s->playOnce(orb, kMaxVolume);
}

void ininiteGrow::fixedUpdate() {
  const hb::Vec3 s = object().localScale();
  // The growth is added, not multiplied: twenty steps add 1 to each axis, whatever the starting
  // scale.
  object().setLocalScale(hb::Vec3{s.x + kGrowth, s.y + kGrowth, s.z + kGrowth});
}

void RedApparition::onTriggerEnter(hb::Collider& other) {
  if (other.object().layer() != PlayerSideLayer) return;
  if (ps) ps->stop();
  if (sp) sp->setEnabled(false);
  // With the trigger off, further contacts do not repeat the burst.
  if (bc) bc->setEnabled(false);
  if (exp) exp->setActive(true);
}

void frameps::start() { TextFps = getComponent<hb::ui::Text>(); }

void frameps::update() {
  const hb::Time& t = engine().time();
  // Avoids a division by zero before any time has passed.
  if (t.unscaledTime <= 0) return;
  // An average over the whole run, not a momentary rate: 600 frames in 10 s show 60.
  avgFrameRate = float(double(t.frameCount) / t.unscaledTime);
  hb::ui::Text* label = TextFps.get();
  if (!label) return;
  // Shown as a whole number of frames a second, written only when that number or the label
  // changed: the rate settles within a few frames.
  const long shown = std::lround(avgFrameRate);
  if (shown == shownFps_ && label == shownOn_) return;
  shownFps_ = shown;
  shownOn_ = label;
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, shown);
  // to_chars writes no terminating zero, so the end pointer sets the length.
  label->text.assign(buf, r.ptr);
}
