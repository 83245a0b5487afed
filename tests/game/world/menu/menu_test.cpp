// The menu scene as the app starts it: the real canvas, persistent objects and stored values in
// a fresh data folder, pressed through the canvas's pointer events where the wiring matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/menu/menu_content.h"
#include "content/world/rooms.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/widgets.h"
#include "game/core/input/joystick.h"
#include "game/world/flow/arcade_run.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/menu_manager.h"
#include "game/world/flow/player_save_manag.h"
#include "game/world/flow/stored_values.h"
#include "game/world/flow/ui_buttons_des.h"
#include "game/world/services/in_game_sound_manag.h"
#include "tests/support/temp_dir.h"

namespace K = StoredKey;
using hb::Vec2;

namespace {

// Colour expected on both the button and the number of a floor that is still locked.
const hb::Color kGrey{0.4f, 0.4f, 0.4f, 0.4f};

// Each test owns one temporary data folder and at least one engine. References and pointers taken
// from open() belong to the current engine, so none may be used after newEngine().
class Menu : public ::testing::Test {
protected:
  void SetUp() override {
    // Content is registered before any scene loads, because open() asks for the menu by name and
    // the registry, not the engine, knows the scene names.
    content::registerAll();
    newEngine();
  }
  void TearDown() override { engine.reset(); }

  // Restarts the app on the same data folder, so values saved by the previous engine can be read
  // back. The explicit reset matters: assigning straight from make_unique would build the new
  // engine while the old one was still alive.
  void newEngine() {
    engine.reset();
    engine = std::make_unique<hb::Engine>();
    engine->service<hb::Platform>().setDataFolder(dir.path());
  }
  hb::Engine& e() { return *engine; }
  // The store belongs to the current engine, so it is fetched on each call instead of being kept
  // across a restart.
  hb::KeyValueStore& store() { return e().service<hb::Platform>().prefs(); }

  // Loads the menu with the given stored values and runs past its delayed init (0.1 s).
  MenuManager& open(int maxLevel = 0, int sound = 1, int music = 1) {
    // The menu applies its stored values while it starts, so they must be written before the scene
    // loads.
    writeStored(store(), K::maxLevelSetting, maxLevel);
    writeStored(store(), K::soundEffectSetting, sound);
    writeStored(store(), K::musicSetting, music);
    EXPECT_TRUE(e().loadSceneNow("menu"));
    // Six steps of 0.02 s make 0.12 s, just past the delay; five would end exactly on it.
    e().runSteps(6);
    MenuManager* m = e().findFirst<MenuManager>();
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // a reference can't do.
    EXPECT_NE(m, nullptr);
    EXPECT_NE(m->GI.get(), nullptr) << "init ran";
    // Drops the sounds of the start, so the click counts in the tests begin at zero.
    e().service<hb::AudioService>().clearPlays();
    return *m;
  }

  size_t clicks(const char* name) { return e().service<hb::AudioService>().playCount(name); }
  size_t anyClicks() { return clicks("menu_click_light") + clicks("menu_click_strong"); }

  // Reads the object's own active flag and ignores its parents. An empty reference counts as not
  // shown.
  static bool shown(const hb::Ref<hb::SceneObject>& o) { return o && o->activeSelf(); }

  // A touch through the canvas: down, one move, up; one fixed step each.
  void drag(Vec2 from, Vec2 to) {
    auto& input = e().service<hb::InputService>();
    // The same finger id in all three calls makes them one gesture.
    input.touchBegan(3, from);
    e().runSteps(1);
    input.touchMoved(3, to);
    e().runSteps(1);
    input.touchEnded(3);
    e().runSteps(1);
  }
  // Presses and releases at the centre of the object, found as the midpoint of two opposite
  // corners. The object must exist and have a CanvasRect. The press takes three steps, so callers
  // can check its effect at once.
  void tap(const hb::Ref<hb::SceneObject>& o) {
    const auto c = o->getComponent<hb::CanvasRect>()->screenCorners();
    const Vec2 mid = (c[0] + c[2]) * 0.5f;
    drag(mid, mid);
  }

  // Declared before the engine so that it is destroyed after it: the folder still exists while the
  // engine shuts down.
  hbtest::TempDir dir;
  std::unique_ptr<hb::Engine> engine;
};

} // namespace

TEST_F(Menu, IsTheStartSceneAndPlacesThePersistentObjects) {
  EXPECT_EQ(hb::Registry::get().sceneName(0), "menu");
  MenuManager& m = open();
  EXPECT_EQ(m.Page, 0);
  EXPECT_NE(GameInstance::get(), nullptr);
  ASSERT_NE(m.source.get(), nullptr);
  EXPECT_TRUE(m.source->isPlaying()) << "menu music";
  // The music source's priority also carries the sound-effects switch: 128 means effects on, 127
  // off.
  EXPECT_EQ(m.source->priority, 128);
  ASSERT_EQ(m.ButtonsLevels.size(), 10u);
  ASSERT_EQ(m.LevelsNum.size(), 10u);
  ASSERT_EQ(m.ButtonsPos.size(), 4u);
  ASSERT_EQ(m.colorsEnviron.size(), 8u);
  EXPECT_TRUE(shown(m.Title) && shown(m.StoryButton) && shown(m.ArcadeButton));
  EXPECT_FALSE(shown(m.LevelPannel) || shown(m.Home) || shown(m.ButtonPannel) || shown(m.Exit));
  EXPECT_TRUE(shown(m.NoAds));
}

// Which floor buttons each stored highest floor unlocks, section by section.
TEST_F(Menu, StoredHighestFloorDecidesSectionsAndLocks) {
  struct Case {
    int maxLevel, maxSection;
    std::vector<std::pair<int, int>> unlockedPerSection; // (section, buttons unlocked)
  };
  // A section holds ten floors. Floor 9 is the last of section 1, so all ten buttons are open;
  // floor 10 gives 10 / 10 + 1 = section 2 with only its first button open. 95 is read as 79,
  // which gives section 8 with all ten open.
  const Case cases[] = {
      {0, 1, {{1, 1}}},           {9, 1, {{1, 10}}},
      {10, 2, {{2, 1}, {1, 10}}}, {79, 8, {{8, 10}, {4, 10}}},
      {95, 8, {{8, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored highest floor " + std::to_string(c.maxLevel));
    newEngine();
    MenuManager& m = open(c.maxLevel);
    EXPECT_EQ(m.MaxLevel, std::min(c.maxLevel, 79)) << "above the last floor reads as it";
    EXPECT_EQ(m.Maxsection, c.maxSection);
    EXPECT_EQ(m.section, c.maxSection);
    m.StoryMode();
    EXPECT_TRUE(shown(m.LevelPannel));
    for (auto [s, unlocked] : c.unlockedPerSection) {
      // ChangeSection takes a step, not a target. For stored floor 10 the menu opens on section 2,
      // so the steps are 0 and then -1.
      m.ChangeSection(s - m.section);
      ASSERT_EQ(m.section, s);
      EXPECT_EQ(m.SectionNum->text, std::to_string(s));
      // Sections count from 1 and the colour list from 0. Element 1 of a section's entry colours
      // its number and its unlocked buttons.
      const hb::Color sky = m.colorsEnviron[size_t(s - 1)].at(1);
      EXPECT_EQ(m.SectionNum->color, sky);
      for (int j = 0; j < 10; ++j) {
        const hb::Color want = j < unlocked ? sky : kGrey;
        EXPECT_EQ(m.ButtonsLevels[size_t(j)]->color, want) << "section " << s << " button " << j;
        EXPECT_EQ(m.LevelsNum[size_t(j)]->color, want) << "section " << s << " number " << j;
      }
    }
  }
}

TEST_F(Menu, ArrowsOfferOnlySectionsOneToTheHighest) {
  MenuManager& m = open(25); // section 3 is the highest
  m.StoryMode();
  // Reads the arrows anew on each call: first the one to lower sections, then the one to higher
  // sections.
  auto arrows = [&] { return std::pair{shown(m.SectionFleche[0]), shown(m.SectionFleche[1])}; };
  EXPECT_EQ(m.section, 3);
  EXPECT_EQ(arrows(), std::pair(true, false));
  tap(m.SectionFleche[0]); // through the real button
  EXPECT_EQ(m.section, 2);
  EXPECT_EQ(arrows(), std::pair(true, true));
  m.ChangeSection(-1);
  EXPECT_EQ(arrows(), std::pair(false, true));
  m.ChangeSection(-1); // past the first section: stays there
  EXPECT_EQ(m.section, 1);
  // From section 1 a step of 5 would reach 6; it is cut to the highest unlocked section.
  m.ChangeSection(5);
  EXPECT_EQ(m.section, 3);
}

TEST_F(Menu, ChoosingAFloorStartsItOrRefusesALockedOne) {
  MenuManager& m = open(0);
  GameInstance& gi = *m.GI;
  const int before = gi.Level;
  m.StoryMode();
  {
    hb::log::Capture log;
    m.ChoseLevel(2); // floor index 1 is above the highest unlocked, 0
    EXPECT_TRUE(log.contains("locked")) << log.text();
  }
  // Gives a scene change time to happen, so a load requested by mistake would show in the checks
  // below.
  e().runSteps(1);
  EXPECT_EQ(gi.Level, before);
  EXPECT_EQ(e().activeSceneName(), "menu");

  newEngine();
  MenuManager& m2 = open(79);
  m2.StoryMode();
  m2.ChangeSection(4 - m2.section);
  // Button numbers count from 1 and floor indexes from 0: in section 4, button 3 is (4 - 1) * 10 +
  // 3 - 1 = 32.
  EXPECT_EQ(m2.floorOf(3), 32);
  const bool floorScene = !hb::Registry::get().sceneName(MenuManager::kFloorScene).empty();
  hb::log::Capture log;
  tap(hb::Ref<hb::SceneObject>(&m2.ButtonsLevels[2]->object())); // floor button 3
  if (floorScene) {
    // The floor scene has replaced the menu that m2 refers to, so the result is read from the
    // persistent game state.
    ASSERT_NE(GameInstance::get(), nullptr);
    EXPECT_EQ(GameInstance::get()->Level, 32);
    EXPECT_EQ(e().activeSceneIndex(), MenuManager::kFloorScene);
  } else {
    // No floor scene yet: the menu stays, says why and keeps the floor unchanged.
    EXPECT_TRUE(log.contains("no floor scene")) << log.text();
    EXPECT_EQ(e().activeSceneName(), "menu");
  }
}

TEST_F(Menu, SoundSwitchSilencesClicksButKeepsTheIcons) {
  MenuManager& m = open();
  m.Parameter();
  EXPECT_EQ(clicks("menu_click_light"), 1u);
  // Index 0 is the icon for sound on, index 1 the one for sound off.
  EXPECT_TRUE(shown(m.Son[0]) && !shown(m.Son[1]));
  EXPECT_TRUE(shown(m.Exit) && shown(m.Control) && shown(m.GdprButon));
  EXPECT_FALSE(shown(m.NoAds));

  tap(m.Son[0]); // sound on -> off: the press still clicks, judged before the change
  EXPECT_EQ(clicks("menu_click_light"), 2u);
  EXPECT_EQ(m.source->priority, 127);
  EXPECT_EQ(m.GI->SoundEffect, 0);
  EXPECT_TRUE(!shown(m.Son[0]) && shown(m.Son[1]));
  EXPECT_EQ(readStored(store(), K::soundEffectSetting), 0);

  // The counts restart here, so the zero below covers all four presses that follow, including the
  // one that turns the sound back on.
  e().service<hb::AudioService>().clearPlays();
  m.StoryMode();
  m.HomeButton();
  m.SaveButtons();
  m.SoundChange(1); // off -> on: silent for this press
  EXPECT_EQ(anyClicks(), 0u);
  EXPECT_EQ(m.source->priority, 128);
  EXPECT_TRUE(shown(m.Son[0]) && !shown(m.Son[1]));
  m.StoryMode(); // a strong click and the section's light click
  EXPECT_EQ(clicks("menu_click_strong"), 1u);
  EXPECT_EQ(clicks("menu_click_light"), 1u);

  m.Parameter(); // the story page closed the options: this opens them, the next press closes
  EXPECT_TRUE(shown(m.Exit));
  m.Parameter();
  EXPECT_FALSE(shown(m.Exit) || shown(m.Son[0]) || shown(m.Music[0]) || shown(m.Control));
  EXPECT_TRUE(shown(m.NoAds));
}

TEST_F(Menu, StoredSwitchesApplyAtStartAndMusicTogglesTheSource) {
  // Both switches are stored as off, so the menu must start silent and with the off icons, without
  // any press.
  MenuManager& m = open(0, 0, 0);
  EXPECT_FALSE(m.source->isPlaying());
  EXPECT_EQ(m.source->priority, 127);
  m.Parameter();
  EXPECT_TRUE(!shown(m.Son[0]) && shown(m.Son[1]));
  EXPECT_TRUE(!shown(m.Music[0]) && shown(m.Music[1]));
  m.MusicChange(1);
  EXPECT_TRUE(m.source->isPlaying());
  EXPECT_TRUE(shown(m.Music[0]) && !shown(m.Music[1]));
  EXPECT_EQ(m.GI->Music, 1);
  EXPECT_EQ(readStored(store(), K::musicSetting), 1);
  m.MusicChange(0);
  EXPECT_FALSE(m.source->isPlaying());
}

TEST_F(Menu, PagesShowAndHideTheirObjects) {
  // Floor 15 makes section 2 the highest.
  MenuManager& m = open(15);
  m.ArcadeModes();
  EXPECT_FALSE(shown(m.Title) || shown(m.StoryButton) || shown(m.ArcadeButton));
  EXPECT_TRUE(shown(m.ArcadeMenu[0]) && shown(m.Home) && shown(m.NoAds));
  EXPECT_FALSE(shown(m.LevelPannel));
  tap(m.Home);
  EXPECT_TRUE(shown(m.Title) && shown(m.StoryButton) && shown(m.ArcadeButton));
  EXPECT_FALSE(shown(m.ArcadeMenu[0]) || shown(m.Home) || shown(m.LevelPannel));
  EXPECT_EQ(m.Page, 0);

  tap(m.StoryButton);
  EXPECT_TRUE(shown(m.LevelPannel) && shown(m.Home));
  EXPECT_FALSE(shown(m.Title) || shown(m.ArcadeButton));

  m.Parameter();
  m.ControlButton();
  EXPECT_TRUE(shown(m.ButtonPannel));
  for (auto* o : {&m.Title, &m.StoryButton, &m.ArcadeButton, &m.LevelPannel, &m.Home,
                  &m.OptionButton, &m.Exit, &m.Control, &m.GdprButon})
    EXPECT_FALSE(shown(*o)) << (*o)->name();
  // Closing the editor leads to the home page, although it was opened from the story page, and the
  // options are closed as well.
  m.RemoveControlButton();
  EXPECT_FALSE(shown(m.ButtonPannel) || shown(m.Exit) || shown(m.Son[0]) || shown(m.Son[1]));
  EXPECT_TRUE(shown(m.OptionButton) && shown(m.Title) && shown(m.StoryButton) &&
              shown(m.ArcadeButton) && shown(m.NoAds));
}

// The editor drags the controls through the canvas's pointer events; only left-anchored ones
// take the offset. Saving stores the layout, which a floor's overlay then takes.
TEST_F(Menu, EditedLayoutIsSavedAndAppliedToTheOverlay) {
  MenuManager& m = open();
  // The two parts differ and neither is zero, so a swapped axis or a missing offset would fail the
  // joystick check.
  m.testNum = {0.5f, 0.25f};
  m.ControlButton();
  e().runSteps(1);
  // A reference, not a copy: the checks after SaveButtons read the updated values through it.
  const GameInstance& gi = *m.GI;
  EXPECT_EQ(m.ButtonsPos[0]->anchoredPosition(), gi.ButtonMain);
  EXPECT_EQ(m.ButtonsPos[3]->anchoredPosition(), gi.JoystickPos);
  const hb::Canvas& canvas = *m.ButtonsPos[0]->canvas();

  // The main button (anchored right): its pivot, the bottom-right corner, lands on the finger.
  auto centreOf = [](const hb::CanvasRect& rt) {
    const auto c = rt.screenCorners();
    return (c[0] + c[2]) * 0.5f;
  };
  const Vec2 to{900, 300};
  // The drag starts at the control's centre so that the press hits it. What follows the finger is
  // the pivot, not the point that was grabbed.
  drag(centreOf(*m.ButtonsPos[0]), to);
  const auto corner = m.ButtonsPos[0]->screenCorners()[3];
  EXPECT_NEAR(corner.x, to.x, 0.01f);
  EXPECT_NEAR(corner.y, to.y, 0.01f);
  // The joystick (anchored left): its centre lands on the finger plus the offset.
  const Vec2 to2{300, 400};
  drag(centreOf(*m.ButtonsPos[3]), to2);
  // The finger's place is turned from screen to world first, and the offset is then added in world
  // units.
  const Vec2 want = canvas.screenToWorld().apply(to2) + m.testNum;
  EXPECT_NEAR(m.ButtonsPos[3]->position().x, want.x, 1e-3f);
  EXPECT_NEAR(m.ButtonsPos[3]->position().y, want.y, 1e-3f);

  // Both places are copied before saving, as the reference for the game state, the store and the
  // overlay.
  const Vec2 main = m.ButtonsPos[0]->anchoredPosition();
  const Vec2 stick = m.ButtonsPos[3]->anchoredPosition();
  m.SaveButtons();
  EXPECT_EQ(gi.ButtonMain, main);
  EXPECT_EQ(gi.JoystickPos, stick);
  EXPECT_EQ(readStored(store(), K::joystickPosXSetting), stick.x);

  // A floor's overlay with the layout component takes the stored places.
  hb::SceneObject* overlay = e().instantiate("player_overlay", {});
  ASSERT_NE(overlay, nullptr);
  UIButtonsDes* layout = content::addControlLayout(*overlay);
  ASSERT_NE(layout, nullptr);
  e().runSteps(2); // init at 0.02 s
  EXPECT_EQ(overlay->findDescendant("Button2")->getComponent<hb::CanvasRect>()->anchoredPosition(),
            main);
  const auto* left = overlay->getComponentInChildren<LeftJoystick>(true);
  const auto rest = layout->ButtonsPos[3]->screenCorners();
  const Vec2 restCentre = (rest[0] + rest[2]) * 0.5f;
  const Vec2 s = left->backgroundSize();
  // The rest corner lies half a size from the centre, to the right in x and lower in y. With
  // centre (100, 100) and size (40, 40) it is (120, 80).
  EXPECT_NEAR(left->restCorner.x - 0.5f * s.x, restCentre.x, 1e-3f);
  EXPECT_NEAR(left->restCorner.y + 0.5f * s.y, restCentre.y, 1e-3f);
  EXPECT_EQ(left->backgroundPosition(), left->restCorner);

  // Default puts everything back and stores it.
  m.ControlButton();
  // No SaveButtons call follows, so the stored value checked below must come from Default itself.
  m.Default();
  EXPECT_EQ(m.ButtonsPos[0]->anchoredPosition(),
            Vec2(K::buttonMainXSetting.defaultValue, K::buttonMainYSetting.defaultValue));
  EXPECT_EQ(readStored(store(), K::joystickPosXSetting), K::joystickPosXSetting.defaultValue);
}

TEST_F(Menu, SaveFolderIsCreatedAndListedInOrder) {
  open();
  PlayerSaveManag* saves = e().findFirst<PlayerSaveManag>();
  ASSERT_NE(saves, nullptr);
  const auto folder = dir.path() / std::string(PlayerSaveManag::SaveFolderName);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(saves->saveFiles.empty());
  // The files are made out of order and a subfolder is added, so the list must be sorted and hold
  // files only. Each stream is a temporary, closed before the next file is made.
  for (const char* name : {"b.sav", "a.sav", "c.sav"}) std::ofstream(folder / name) << "x";
  std::filesystem::create_directory(folder / "sub");
  saves->GetLoadFiles();
  EXPECT_EQ(saves->saveFiles,
            (std::vector<std::string>{(folder / "a.sav").string(), (folder / "b.sav").string(),
                                      (folder / "c.sav").string()}));
}

TEST_F(Menu, ExitQuitsAndKeepsTheSwitches) {
  MenuManager& m = open();
  m.SoundChange(0);
  m.Parameter();
  tap(m.Exit);
  // Quitting is only requested here; the engine lives on until newEngine() destroys it.
  EXPECT_TRUE(e().quitRequested());
  newEngine(); // the app closes: unsaved switches are flushed
  EXPECT_EQ(readStored(store(), K::soundEffectSetting), 0);
}

// Menu -> floor -> menu: the persistent objects stay single, the menu takes the live music
// object's source and plays its own tune on it again.
TEST_F(Menu, ReturningFromAFloorKeepsOnePersistentSetAndTheMenuTune) {
  if (hb::Registry::get().sceneName(MenuManager::kFloorScene).empty())
    GTEST_SKIP() << "no floor scene registered";
  MenuManager& m = open(12);
  // Kept as a plain pointer because m goes away with the menu scene, while the game state lives on
  // and is compared after the return.
  GameInstance* gi = m.GI.get();
  m.StoryMode();
  m.ChangeSection(-1);
  // Stored floor 12 opens section 2 and the step back leads to section 1, so list index 5 is floor
  // 5.
  tap(hb::Ref<hb::SceneObject>(&m.ButtonsLevels[5]->object())); // floor index 5
  ASSERT_EQ(e().activeSceneIndex(), MenuManager::kFloorScene);
  EXPECT_EQ(gi->Level, 5);
  e().runSteps(20);
  hb::AudioSource* shared = InGameSoundManag::instanceMusic->getComponent<hb::AudioSource>();
  shared->clip = nullptr; // whatever the floor played, the menu brings its own tune back

  e().loadScene(0);
  // Eight steps, 0.16 s, cover the scene change and the menu's 0.1 s delay before its init.
  e().runSteps(8);
  ASSERT_EQ(e().activeSceneName(), "menu");
  EXPECT_EQ(e().findAll<GameInstance>().size(), 1u);
  EXPECT_EQ(e().findAll<InGameSoundManag>().size(), 1u);
  EXPECT_EQ(GameInstance::get(), gi);
  MenuManager* back = e().findFirst<MenuManager>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->source.get(), shared);
  ASSERT_NE(shared->clip, nullptr);
  EXPECT_EQ(shared->clip->name(), "music");
  EXPECT_TRUE(shared->isPlaying());
}

TEST_F(Menu, ArcadeRoundTripThroughTheButtons) {
  MenuManager& m = open();
  GameInstance* gi = m.GI.get();
  tap(m.ArcadeButton);
  ASSERT_TRUE(shown(m.ArcadeMenu[0]));
  EXPECT_FALSE(shown(m.StoryButton));
  hb::SceneObject* play = e().findByName("PlayArcade");
  ASSERT_NE(play, nullptr);
  tap(hb::Ref<hb::SceneObject>(play));
  ASSERT_EQ(e().activeSceneName(), "arcade");
  EXPECT_EQ(GameInstance::get(), gi) << "the menu's game state goes on";

  // Walk right out of the hall into the first room.
  auto& input = e().service<hb::InputService>();
  e().runSteps(5);
  ArcadeRun* run = e().findFirst<ArcadeRun>();
  ASSERT_NE(run, nullptr);
  ASSERT_EQ(run->made, 1);
  input.keyDown(hb::Key::Right);
  // Walks in blocks of ten steps until the player is 3 units past the hall. The limit of 40
  // blocks, 8 s, ends the test if the way is blocked.
  for (int i = 0; i < 40 && run->player->position2().x < content::ArcadeHallEnd + 3; ++i)
    e().runSteps(10);
  input.keyUp(hb::Key::Right);
  EXPECT_GT(run->player->position2().x, content::ArcadeHallEnd + 3) << "in the first room";

  // Pause, then home: the menu again, on its home page, with one game state.
  tap(hb::Ref<hb::SceneObject>(e().findByName("PauseButton")));
  EXPECT_EQ(e().time().timeScale, 0);
  hb::SceneObject* home = e().findByName("HomeButton");
  // Checks the parents too, since a button under a hidden panel could not be pressed.
  ASSERT_TRUE(home && home->activeInHierarchy());
  tap(hb::Ref<hb::SceneObject>(home));
  e().runSteps(8);
  ASSERT_EQ(e().activeSceneName(), "menu");
  // The time scale belongs to the engine and outlives the scene, so leaving a paused run has to
  // restore it.
  EXPECT_EQ(e().time().timeScale, 1);
  MenuManager* back = e().findFirst<MenuManager>();
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(shown(back->Title) && shown(back->StoryButton) && shown(back->ArcadeButton));
  EXPECT_EQ(e().findAll<GameInstance>().size(), 1u);
  EXPECT_EQ(GameInstance::get(), gi);
}

TEST_F(Menu, EscapeOnTheArcadePanelLeavesTheOptionsAndDoesNotPauseTheRun) {
  MenuManager& m = open();
  tap(m.ArcadeButton);
  auto& input = e().service<hb::InputService>();
  input.keyDown(hb::Key::Back);
  input.keyUp(hb::Key::Back);
  e().runSteps(5);
  EXPECT_TRUE(shown(m.OptionButton));
  tap(hb::Ref<hb::SceneObject>(e().findByName("PlayArcade")));
  ASSERT_EQ(e().activeSceneName(), "arcade");
  // Gives the run time to react to a leftover key press before the time scale is checked.
  e().runSteps(5);
  EXPECT_EQ(e().time().timeScale, 1) << "a key pressed in the menu pauses no later scene";
}
