#pragma once
// The life of one character: health and resistances, its side, stun, the timed body effects
// (enlargement, toxic state, paralysis) and the death sequence. It sits on the character's
// root beside the body controller and keeps the character's torso in the scene's faction
// lists (`GameManage`). Every hurt and stun in the game goes through ApplyDamage and
// StunActivate.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hb {
class AudioSource;
class RigidBody;
class SceneObject;
} // namespace hb
class PlayerDirection;
class ActiveDeath;
class HealthBar;
class ennemyManag;
class GameManage;
class Cam;
struct ListSounds;
struct poweUpCont;

class UnitLife : public hb::Component {
public:
  bool IninityHP = false;
  hb::Ref<PlayerDirection> playDir;
  float MaxHp = 0;  // current health (authored: the starting health)
  float MAXHPt = 0; // maximum health, taken from the starting MaxHp at creation
  float DamageRes = 1;
  float stunRes = 1;
  float stunDuration = 0;
  bool entier = true;
  int DeathTime = 0;
  bool InstantDeath = false;
  bool PermaDeath = false;
  hb::Ref<ActiveDeath> deathScript;
  // Switched off while stunned and at death. Entry 4 lies on the root (the body controller).
  std::vector<hb::Ref<hb::Component>> scriptRemove;
  bool Joueur = false;
  bool Ally = false;
  hb::Ref<hb::AudioSource> source;
  hb::Ref<hb::SceneObject> Remove;
  bool bigTransfor = false;
  std::vector<hb::Ref<hb::SceneObject>> Relache;
  bool stun = false;
  bool stunAfter = false;
  bool toxic = false;
  bool ANTI_Stun = false;
  hb::ClipPtr electric, removeBig;
  hb::Ref<hb::RigidBody> centre;
  hb::Color col = hb::Color::white();
  hb::Ref<ennemyManag> EnnemyBehavior;
  bool boss = false;
  hb::Ref<HealthBar> healthBar;
  hb::Ref<hb::SceneObject> selfDam;
  hb::Vec3 ct{};
  bool Contain = false;
  hb::Ref<hb::SceneObject> powerUp;
  std::shared_ptr<const poweUpCont> ListPowerUp;
  hb::Ref<GameManage> gm;
  std::shared_ptr<const ListSounds> deathSound;
  std::shared_ptr<const ListSounds> hitSound, collSound;
  hb::Ref<Cam> camData;

  // Damage in health points (negative heals, capped at MAXHPt); 0 refreshes the bar.
  void ApplyDamage(float damage);
  // Stun of strength dure: lasts dure / 1.7 / stunRes seconds; a new stun re-times.
  void StunActivate(float dure);
  void RemoveStun();
  void CombAct();
  // 9 joins the player's side, 10 the enemies'.
  void changeFaction(int layer);
  void changeFactionDelay();
  void ActiveSelfDam();
  // Enlarges every body by 1.5 for 10 s (one start per second at most).
  void BiggerReverseTimer();
  void bigTrans();
  void BiggerReverse();
  void ToxicState();
  void ParalyseReverseTimer();
  void ParalyseReverse();
  // The corpse leaves the simulation.
  void DesRigid();
  void flash();
  void deflash();
  void soundDeath();
  void persoDeath();
  void init();

  // Problems with the authored values (empty when sound): MaxHp, DamageRes and stunRes above 0,
  // a body controller with its torso, five entries in scriptRemove with entry 4 on the root.
  std::vector<std::string> validate() const;
  // Whether the torso is in one of the faction lists (false without a registry).
  bool listed(bool ally) const;
  // The body controller the stun reaches (through entry 4 of scriptRemove, else playDir).
  PlayerDirection* stunTarget() const;

  void awake() override;
  void start() override;

private:
  void deathSequence();
  hb::SceneObject* torso() const;
  bool validStunList_ = false;
};

// Luminance grey level of a colour and the corpse grey made from it.
float greyLevel(hb::Color c);
float corpseGrey(hb::Color c);
// Volume of a sound heard at squared distance d2: clamp(1 - d2 / ratio, 0, maxVolume).
float distanceVolume(float d2, float ratio, float maxVolume);
