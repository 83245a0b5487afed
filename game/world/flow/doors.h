#pragma once
// The frame of a floor: the entry door shows which floor this is, the opening cinematic hands
// the camera to a point and back, the exit door counts the enemies left, opens once none is
// left and carries the player's state to the next floor, and the ending light plays the last
// floor's closing sequence and returns to the menu.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/world/flow/floors.h"

namespace hb {
class Animator;
class AudioSource;
class BoxCollider;
class ParticleSystem;
class SceneObject;
class SpriteView;
class TextLabel;
} // namespace hb
class Cam;
class GameInstance;
class GameManage;

// Name of the player's fighter root; its limbs are its direct children.
inline constexpr std::string_view PlayerRootName = "Player";

namespace door {
// Distance ratio of the door and ending sounds.
inline constexpr float kSoundRatio = 2500;
// Volume bounds (low, high) of each door sound.
inline constexpr float kStartLow = 0.1f, kStartHigh = 0.3f; // the floor's start door opening
inline constexpr float kNextLow = 0.5f, kNextHigh = 1;      // the next floor's door opening
inline constexpr float kCloseLow = 0, kCloseHigh = 1;       // a door closing on the player
// The ending's light rays: the first ray's volume, and how much quieter each next ray is.
inline constexpr float kRayVolume = 0.8f, kRayFade = 0.07f;
// clamp(1 - d2 / 2500, low, high).
float volume(float d2, float low, float high);
// Plays clip once on the shared source at the door volume of pos, only while sound effects are
// on and above 0.01. True when it played.
bool play(hb::AudioSource* source, const Cam* cam, hb::Vec2 pos, const hb::ClipPtr& clip, float low,
          float high);
// "section<sep>floor" of a floor index, both 1-based.
std::string floorLabel(int floor, std::string_view separator);
} // namespace door

class startDoor : public hb::Component {
public:
  hb::Ref<hb::TextLabel> NumNiveau;
  hb::ClipPtr OpenDoor;
  hb::Ref<hb::AudioSource> source;
  hb::Ref<Cam> camData;
  std::string floorLabelSeparator = "-";

  void awake() override;
  void start() override;
  void Init();
};

class NextLevelDoor : public hb::Component {
public:
  static constexpr const char* kOpenTrigger = "DoorOpenTrigger";
  static constexpr const char* kCloseTrigger = "DoorCloseTrigger";

  int level = 0;
  bool levelClear = false;
  hb::Ref<hb::Animator> anim;
  bool open = false;
  bool init = false;
  std::vector<hb::Ref<hb::SpriteView>> iconPorte;
  hb::Ref<hb::BoxCollider> bc;
  hb::Ref<hb::TextLabel> textEnemies;
  int numEnnemies = 0;
  hb::Ref<GameInstance> GI;
  hb::Ref<hb::SceneObject> player;
  hb::Ref<GameManage> gm;
  hb::ClipPtr CloseDoor, OpenDoor;
  hb::Ref<hb::AudioSource> source;
  hb::Ref<Cam> camData;

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(hb::Collider& other) override;

  void initDoor() { init = true; }
  void OpenDoorSound();
  void NouveauxEtage();
  // The player's limb entered through the door (already taken).
  bool entered() const { return entered_; }

private:
  void hidePlayerAtDoor();
  bool entered_ = false;
};

class cinematicScript : public hb::Component {
public:
  hb::Ref<Cam> camData;
  float timeCine = 2;

  void awake() override;
  void start() override;
  void stopCine();
};

class Enlight : public hb::Component {
public:
  hb::Ref<hb::SceneObject> field, Rays, expl;
  hb::Ref<hb::BoxCollider> bc;
  hb::ClipPtr orb, LightRay;
  hb::Ref<hb::AudioSource> source;
  hb::Ref<Cam> camData;
  hb::Ref<hb::ParticleSystem> ps;
  int numParticle = 0;
  float volumeRay = door::kRayVolume;

  void awake() override;
  void fixedUpdate() override;
  void onTriggerEnter(hb::Collider& other) override;

  void explActive();
  void raysActive();
  void stopMusic();
  void endgame();

private:
  bool triggered_ = false;
};
