// The player's pause and options on the real overlay: pause and resume, the options panel, the
// sound, music, zoom and aim switches with their stored values, restart and the way home.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "content/audio/clips.h"
#include "content/content.h"
#include "content/ui/overlay.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"
#include "game/core/body/player_direction.h"
#include "game/player/combat_control.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/stored_values.h"
#include "game/world/services/in_game_sound_manag.h"
#include "tests/support/fighter_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// A floor with the game state (effects on, music on), the music object carrying the shared
// audio source, a camera and the player with its overlay.
struct OptionsRig {
  OptionsRig() {
    w.engine.service<hb::Platform>().setDataFolder(dir.path());
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    gi = w.engine.instantiate("GameInstance", {0, 0})->getComponent<GameInstance>();
    gi->SoundEffect = 1;
    gi->Music = 1;
    GameInstance::levelData = 5;
    source = w.engine.instantiate("InGameSoundManag", {0, 0})->getComponent<hb::AudioSource>();
    source->clip = content::clip("music");
    body = &w.fighter("player", {0, 0});
    hb::SceneObject& camObject = w.engine.createObject("Main Camera");
    camObject.setPosition(hb::Vec3{0, 3, -10});
    camera = &camObject.addComponent<hb::Camera>();
    overlay = content::addPlayerControls(w.engine, &camObject, body);
    cc = body->getComponent<combatControl>();
    w.step(5); // the controller's start and init
  }
  hb::KeyValueStore& store() { return w.engine.service<hb::Platform>().prefs(); }
  int clicks() {
    int n = 0;
    for (auto& p : w.engine.service<hb::AudioService>().plays()) n += p.clipName == "button";
    return n;
  }
  void press(const char* name) {
    hb::SceneObject* o = overlay->findDescendant(name);
    ASSERT_NE(o, nullptr) << name;
    o->getComponent<hb::ui::Button>()->click();
  }
  bool shown(const char* name) {
    hb::SceneObject* o = overlay->findDescendant(name);
    return o && o->activeInHierarchy();
  }

  hbtest::TempDir dir;
  hbtest::FighterWorld w;
  GameInstance* gi = nullptr;
  hb::AudioSource* source = nullptr;
  PlayerDirection* body = nullptr;
  hb::Camera* camera = nullptr;
  hb::SceneObject* overlay = nullptr;
  combatControl* cc = nullptr;
};

class Options : public ::testing::Test, public OptionsRig {};

TEST_F(Options, TheOverlayWiresThePanelToTheController) {
  ASSERT_NE(cc->PauseImage.get(), nullptr);
  ASSERT_NE(cc->SlideCam.get(), nullptr);
  EXPECT_EQ(cc->source.get(), source);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(shown("PauseButton"));
  for (const char* hidden : {"OptionsButton", "HomeButton", "SoundOn", "SoundOff", "MusicOn",
                             "MusicOff", "ZoomSlider", "DefaultZoom", "AimButton"})
    EXPECT_FALSE(shown(hidden)) << hidden;
  EXPECT_EQ(cc->UIControl[0].get(), overlay->findDescendant("JoystickPanel"));
  EXPECT_EQ(cc->UIControl[1].get(), overlay->findDescendant("Buttons"));
}

// Running above a time scale of 0.5 pauses; at or below it (slow motion, or paused) the button
// resumes at scale 1 and stores the live camera size, whatever the slider shows.
TEST_F(Options, PauseButtonTable) {
  struct Case {
    float scale;
    bool pauses;
  };
  const Case cases[] = {{1, true}, {0.6f, true}, {0.4f, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    w.engine.setTimeScale(c.scale);
    camera->orthographicSize = 9;
    cc->SlideCam->setValueWithoutNotify(0.9f);
    store().deleteKey(StoredKey::cameraSizeSetting.key);
    const int before = clicks();
    press("PauseButton");
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(w.engine.time().timeScale, c.pauses ? 0 : 1);
    EXPECT_FLOAT_EQ(cc->PauseImage->color.a, c.pauses ? 1 : 0.5f);
    ASSERT_NE(cc->PauseLabel.get(), nullptr);
    EXPECT_EQ(cc->PauseLabel->text, c.pauses ? cc->resumeSign : cc->pauseSign);
    EXPECT_EQ(shown("JoystickPanel"), !c.pauses);
    EXPECT_EQ(shown("Buttons"), !c.pauses);
    EXPECT_EQ(shown("OptionsButton"), c.pauses);
    EXPECT_EQ(shown("HomeButton"), c.pauses);
    EXPECT_EQ(store().hasKey(StoredKey::cameraSizeSetting.key), !c.pauses);
    if (!c.pauses) {
      EXPECT_FLOAT_EQ(readStored(store(), StoredKey::cameraSizeSetting), 9);
    }
  }
}

// The back key (Escape) pauses and, with the time stopped, resumes.
TEST_F(Options, TheBackKeyPausesAndResumes) {
  auto& input = w.engine.service<hb::InputService>();
  input.keyDown(hb::Key::Back);
  input.keyUp(hb::Key::Back);
  w.engine.frame(0.02f);
  EXPECT_EQ(w.engine.time().timeScale, 0);
  EXPECT_TRUE(shown("HomeButton"));
  w.engine.frame(0.02f); // held keys are not pressed again
  EXPECT_EQ(w.engine.time().timeScale, 0);
  input.keyDown(hb::Key::Back);
  input.keyUp(hb::Key::Back);
  w.engine.frame(0.02f);
  EXPECT_EQ(w.engine.time().timeScale, 1);
  EXPECT_FALSE(shown("HomeButton"));
}

TEST_F(Options, TheOptionsPanelOpensFromThePauseShowsTheStatesAndClosesOnResume) {
  gi->Music = 0;
  writeStored(store(), StoredKey::aimIndicatorSetting, 0);
  camera->orthographicSize = 20;
  press("PauseButton");
  press("OptionsButton");
  EXPECT_TRUE(shown("SoundOn"));
  EXPECT_FALSE(shown("SoundOff"));
  EXPECT_FALSE(shown("MusicOn"));
  EXPECT_TRUE(shown("MusicOff"));
  EXPECT_TRUE(shown("ZoomSlider"));
  EXPECT_TRUE(shown("DefaultZoom"));
  EXPECT_TRUE(shown("AimButton"));
  EXPECT_FLOAT_EQ(cc->SlideCam->value(), 1);
  EXPECT_EQ(camera->orthographicSize, 20); // setting the slider does not move the camera
  EXPECT_EQ(cc->DirectionIndic->text, cc->aimIndicatorOffLabel);
  press("OptionsButton"); // closes it
  EXPECT_FALSE(shown("SoundOn"));
  EXPECT_FALSE(shown("MusicOff"));
  EXPECT_FALSE(shown("ZoomSlider"));
  EXPECT_FALSE(shown("AimButton"));
  press("OptionsButton");
  press("PauseButton"); // resuming closes everything
  for (const char* hidden : {"OptionsButton", "HomeButton", "SoundOn", "MusicOff", "ZoomSlider",
                             "DefaultZoom", "AimButton"})
    EXPECT_FALSE(shown(hidden)) << hidden;
}

// Turning the effects off plays no click for that press; turning them on plays it.
TEST_F(Options, SoundAndMusicSwitchesTakeEffectAndAreStored) {
  press("PauseButton");
  press("OptionsButton");
  int before = clicks();
  press("SoundOn"); // shown while on: turns them off
  EXPECT_EQ(source->priority, 127);
  EXPECT_EQ(gi->SoundEffect, 0);
  EXPECT_EQ(readStored(store(), StoredKey::soundEffectSetting), 0);
  EXPECT_FALSE(shown("SoundOn"));
  EXPECT_TRUE(shown("SoundOff"));
  EXPECT_EQ(clicks(), before);
  press("SoundOff");
  EXPECT_EQ(source->priority, 128);
  EXPECT_EQ(gi->SoundEffect, 1);
  EXPECT_EQ(readStored(store(), StoredKey::soundEffectSetting), 1);
  EXPECT_EQ(clicks(), before + 1);
  const auto& last = w.engine.service<hb::AudioService>().plays().back();
  EXPECT_EQ(last.clipName, "button");
  EXPECT_FLOAT_EQ(last.volume, 0.2f);

  ASSERT_TRUE(source->isPlaying());
  press("MusicOn");
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(gi->Music, 0);
  EXPECT_EQ(readStored(store(), StoredKey::musicSetting), 0);
  EXPECT_TRUE(shown("MusicOff"));
  press("MusicOff");
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(gi->Music, 1);
  EXPECT_EQ(readStored(store(), StoredKey::musicSetting), 1);
}

TEST_F(Options, ZoomFollowsTheSliderAndTheDefaultButton) {
  for (float v : {0.0f, 0.5f, 1.0f}) {
    cc->SlideCam->setValue(v == 0 ? 0.2f : 0); // a real change each time
    cc->SlideCam->setValue(v);
    EXPECT_FLOAT_EQ(camera->orthographicSize, v * 14 + 6) << v;
  }
  EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
  cc->CamChange(std::numeric_limits<float>::quiet_NaN()); // refused
  EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
  press("PauseButton");
  press("OptionsButton");
  press("DefaultZoom");
  EXPECT_FLOAT_EQ(camera->orthographicSize, 13);
  EXPECT_FLOAT_EQ(cc->SlideCam->value(), 0.5f);
}

TEST_F(Options, TheAimSwitchTogglesTheArrowAndIsStored) {
  hb::SceneObject* arrow = cc->DirIndicObj.get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->activeSelf()); // stored default: on
  press("PauseButton");
  press("OptionsButton");
  EXPECT_EQ(cc->DirectionIndic->text, cc->aimIndicatorOnLabel);
  press("AimButton");
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_EQ(cc->DirectionIndic->text, cc->aimIndicatorOffLabel);
  EXPECT_EQ(readStored(store(), StoredKey::aimIndicatorSetting), 0);
  press("AimButton");
  EXPECT_TRUE(arrow->activeSelf());
  EXPECT_EQ(cc->DirectionIndic->text, cc->aimIndicatorOnLabel);
  EXPECT_EQ(readStored(store(), StoredKey::aimIndicatorSetting), 1);
}

// From the pause: home loads the menu with the time running again, leaving the music object
// behind; the zoom stored is the live one.
TEST_F(Options, HomeLoadsTheMenuAndStoresTheLiveZoom) {
  const hb::Ref<InGameSoundManag> music = InGameSoundManag::instanceMusic;
  ASSERT_TRUE(music);
  press("PauseButton");
  camera->orthographicSize = 17;
  cc->SlideCam->setValueWithoutNotify(0);
  press("HomeButton");
  EXPECT_EQ(w.engine.time().timeScale, 1);
  EXPECT_FLOAT_EQ(readStored(store(), StoredKey::cameraSizeSetting), 17);
  w.engine.frame(0.02f);
  EXPECT_EQ(w.engine.activeSceneIndex(), 0);
  EXPECT_FALSE(music); // the menu's own copy takes over
  EXPECT_EQ(w.engine.findFirst<combatControl>(), nullptr);
}

// In the sandbox: the restart reloads the floor with the time running and the live zoom kept.
TEST(OptionsSandbox, RestartFromThePauseReloadsTheFloorWithTheLiveZoom) {
  content::registerAll();
  hbtest::TempDir dir;
  hb::Engine e;
  e.service<hb::Platform>().setDataFolder(dir.path());
  ASSERT_TRUE(e.loadSceneNow("sandbox"));
  e.runSteps(5);
  combatControl* cc = e.findFirst<combatControl>();
  ASSERT_NE(cc, nullptr);
  ASSERT_NE(cc->PauseImage.get(), nullptr);
  cc->PauseButton();
  ASSERT_EQ(e.time().timeScale, 0);
  cc->cam->orthographicSize = 11;
  const hb::Ref<combatControl> first = cc;
  cc->RestartLevel();
  e.frame(0.02f);
  EXPECT_FALSE(first);
  EXPECT_EQ(e.time().timeScale, 1);
  EXPECT_FLOAT_EQ(readStored(e.service<hb::Platform>().prefs(), StoredKey::cameraSizeSetting), 11);
  combatControl* next = e.findFirst<combatControl>();
  ASSERT_NE(next, nullptr);
  EXPECT_FLOAT_EQ(next->cam->orthographicSize, 11); // the new floor's camera takes it
  EXPECT_EQ(e.activeSceneName(), "sandbox");
}

} // namespace
