#pragma once
// Effect objects of a floor: an orb that grows without end (ininiteGrow), a red mark that
// bursts when the player's side touches it (RedApparition) and a frame-rate label (frameps).
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class AudioSource;
class CircleCollider;
class ParticleSystem;
class SceneObject;
class SpriteView;
namespace ui {
class Text;
}
} // namespace hb
class Cam;

// When it starts, plays `orb` once through the shared audio source (while effects are on), at
// volume clamp(1 - d2 / 2500, 1, 1), which is always 1; each physics step its local scale grows
// by 0.05 on each axis.
class ininiteGrow : public hb::Component {
public:
  hb::ClipPtr orb;
  hb::Ref<hb::AudioSource> source;
  hb::Ref<Cam> camData;

  static constexpr float kRatio = 2500;
  static constexpr float kMinVolume = 1, kMaxVolume = 1;
  static constexpr float kGrowth = 0.05f;

  void start() override;
  void fixedUpdate() override;
};

// A trigger entered by a collider on the player's side layer stops the particles, hides the
// sprite, switches the trigger off and shows the explosion object.
class RedApparition : public hb::Component {
public:
  hb::Ref<hb::SpriteView> sp;
  hb::Ref<hb::ParticleSystem> ps;
  hb::Ref<hb::SceneObject> exp;
  hb::Ref<hb::CircleCollider> bc;

  void onTriggerEnter(hb::Collider& other) override;
};

// Shows the frames drawn since the app started divided by the seconds since then.
class frameps : public hb::Component {
public:
  float avgFrameRate = 0;
  hb::Ref<hb::ui::Text> TextFps;

  void start() override;
  void update() override;

private:
  long shownFps_ = -1;            // the number last written (none yet)
  hb::Ref<hb::ui::Text> shownOn_; // the label it was written on
};
