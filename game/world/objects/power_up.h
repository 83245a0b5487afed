#pragma once
// Power-up pick-ups. A PowerUp is a floating icon that gives the player's fighter one power
// when one of the fighter's own limbs touches it: the ability controller puts the power into
// the selected slot, shows the icon bubble and refreshes the icons. The pick-up becomes
// collectable 1.2 s after it is created (its collider is authored off) and disappears 3 s after
// it was collected, while its effect plays. A ColStart zone removes a set of pick-ups when the
// player's side reaches it.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class AudioSource;
class CircleCollider;
class Collider;
class SceneObject;
class SpriteView;
} // namespace hb
class Cam;
struct poweUpCont;

class PowerUp : public hb::Component {
public:
  static constexpr float kReadyDelay = 1.2f; // creation to collectable
  static constexpr float kGoneDelay = 3;     // collected to gone
  static constexpr int kBubbleSteps = 150;
  static constexpr float kSoundRatio = 2500, kSoundMax = 0.6f;

  hb::Ref<hb::CircleCollider> cl; // the pick-up trigger (own object's when unset)
  int NumPower = 1;               // the power given, 1 to 9
  hb::Ref<hb::SceneObject> colT;  // the limb that touched it
  bool trigg = false;             // a pick-up waits for the next step
  float speedStart = 0;           // authored; not read
  hb::Ref<hb::SceneObject> impact;
  hb::Ref<hb::SpriteView> spIcon;
  std::shared_ptr<const poweUpCont> puc; // the power icon templates, entry NumPower - 1
  hb::Ref<hb::AudioSource> source;       // found when created
  hb::Ref<Cam> camData;                  // found when created
  hb::ClipPtr PowerSound;

  // Ready again: the component off, the collider and the icon on.
  void actived();
  // Collectable: the collider on.
  void Active();
  // Gone: the pick-up's object off.
  void DesActive();
  // The icon takes the sprite and colour of the first child of the power's icon template.
  void takeIcon();

  void awake() override;
  void onTriggerEnter(hb::Collider& other) override;
  void fixedUpdate() override;

private:
  void collect();
};

class ColStart : public hb::Component {
public:
  std::vector<hb::Ref<hb::SceneObject>> PowerUps;

  void onTriggerEnter(hb::Collider& other) override;
};
