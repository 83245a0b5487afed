/*
 * Runs the persistent game state against an engine with small test scenes and a store file on
 * disk. Values travel from the file into the engine's store, from there into the GameInstance
 * fields when the menu scene loads, and back through saveJeux or a flush; the tests compare these
 * stages, reading the file afresh with onDisk(). A call to newEngine() plays the part of closing
 * and restarting the app, so what survives it must have reached the file. The later tests cover
 * the objects of which one copy persists across scene loads, the music object's camera following,
 * and the faction lists, which last only as long as their floor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/game_manag.h"
#include "game/world/flow/game_manage.h"
#include "game/world/flow/stored_values.h"
#include "game/world/services/ad_manager.h"
#include "game/world/services/in_game_sound_manag.h"
#include "tests/game/world/world_fixture.h"

using namespace worldtest;
namespace K = StoredKey;

namespace {

class StoredState : public WorldTest {
protected:
  // Loads the menu scene and hands back the live instance. The reference stays good across later
  // scene loads, because the instance persists, but not across newEngine(), after which menu() has
  // to be called again. EXPECT is used because the ASSERT macros of gtest return without a value
  // and cannot stand in a function that returns one.
  GameInstance& menu() {
    EXPECT_TRUE(e().loadSceneNow("wt-menu"));
    GameInstance* gi = GameInstance::get();
    EXPECT_NE(gi, nullptr);
    return *gi;
  }
};

} // namespace

TEST_F(StoredState, EmptyStoreGivesEveryDefault) {
  GameInstance& gi = menu();
  // One step lets the start hooks run; LevelMax, checked below, is loaded there.
  e().runSteps(1);
  EXPECT_EQ(gi.Level, 1);
  EXPECT_EQ(gi.arme1, 1);
  EXPECT_EQ(gi.arme2, 5);
  EXPECT_EQ(gi.energy, 0.0f);
  EXPECT_EQ(gi.vie, 50.0f);
  EXPECT_EQ(gi.selectWeapon, 0);
  EXPECT_EQ(gi.SoundEffect, 1);
  EXPECT_EQ(gi.Music, 1);
  EXPECT_EQ(gi.numAd, 0);
  EXPECT_EQ(gi.JoystickPos, hb::Vec2(348, -73));
  EXPECT_EQ(gi.ButtonMain, hb::Vec2(-46.377f, 48.23f));
  EXPECT_EQ(gi.Button1, hb::Vec2(-34.002f, 189));
  EXPECT_EQ(gi.Button2, hb::Vec2(-188, 35.855f));
  EXPECT_EQ(gi.storedMaxLevel(), 0);
  // Each key carries its own default, which readStored returns for a missing key without writing
  // it. The size check below depends on that.
  EXPECT_EQ(readStored(store(), K::aimIndicatorSetting), 1);
  EXPECT_EQ(readStored(store(), K::cameraSizeSetting), 13.0f);
  EXPECT_EQ(GameInstance::bossModulo, 10);
  ASSERT_NE(GameManag::instance.get(), nullptr);
  EXPECT_EQ(GameManag::instance->LevelMax, 1); // loaded at start
  // Loading writes nothing.
  EXPECT_EQ(store().size(), 0u);
  EXPECT_FALSE(std::filesystem::exists(storeFile()));
}

TEST_F(StoredState, SectionArithmetic) {
  struct Case {
    // Floors count from 0, while sections and places within them count from 1. Floor 19 gives 19 /
    // 10 + 1 = 2 and 19 % 10 + 1 = 10.
    int floor, section, inSection;
  } cases[] = {{0, 1, 1}, {9, 1, 10}, {10, 2, 1}, {19, 2, 10}, {79, 8, 10}};
  for (auto c : cases) {
    EXPECT_EQ(GameInstance::sectionOf(c.floor), c.section) << c.floor;
    EXPECT_EQ(GameInstance::floorInSection(c.floor), c.inSection) << c.floor;
  }
}

TEST_F(StoredState, SaveAndLoadRoundTripThroughTheFile) {
  {
    // The block ends the use of this reference and of the disk copy before the engine they belong
    // to is replaced.
    GameInstance& gi = menu();
    gi.Level = 7;
    gi.arme1 = 9;
    gi.arme2 = 0;
    gi.energy = 0.75f;
    gi.vie = 31.5f;
    gi.selectWeapon = 1;
    gi.SoundEffect = 0;
    gi.Music = 2;
    gi.numAd = 3;
    gi.saveJeux();
    // Saved to disk at once, not only in memory.
    hb::KeyValueStore disk = onDisk();
    EXPECT_EQ(disk.loadResult(), hb::KeyValueStore::LoadResult::Loaded);
    // The fallback of -1 is a value the test never saves, so a missing key cannot pass for a
    // stored one. The floats used here are exact in binary, which allows comparing with EXPECT_EQ.
    EXPECT_EQ(disk.getInt("maxLevelSetting", -1), 7);
    EXPECT_EQ(disk.getFloat("energySetting", -1), 0.75f);
  }
  newEngine(); // the app starts again
  GameInstance& gi = menu();
  // Level is saved under the highest-floor key, so the 7 comes back through storedMaxLevel() while
  // Level itself starts at 1 again.
  EXPECT_EQ(gi.Level, 1); // the floor itself is not restored
  EXPECT_EQ(gi.storedMaxLevel(), 7);
  EXPECT_EQ(gi.arme1, 9);
  EXPECT_EQ(gi.arme2, 0);
  EXPECT_EQ(gi.energy, 0.75f);
  EXPECT_EQ(gi.vie, 31.5f);
  EXPECT_EQ(gi.selectWeapon, 1);
  EXPECT_EQ(gi.SoundEffect, 0);
  EXPECT_EQ(gi.Music, 2);
  EXPECT_EQ(gi.numAd, 0); // memory only
}

TEST_F(StoredState, SaveRaisesTheHighestFloorOnly) {
  for (int stored : {0, 5, 10}) {
    for (int level : {4, 5, 6}) {
      newEngine();
      GameInstance& gi = menu();
      // The file outlives newEngine(), so without this the highest floor of an earlier pass would
      // leak into the next one.
      store().deleteAll();
      // Set after the menu has loaded, so the save must compare with the store as it is now, not
      // with a value remembered from loading. A stored 5 stays 5 for level 4 and becomes 6 for
      // level 6. A stored 0 is tested as a missing key.
      if (stored) store().setInt("maxLevelSetting", stored);
      gi.Level = level;
      gi.saveJeux();
      EXPECT_EQ(onDisk().getInt("maxLevelSetting", -1), std::max(stored, level))
          << "stored " << stored << " level " << level;
    }
  }
}

TEST_F(StoredState, DeathSaveKeepsSlotsAndResetsLifeAndStamina) {
  GameInstance& gi = menu();
  gi.arme1 = 3;
  gi.arme2 = 8;
  gi.selectWeapon = 1;
  gi.energy = 0; // what the player's death does before saving
  gi.vie = 50;
  gi.saveJeux();
  hb::KeyValueStore disk = onDisk();
  // 50 and 0 are also the defaults of an empty store, so only the fallback of -1 proves that they
  // were really written.
  EXPECT_EQ(disk.getFloat("lifeSetting", -1), 50.0f);
  EXPECT_EQ(disk.getFloat("energySetting", -1), 0.0f);
  EXPECT_EQ(disk.getInt("abilitySlot1Setting", -1), 3);
  EXPECT_EQ(disk.getInt("abilitySlot2Setting", -1), 8);
  EXPECT_EQ(disk.getInt("selectedSlotSetting", -1), 1);
}

TEST_F(StoredState, LayoutWritersDoNotFlushButQuitDoes) {
  GameInstance& gi = menu();
  gi.JoystickPos = {10, 20};
  // Changes the store in memory and marks it dirty; no file appears until something flushes.
  gi.SaveControl();
  EXPECT_FALSE(std::filesystem::exists(storeFile()));
  EXPECT_TRUE(store().dirty());
  gi.DefaultControl();
  EXPECT_EQ(gi.JoystickPos, hb::Vec2(348, -73));
  // DefaultControl resets the stored layout as well as the fields, again without touching the
  // disk.
  EXPECT_EQ(store().getFloat("button2YSetting", 0), 35.855f);
  EXPECT_FALSE(std::filesystem::exists(storeFile()));

  // A quit request flushes within the frame, before the app tears the engine down.
  gi.JoystickPos = {1, 2};
  gi.SaveControl();
  // The request alone is not enough: the flush happens in the frame that follows, which is why one
  // is run before the file is read.
  e().requestQuit();
  e().frame(0.02f);
  EXPECT_EQ(onDisk().getFloat("joystickPosXSetting", 0), 1.0f);
  EXPECT_FALSE(store().dirty());
}

TEST_F(StoredState, SwitchesWrittenWithoutSaveSurviveTheAppClosing) {
  menu();
  e().runSteps(2);
  // The menu's sound switch and the pause camera size write without saving.
  writeStored(store(), K::soundEffectSetting, 0);
  writeStored(store(), K::cameraSizeSetting, 9.5f);
  newEngine(); // the engine teardown destroys the persistent state, which flushes
  EXPECT_EQ(onDisk().getInt("soundEffectSetting", 1), 0);
  GameInstance& gi = menu();
  EXPECT_EQ(gi.SoundEffect, 0);
  EXPECT_EQ(readStored(store(), K::cameraSizeSetting), 9.5f);
}

TEST_F(StoredState, BackgroundFlushSavesPendingValues) {
  menu();
  // The app goes to the background (the engine's pause notice): the switch is on disk.
  writeStored(store(), K::musicSetting, 0);
  e().applicationPause(true);
  EXPECT_EQ(onDisk().getInt("musicSetting", 1), 0);
  EXPECT_FALSE(store().dirty());
  // Coming back writes nothing; a later background flushes again.
  writeStored(store(), K::aimIndicatorSetting, 0);
  e().applicationPause(false);
  // Still dirty, so resuming did not flush. If it had, the next pause would prove nothing.
  EXPECT_TRUE(store().dirty());
  e().applicationPause(true);
  EXPECT_EQ(onDisk().getInt("aimIndicatorSetting", 1), 0);
  // Nothing pending: no write at all.
  auto before = std::filesystem::last_write_time(storeFile());
  // With nothing pending the call still reports success, and the unchanged modification time shows
  // that the file was not rewritten.
  EXPECT_TRUE(GameInstance::flushStore(e()));
  EXPECT_EQ(std::filesystem::last_write_time(storeFile()), before);
}

TEST_F(StoredState, DamagedValuesLoadAsDefaultsOrClampedAmounts) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Each case damages one value in the file and checks what the game makes of it. Choices outside
  // their range fall back to the default, so slot 1 = 10 becomes 1. Amounts are pulled to the
  // nearest limit, so a life of -1 becomes 0 and not the default 50. Values that are not finite,
  // or of the wrong type, give the default.
  struct Case {
    const char* what;
    std::function<void(hb::KeyValueStore&)> write;
    std::function<void(const GameInstance&)> check;
  } cases[] = {
      {"slot 1 = 10", [](auto& s) { s.setInt("abilitySlot1Setting", 10); },
       [](auto& g) { EXPECT_EQ(g.arme1, 1); }},
      {"slot 1 = -1", [](auto& s) { s.setInt("abilitySlot1Setting", -1); },
       [](auto& g) { EXPECT_EQ(g.arme1, 1); }},
      {"slot 2 = 99", [](auto& s) { s.setInt("abilitySlot2Setting", 99); },
       [](auto& g) { EXPECT_EQ(g.arme2, 5); }},
      {"slot 2 as float", [](auto& s) { s.setFloat("abilitySlot2Setting", 3.0f); },
       [](auto& g) { EXPECT_EQ(g.arme2, 5); }},
      {"selected 2", [](auto& s) { s.setInt("selectedSlotSetting", 2); },
       [](auto& g) { EXPECT_EQ(g.selectWeapon, 0); }},
      {"selected -1", [](auto& s) { s.setInt("selectedSlotSetting", -1); },
       [](auto& g) { EXPECT_EQ(g.selectWeapon, 0); }},
      {"energy -5", [](auto& s) { s.setFloat("energySetting", -5); },
       [](auto& g) { EXPECT_EQ(g.energy, 0.0f); }},
      {"energy NaN", [=](auto& s) { s.setFloat("energySetting", nan); },
       [](auto& g) { EXPECT_EQ(g.energy, 0.0f); }},
      {"life -1", [](auto& s) { s.setFloat("lifeSetting", -1); },
       [](auto& g) { EXPECT_EQ(g.vie, 0.0f); }},
      {"floor -3", [](auto& s) { s.setInt("maxLevelSetting", -3); },
       [](auto& g) { EXPECT_EQ(g.storedMaxLevel(), 0); }},
      {"joystick x inf", [=](auto& s) { s.setFloat("joystickPosXSetting", inf); },
       [](auto& g) { EXPECT_EQ(g.JoystickPos.x, 348.0f); }},
      // Amounts clamp: the last floor, full health, full stamina, a screen from the anchor.
      {"floor 2^31-1", [](auto& s) { s.setInt("maxLevelSetting", 2147483647); },
       [](auto& g) { EXPECT_EQ(g.storedMaxLevel(), 79); }},
      {"floor 80", [](auto& s) { s.setInt("maxLevelSetting", 80); },
       [](auto& g) { EXPECT_EQ(g.storedMaxLevel(), 79); }},
      {"life 3e38", [](auto& s) { s.setFloat("lifeSetting", 3e38f); },
       [](auto& g) { EXPECT_EQ(g.vie, 100.0f); }},
      {"energy 1.5", [](auto& s) { s.setFloat("energySetting", 1.5f); },
       [](auto& g) { EXPECT_EQ(g.energy, 1.0f); }},
      {"button 2 y 3e38", [](auto& s) { s.setFloat("button2YSetting", 3e38f); },
       [](auto& g) { EXPECT_EQ(g.Button2.y, 2160.0f); }},
      {"joystick x -1e9", [](auto& s) { s.setFloat("joystickPosXSetting", -1e9f); },
       [](auto& g) { EXPECT_EQ(g.JoystickPos.x, -3840.0f); }},
      {"camera size 0", [](auto& s) { s.setFloat("cameraSizeSetting", 0); },
       [](auto& g) { EXPECT_EQ(readStored(g.store(), K::cameraSizeSetting), 13.0f); }},
      // Values at the ends of their ranges are kept.
      {"edges",
       [](auto& s) {
         // Slots accept 0 to 9 inclusive, so both ends are used here.
         s.setInt("abilitySlot1Setting", 0);
         s.setInt("abilitySlot2Setting", 9);
         s.setInt("selectedSlotSetting", 1);
         s.setInt("maxLevelSetting", 79);
         s.setFloat("joystickPosXSetting", -500);
         s.setFloat("lifeSetting", 100);
         s.setFloat("energySetting", 1);
         s.setFloat("button1YSetting", 2160);
       },
       [](auto& g) {
         EXPECT_EQ(g.arme1, 0);
         EXPECT_EQ(g.arme2, 9);
         EXPECT_EQ(g.selectWeapon, 1);
         EXPECT_EQ(g.storedMaxLevel(), 79);
         EXPECT_EQ(g.JoystickPos.x, -500.0f);
         EXPECT_EQ(g.vie, 100.0f);
         EXPECT_EQ(g.energy, 1.0f);
         EXPECT_EQ(g.Button1.y, 2160.0f);
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The old engine has to go before the file is removed: its teardown flushes pending values and
    // could write the file again.
    engine.reset();
    std::filesystem::remove(storeFile());
    {
      // A separate store writes the file and is closed at the end of the block, so the new engine
      // below finds the damaged value when it loads.
      hb::KeyValueStore file(storeFile());
      c.write(file);
      ASSERT_TRUE(file.save());
    }
    newEngine();
    hb::log::Capture log;
    GameInstance& gi = menu();
    e().runSteps(3); // and the game keeps running
    c.check(gi);
  }
}

// The keep-one rule -----------------------------------------------------------------------------

namespace {

struct Counts {
  int awake = 0, start = 0, fixed = 0, update = 0;
};
// Kept outside the component, because the probes are destroyed together with their copies and the
// counts must still be readable afterwards. A test that uses it resets it first.
Counts copyProbe;

// Sits after the keep-one component on a copy: none of its hooks may run.
struct CopyProbe : hb::Component {
  void awake() override { ++copyProbe.awake; }
  void start() override { ++copyProbe.start; }
  void fixedUpdate() override { ++copyProbe.fixed; }
  void update() override { ++copyProbe.update; }
};

void registerProbeScene() {
  auto& r = hb::Registry::get();
  // The registry is shared by the whole test process, so the scene is added only once, even when
  // the tests are repeated.
  if (r.scene("wt-menu-probed")) return;
  r.addScene("wt-menu-probed", 103, [](hb::Engine& e) {
    // The probe is added after the template's own components, so it comes behind the keep-one
    // component that rejects the copy.
    for (const char* t : {"GameInstance", "AdManager", "GameManag", "InGameSoundManag"})
      e.instantiate(t, {})->addComponent<CopyProbe>();
  });
}

} // namespace

TEST_F(StoredState, OneOfEachPersistentObjectSurvivesReloads) {
  registerProbeScene();
  copyProbe = {};
  GameInstance& gi = menu();
  gi.numAd = 3;
  // The store still holds no slot value, so loading again would turn this back into the default 1.
  // That makes a repeated load visible at the end.
  gi.arme1 = 4; // in memory only
  e().runSteps(2);
  AdManager* ads = AdManager::Instance.get();
  GameManag* gm = GameManag::instance.get();
  InGameSoundManag* music = InGameSoundManag::instanceMusic.get();
  ASSERT_TRUE(ads && gm && music);

  // Back to the menu twice, once through a scene whose copies carry a probe.
  for (const char* scene : {"wt-menu", "wt-menu-probed", "wt-floor"}) {
    SCOPED_TRACE(scene);
    e().loadScene(scene);
    e().runSteps(5);
    // Counting one is not enough, since a new copy could have replaced the old object. The pointer
    // checks below show that the first one stayed.
    EXPECT_EQ(e().findAll<GameInstance>(true).size(), 1u);
    EXPECT_EQ(e().findAll<AdManager>(true).size(), 1u);
    EXPECT_EQ(e().findAll<GameManag>(true).size(), 1u);
    EXPECT_EQ(e().findAll<InGameSoundManag>(true).size(), 1u);
    EXPECT_EQ(GameInstance::get(), &gi);
    EXPECT_EQ(AdManager::Instance.get(), ads);
    EXPECT_EQ(GameManag::instance.get(), gm);
    EXPECT_EQ(InGameSoundManag::instanceMusic.get(), music);
  }
  EXPECT_EQ(gi.numAd, 3);
  EXPECT_EQ(gi.arme1, 4); // the stored values were not loaded again
  EXPECT_EQ(copyProbe.awake + copyProbe.start + copyProbe.fixed + copyProbe.update, 0);
  // The rejected copies are gone entirely, probes included, and not merely switched off.
  EXPECT_EQ(e().findAll<CopyProbe>(true).size(), 0u);
}

TEST_F(StoredState, ANewCopyTakesOverOnceTheInstanceIsGone) {
  menu();
  e().runSteps(1);
  InGameSoundManag* first = InGameSoundManag::instanceMusic.get();
  ASSERT_NE(first, nullptr);
  // Takes effect by the next step, after which the static handle reads as null instead of pointing
  // at a dead object. A later copy can then take the place.
  e().destroy(&first->object()); // the ending destroys the music object
  e().runSteps(1);
  EXPECT_EQ(InGameSoundManag::instanceMusic.get(), nullptr);
  e().loadScene("wt-menu");
  e().runSteps(1);
  ASSERT_NE(InGameSoundManag::instanceMusic.get(), nullptr);
  EXPECT_EQ(e().findAll<InGameSoundManag>(true).size(), 1u);
  // The replacement must be made persistent too, or it would be lost at the next scene load.
  EXPECT_TRUE(InGameSoundManag::instanceMusic->object().persistent());
}

// The music object and the faction lists --------------------------------------------------------

TEST_F(StoredState, MusicObjectFollowsTheCameraOnlyWhileAsked) {
  menu();
  InGameSoundManag& m = *InGameSoundManag::instanceMusic;
  hb::SceneObject& cam = e().createObject("Main Camera");
  cam.setPosition(hb::Vec3{3, 4, -10});
  m.camera = &cam;
  e().runSteps(1);
  // Following is off at first, so having a camera does not move the object from the origin.
  EXPECT_EQ(m.object().position(), hb::Vec3(0, 0, 0));
  m.CamFollow();
  e().runSteps(1);
  // All three coordinates are taken over, including the camera's z of -10.
  EXPECT_EQ(m.object().position(), hb::Vec3(3, 4, -10));
  m.FollowCam = false;
  cam.setPosition(hb::Vec3{8, 1, -10});
  e().runSteps(1);
  EXPECT_EQ(m.object().position2(), hb::Vec2(3, 4));
  // A camera that is gone leaves the object where it is.
  e().destroy(&cam);
  // Carries out the destruction at once, so the next step already meets a missing camera with
  // following switched on.
  e().flushDestroys();
  m.FollowCam = true;
  e().runSteps(2);
  EXPECT_EQ(m.object().position2(), hb::Vec2(3, 4));
}

TEST_F(StoredState, FactionListsKeepEachTorsoOnOneSide) {
  ASSERT_TRUE(e().loadSceneNow("wt-floor"));
  GameManage* gm = e().findFirst<GameManage>();
  ASSERT_NE(gm, nullptr);
  EXPECT_FALSE(gm->object().persistent());
  hb::SceneObject& player = e().createObject("player torso");
  hb::SceneObject& a = e().createObject("enemy a");
  hb::SceneObject& b = e().createObject("enemy b");
  a.setPosition(hb::Vec2{10, 0});
  b.setPosition(hb::Vec2{-3, 4}); // squared distance 25 against 100
  // The flag names the side: true for allies, false for enemies. It has the same meaning in all
  // calls below.
  gm->add(player, true);
  gm->add(a, false);
  gm->add(b, false);
  gm->add(b, false); // once only
  EXPECT_EQ(gm->allyCount(), 1);
  EXPECT_EQ(gm->ennemyCount(), 2);
  EXPECT_EQ(gm->nearest(false, player.position2()), &b);
  EXPECT_EQ(gm->nearest(true, a.position2()), &player);

  // Leaves one list and joins the other in a single call. With b gone from the enemies, a at
  // distance 10 becomes the nearest.
  gm->moveTo(b, true); // a change of faction
  EXPECT_TRUE(gm->contains(b, true));
  EXPECT_FALSE(gm->contains(b, false));
  EXPECT_EQ(gm->ennemyCount(), 1);
  EXPECT_EQ(gm->nearest(false, player.position2()), &a);

  e().destroy(&a); // a body destroyed without leaving the list
  e().runSteps(1);
  // A destroyed object stops counting without a call to remove, and a search on the side that is
  // now empty returns null.
  EXPECT_EQ(gm->ennemyCount(), 0);
  EXPECT_EQ(gm->nearest(false, {}), nullptr);
  int seen = 0;
  gm->forEach(true, [&](hb::SceneObject&) { ++seen; });
  // The allies are now the player and b, which changed sides above.
  EXPECT_EQ(seen, 2);
  // The result tells whether the object was in a list, so a second removal gives false and changes
  // nothing.
  EXPECT_TRUE(gm->remove(player));
  EXPECT_FALSE(gm->remove(player));
  EXPECT_EQ(gm->allyCount(), 1);

  // The lists belong to the floor: a reload gives empty ones.
  e().loadScene("wt-floor");
  e().runSteps(1);
  // Looked up again because the earlier pointer belonged to the floor that was just unloaded.
  GameManage* fresh = e().findFirst<GameManage>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->allyCount() + fresh->ennemyCount(), 0);
}

TEST_F(StoredState, MenuWithoutAdvertsStillLoadsTheGame) {
  auto& r = hb::Registry::get();
  // Added once per process, like the probed scene. It holds the game state but no advert object.
  if (!r.scene("wt-menu-noads"))
    r.addScene("wt-menu-noads", 104, [](hb::Engine& e) {
      e.instantiate("GameInstance", {});
      e.instantiate("GameManag", {});
    });
  {
    hb::KeyValueStore file(storeFile());
    file.setInt("abilitySlot1Setting", 6);
    // A different key from maxLevelSetting: this one feeds GameManag's LevelMax, the other
    // GameInstance's highest floor.
    file.setInt("levelMaxSetting", 4);
    ASSERT_TRUE(file.save());
  }
  newEngine();
  // Opened before the scene loads, so that a message written during loading is captured.
  hb::log::Capture log;
  ASSERT_TRUE(e().loadSceneNow("wt-menu-noads"));
  e().runSteps(2);
  EXPECT_TRUE(log.contains("no AdManager")) << log.text();
  ASSERT_NE(GameInstance::get(), nullptr);
  // Neither 6 nor the 4 below is a default, both of which are 1, so they can only come from the
  // file.
  EXPECT_EQ(GameInstance::get()->arme1, 6);
  EXPECT_EQ(GameManag::instance->LevelMax, 4);
}
