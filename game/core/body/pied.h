#pragma once
// One foot: ground detection (it owns the body's ground-control flag), the slope angle, the lift
// that holds the body up while the foot touches the ground, dust and footsteps.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hb {
class RigidBody;
class SceneObject;
class ParticleSystem;
class AudioSource;
struct Collision;
} // namespace hb
class PlayerDirection;
class Cam;

class Pied : public hb::Component {
public:
  hb::Ref<hb::RigidBody> rg;
  hb::Ref<hb::RigidBody> rgPied;
  hb::Vec2 jump{};
  bool haut = false;
  float puissanceJump = 0;
  float BaseJump = 5;
  int TimeControll = 0;
  hb::Ref<PlayerDirection> DirPLayer;
  int count = 0;
  hb::Ref<Cam> camParam;
  hb::Ref<hb::SceneObject> ParticlePoussiere;
  hb::Ref<Pied> autrepied;
  bool piedNum = false;
  bool Joueur = false;
  hb::Ref<hb::ParticleSystem> poussierJoueur;
  hb::Ref<hb::AudioSource> source;
  std::vector<hb::ClipPtr> Pas;
  bool sound = false;
  float floatyTime = 30;
  // World units per unit of the dust start size (clamp(v^2 / 60, 5, 100) is in particle units
  // of 1/25 unit in the authored rigs; 1 keeps the sizes as world units).
  float dustSizeScale = 1;

  void awake() override;
  void fixedUpdate() override;
  void onCollisionEnter(const hb::Collision& c) override;
  void onCollisionExit(const hb::Collision& c) override;

  // Footstep sound for the player's foot.
  void footstep();
};
