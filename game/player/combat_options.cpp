// The in-game option buttons of the ability controller: pause and resume, the options panel
// (sound, music, zoom, aim indicator) and the return to the menu. The switches are written to
// the stored values; the store is flushed by the game's save points and when the app quits.
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"
#include "game/player/combat_control.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/stored_values.h"

namespace {

constexpr int kMenuScene = 0;
constexpr int kEffectsOn = 128, kEffectsOff = 127;
constexpr hb::Color kResumeSignColour{0.12f, 0.12f, 0.15f, 1};

void show(const hb::Ref<hb::SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}

bool shown(const hb::Ref<hb::SceneObject>& o) { return o && o->activeSelf(); }

} // namespace

void combatControl::PauseButton() {
  hb::log::info("combatControl: pause button");
  // The time scale itself is the pause flag: above 0.5 the game counts as running and is stopped,
  // anything lower counts as paused and is resumed.
  if (engine().time().timeScale > 0.5f) {
    engine().setTimeScale(0);
    if (PauseImage) PauseImage->color = {1, 1, 1, 1};
    if (PauseLabel) {
      PauseLabel->text = resumeSign;
      PauseLabel->color = kResumeSignColour;
    }
    for (auto& o : UIControl) show(o, false);
    show(Parameter, true);
    show(HomeButton, true);
  } else {
    engine().setTimeScale(1);
    if (PauseImage) PauseImage->color = {1, 1, 1, 0.5f};
    if (PauseLabel) {
      PauseLabel->text = pauseSign;
      PauseLabel->color = hb::Color::white();
    }
    for (auto& o : UIControl) show(o, true);
    show(HomeButton, false);
    show(Parameter, false);
    // The options panel may still be open when the game is resumed, so its switches are closed
    // here too; otherwise they would stay on screen during play.
    for (auto* group : {&Son, &Music, &CamControl})
      for (auto& o : *group) show(o, false);
    show(DirIndicButton, false);
    // CamChange() and DefaultCamSize() only move the camera, so the chosen zoom reaches the store
    // here or in home().
    storeZoom();
  }
  click();
}

void combatControl::ParameterOpt() {
  // Opening shows just one of the two sound buttons, so either one being visible means that the
  // panel is open and has to close.
  if (shown(Son[0]) || shown(Son[1])) {
    for (auto* group : {&Son, &Music, &CamControl})
      for (auto& o : *group) show(o, false);
    show(DirIndicButton, false);
  } else {
    // Without the game state the live source tells the switches' states.
    const bool effectsOn = GI ? GI->SoundEffect == 1 : source && source->priority == kEffectsOn;
    const bool musicOn = GI ? GI->Music == 1 : source && source->isPlaying();
    show(Son[effectsOn ? 0 : 1], true);
    show(Music[musicOn ? 0 : 1], true);
    for (auto& o : CamControl) show(o, true);
    // Inverse of CamChange(): a size of kZoomMin puts the slider at 0 and kZoomMin + kZoomRange
    // puts it at 1.
    if (SlideCam && cam)
      SlideCam->setValueWithoutNotify((cam->orthographicSize - kZoomMin) / kZoomRange);
    show(DirIndicButton, true);
    const bool aimOn = readStored(prefs(), StoredKey::aimIndicatorSetting) == 1;
    if (DirectionIndic) DirectionIndic->text = aimOn ? aimIndicatorOnLabel : aimIndicatorOffLabel;
  }
  click();
}

// Only 1 means on for the buttons and the source, yet Active is stored and handed to the game
// state as it came.
void combatControl::SoundChange(int Active) {
  if (GI) GI->SoundEffect = Active;
  const bool on = Active == 1;
  show(Son[0], on);
  show(Son[1], !on);
  if (source) source->priority = on ? kEffectsOn : kEffectsOff;
  writeStored(prefs(), StoredKey::soundEffectSetting, Active);
  click(); // heard only when the effects are now on
}

void combatControl::MusicChange(int Active) {
  if (GI) GI->Music = Active;
  const bool on = Active == 1;
  show(Music[0], on);
  show(Music[1], !on);
  if (source) {
    // A source without a clip stays silent; the switch is still shown and stored as on.
    if (!on)
      source->stop();
    else if (source->clip)
      source->play();
  }
  writeStored(prefs(), StoredKey::musicSetting, Active);
  click();
}

void combatControl::CamChange(float CamSlider) {
  hb::log::info("combatControl: zoom slider at ", CamSlider);
  // NaN or an infinity would pass through the formula into the camera and later, by storeZoom(),
  // into the store.
  if (!std::isfinite(CamSlider)) {
    hb::log::warn("combatControl: zoom slider value is not a number; ignored");
    return;
  }
  if (cam) cam->orthographicSize = CamSlider * kZoomRange + kZoomMin;
}

void combatControl::DefaultCamSize() {
  if (cam) cam->orthographicSize = kDefaultZoom;
  if (SlideCam) SlideCam->setValueWithoutNotify((kDefaultZoom - kZoomMin) / kZoomRange);
  click();
}

void combatControl::aimAssist() {
  // The switch is read from the store and then flipped: 1 shows the off label, hides the indicator
  // and writes 0; any other value counts as off and ends as 1.
  const bool wasOn = readStored(prefs(), StoredKey::aimIndicatorSetting) == 1;
  if (DirectionIndic) DirectionIndic->text = wasOn ? aimIndicatorOffLabel : aimIndicatorOnLabel;
  show(DirIndicObj, !wasOn);
  writeStored(prefs(), StoredKey::aimIndicatorSetting, wasOn ? 0 : 1);
  click();
}

void combatControl::home() {
  // HomeButton appears during a pause, when the scale is 0, so time is set running again before
  // the scene changes.
  engine().setTimeScale(1);
  if (hb::Registry::get().sceneName(kMenuScene).empty()) {
    hb::log::error("combatControl: no menu scene (build index ", kMenuScene,
                   "); staying on this floor");
  } else {
    // The menu brings its own music object.
    if (source) engine().destroy(&source->object());
    engine().loadScene(kMenuScene);
  }
  storeZoom();
}

hb::KeyValueStore& combatControl::prefs() { return engine().service<hb::Platform>().prefs(); }

void combatControl::storeZoom() {
  // With no camera nothing is written and the value stored before stays.
  if (cam) writeStored(prefs(), StoredKey::cameraSizeSetting, cam->orthographicSize);
}
