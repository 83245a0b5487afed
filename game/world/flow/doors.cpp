/*
 * Runs a floor from its entry door to its exit, plus the opening cinematic and the last floor's
 * closing sequence. The components work through named timers: awake binds the methods by name, and
 * start or a trigger queues them with invoke. The exit door polls GameManage for enemies, opens
 * once the count is zero, and on the player's touch writes the next floor and the carried state
 * into GameInstance before the scene reloads. The doors share one audio source and one distance
 * rule.
 */
#include "game/world/flow/doors.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "engine/render/text_label.h"
#include "game/core/attack/attack_class.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "game/player/combat_control.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/game_manage.h"
#include "game/world/services/in_game_sound_manag.h"

namespace door {

// d2 is a squared distance, so the fade reaches zero at 50 units. At 30 units d2 is 900 and the
// raw value 0.64: the exit door opens at 0.64, while the start door is capped at 0.3.
float volume(float d2, float low, float high) {
  return hb::clamp(1.0f - d2 / kSoundRatio, low, high);
}

bool play(hb::AudioSource* source, const Cam* cam, hb::Vec2 pos, const hb::ClipPtr& clip, float low,
          float high) {
  hb::Vec2 ear;
  if (attack::effectsMuted(source) || !clip || !attack::listeningPoint(cam, ear)) return false;
  const float v = volume((pos - ear).sqrMagnitude(), low, high);
  // Written as a negated test so that a NaN volume is rejected too.
  if (!(v > sound::kInaudible)) return false;
  source->playOnce(clip, v);
  return true;
}

// With the separator "-", floor index 23 gives section 23 / 10 + 1 = 3 and floor 23 % 10 + 1 = 4,
// so "3-4".
std::string floorLabel(int floor, std::string_view separator) {
  return std::to_string(GameInstance::sectionOf(floor)) + std::string(separator) +
         std::to_string(GameInstance::floorInSection(floor));
}

} // namespace door

namespace {

// Searches the scene when the static reference is empty. The result can still be null, so callers
// must check it.
GameInstance* liveInstance(hb::Engine& e) {
  GameInstance* gi = GameInstance::get();
  return gi ? gi : e.findFirst<GameInstance>(true);
}

} // namespace

// Entry door -----------------------------------------------------------------------------------

void startDoor::awake() { bindMethod("Init", &startDoor::Init); }

// Init reads levelData, which GenLevel::start writes. The short delay keeps the label from
// depending on which start runs first.
void startDoor::start() { invoke("Init", 0.02f); }

void startDoor::Init() {
  if (NumNiveau) NumNiveau->text = door::floorLabel(GameInstance::levelData, floorLabelSeparator);
  source = engine().findFirst<hb::AudioSource>();
  camData = engine().findFirst<Cam>();
  door::play(source.get(), camData.get(), object().position2(), OpenDoor, door::kStartLow,
             door::kStartHigh);
}

// Exit door ------------------------------------------------------------------------------------

void NextLevelDoor::awake() {
  bindMethod("initDoor", &NextLevelDoor::initDoor);
  bindMethod("OpenDoorSound", &NextLevelDoor::OpenDoorSound);
  bindMethod("NouveauxEtage", &NextLevelDoor::NouveauxEtage);
  bindMethod("hidePlayerAtDoor", &NextLevelDoor::hidePlayerAtDoor);
}

void NextLevelDoor::start() {
  source = engine().findFirst<hb::AudioSource>();
  camData = engine().findFirst<Cam>();
  GI = liveInstance(engine());
  gm = engine().findFirst<GameManage>();
  if (!gm) hb::log::warn("NextLevelDoor: no GameManage in the scene; no enemy is counted");
  // The floor behind this door, not the current one: on floor 4 it holds 5.
  level = (GI ? GI->Level : GameInstance::levelData) + 1;
  // An enemy list that is still empty counts as a cleared floor, so the door may not open during
  // the first two seconds, while characters are adding themselves.
  invoke("initDoor", 2);
}

void NextLevelDoor::fixedUpdate() {
  const int n = gm ? gm->ennemyCount() : 0;
  if (n != numEnnemies && textEnemies) textEnemies->text = std::to_string(n);
  const bool clear = n <= 0;
  if (textEnemies) textEnemies->object().setActive(!clear);
  // Recomputed at each step, while open stays set. An enemy that joins after the opening turns the
  // lamps red again and bars the way until it is gone.
  levelClear = clear;
  if (clear && !open && init) {
    // Set before the timer fires, otherwise each step of the one-second wait would queue another
    // opening.
    open = true;
    invoke("OpenDoorSound", 1);
  }
  const hb::Color lamp = clear ? hb::Color::white() : hb::Color{1, 0, 0, 1};
  for (auto& icon : iconPorte)
    if (icon) icon->color = lamp;
  numEnnemies = n;
}

void NextLevelDoor::OpenDoorSound() {
  open = true;
  if (anim) anim->setTrigger(kOpenTrigger);
  if (bc) bc->setEnabled(true);
  door::play(source.get(), camData.get(), object().position2(), OpenDoor, door::kNextLow,
             door::kNextHigh);
}

void NextLevelDoor::onTriggerEnter(hb::Collider& other) {
  if (!levelClear || entered_) return;
  hb::SceneObject& limb = other.object();
  hb::SceneObject* root = limb.parent();
  // Only a tagged limb on the player's layer whose direct parent is the fighter root counts, so
  // other objects touching the door do not end the floor.
  if (!limb.compareTag(BodyPartTag) || limb.layer() != PlayerSideLayer || !root ||
      root->name() != PlayerRootName)
    return;
  // Several limbs can enter in one step: the first one takes the door.
  entered_ = true;

  if (GI) {
    // Never a floor past the last one (the menu would offer a ninth section).
    GI->Level = std::min(level, floors::kEnding);
    if (auto* cc = engine().findFirst<combatControl>()) {
      GI->arme1 = cc->AbilitiesNum[0];
      GI->arme2 = cc->AbilitiesNum[1];
      GI->selectWeapon = cc->SelectedIcon;
      if (UnitLife* life = cc->life()) GI->vie = life->MaxHp;
      GI->energy = cc->stam;
    } else {
      hb::log::warn("NextLevelDoor: no combatControl; the player's state is not carried");
    }
    // Saved before the closing animation, so progress is already stored if the game stops during
    // the 1.5 seconds before the reload.
    GI->saveJeux();
  } else {
    hb::log::warn("NextLevelDoor: no GameInstance; the floor reloads unchanged");
  }

  if (bc) bc->setEnabled(false);
  if (hb::RigidBody* rb = other.attachedRigidbody()) rb->setConstraints(hb::kFreezeAll);
  player = root;
  if (anim) anim->setTrigger(kCloseTrigger);
  // The player must vanish before the reload: hidden at 1.2 seconds, with the scene change
  // following at 1.5.
  invoke("hidePlayerAtDoor", 1.2f);
  invoke("NouveauxEtage", 1.5f);
  door::play(source.get(), camData.get(), object().position2(), CloseDoor, door::kCloseLow,
             door::kCloseHigh);
}

void NextLevelDoor::hidePlayerAtDoor() {
  // Behind the camera (z below its -10), so nothing of the player is drawn.
  if (player) player->setPosition(player->position() + hb::Vec3{0, 0, -20});
}

void NextLevelDoor::NouveauxEtage() {
  if (auto* music = InGameSoundManag::instanceMusic.get()) music->FollowCam = false;
  // A door past the last floor (none is authored there) leads home rather than to a floor that
  // does not exist.
  if (level > floors::kEnding) {
    engine().loadScene(0);
    return;
  }
  // The same scene serves the next floor: GenLevel::start picks up the new GI->Level when it loads
  // again.
  engine().reloadScene();
}

// Cinematic ------------------------------------------------------------------------------------

void cinematicScript::awake() { bindMethod("stopCine", &cinematicScript::stopCine); }

void cinematicScript::start() {
  camData = engine().findFirst<Cam>();
  if (!camData) {
    hb::log::warn("cinematicScript: no camera to direct");
    return;
  }
  camData->CinematicPoint = &object();
  camData->Cinematic = true;
  camData->speed = 1.3f;
  for (auto& o : camData->UI_Button)
    if (o) o->setActive(false);
  // Clears a direction still held from before the controls were hidden.
  if (camData->playData) camData->playData->direction = {0, 0};
  invoke("stopCine", timeCine);
}

void cinematicScript::stopCine() {
  setEnabled(false);
  if (!camData) return;
  for (auto& o : camData->UI_Button)
    if (o) o->setActive(true);
  // The normal follow speed is a fixed 20, not the value found at the start; a change to the
  // camera's usual speed has to be made here too.
  camData->speed = 20;
  camData->Cinematic = false;
  if (hb::SceneObject* p = camData->Joueur.get()) {
    const hb::Vec2 at = p->position2();
    // Puts the camera straight onto the player. Its z of -10 is the depth that hidePlayerAtDoor
    // counts on.
    camData->object().setPosition(hb::Vec3{at.x, at.y, -10});
  }
}

// Ending ---------------------------------------------------------------------------------------

void Enlight::awake() {
  bindMethod("explActive", &Enlight::explActive);
  bindMethod("raysActive", &Enlight::raysActive);
  bindMethod("stopMusic", &Enlight::stopMusic);
  bindMethod("endgame", &Enlight::endgame);
  source = engine().findFirst<hb::AudioSource>();
  camData = engine().findFirst<Cam>();
  volumeRay = door::kRayVolume;
  // Comes later than GenLevel's init at 0.03 seconds, which would otherwise start the section's
  // track after the stop.
  invoke("stopMusic", 0.3f); // the last floor plays no music
}

void Enlight::onTriggerEnter(hb::Collider& other) {
  if (triggered_ || other.object().layer() != PlayerSideLayer) return;
  // One touch starts the whole timeline; further limbs entering would queue it again. Explosion at
  // 2 seconds, rays at 7, menu at 14.
  triggered_ = true;
  if (bc) bc->setEnabled(false);
  if (field) field->setActive(true);
  invoke("explActive", 2);
  invoke("raysActive", 7);
  invoke("endgame", 14);
  if (!attack::effectsMuted(source.get()) && orb) source->playOnce(orb, sound::kFull);
}

void Enlight::explActive() {
  if (expl) expl->setActive(true);
}

void Enlight::raysActive() {
  if (Rays) Rays->setActive(true);
  // Enabling the component lets fixedUpdate follow the ray particles.
  setEnabled(true);
}

void Enlight::fixedUpdate() {
  const int count = ps ? ps->particleCount() : 0;
  // Any change in the particle count, up or down, plays one ray sound. Starting at 0.8 and losing
  // 0.07 each time, the twelfth plays at about 0.03 and the next value falls below the audible
  // limit, which ends the series.
  if (count != numParticle && !attack::effectsMuted(source.get()) &&
      volumeRay > sound::kInaudible) {
    if (LightRay) source->playOnce(LightRay, volumeRay);
    volumeRay -= door::kRayFade;
  }
  numParticle = count;
}

void Enlight::stopMusic() {
  if (source) source->stop();
}

void Enlight::endgame() {
  if (hb::Registry::get().sceneName(0).empty()) {
    hb::log::error("Enlight: no menu scene (build index 0) to return to");
    return;
  }
  // The music object goes (the menu places a fresh one); only the music object, never another
  // persistent object that happens to carry the first audio source.
  hb::SceneObject* music = nullptr;
  if (source && source->getComponent<InGameSoundManag>()) music = &source->object();
  if (!music && InGameSoundManag::instanceMusic) music = &InGameSoundManag::instanceMusic->object();
  if (music) engine().destroy(music);
  engine().loadScene(0);
}
