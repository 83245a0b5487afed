// The floor scene as a player meets it: the floor bootstrap, the music, the entry door's label,
// the exit door's count and opening, carrying the player to the next floor, the cinematic and
// the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "content/world/floor_clips.h"
#include "content/world/floor_flow.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_view.h"
#include "engine/render/text_label.h"
#include "game/core/input/cam.h"
#include "game/player/combat_control.h"
#include "game/world/flow/doors.h"
#include "game/world/flow/gen_level.h"
#include "game/world/flow/stored_values.h"
#include "game/world/services/in_game_sound_manag.h"
#include "tests/support/generator_fixture.h"

using namespace floortest;

namespace {

NextLevelDoor* exitDoor(hb::Engine& e) { return e.findFirst<NextLevelDoor>(); }

} // namespace

TEST_F(FloorTest, BootstrapFixesTheFloorSectionTrackAndFrame) {
  struct Case {
    int floor, section, track;
    const char* label;
    bool ending, enemies;
  } cases[] = {{0, 1, 1, "1-1", false, true},
               {9, 1, 1, "1-10", false, true},
               {10, 2, 2, "2-1", false, true},
               {69, 7, 0, "7-10", false, true},
               {79, 8, 1, "8-10", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    playFloor(c.floor);
    auto* gen = e().findFirst<GenLevel>();
    ASSERT_NE(gen, nullptr);
    EXPECT_EQ(gen->choiceLevel, c.floor);
    EXPECT_EQ(GameInstance::levelData, c.floor);
    EXPECT_EQ(gen->section, c.section);
    EXPECT_EQ(GenLevel::trackOf(c.section), c.track);
    step(5); // past the door label (0.02 s) and the music choice (0.03 s)
    auto* entry = e().findFirst<startDoor>();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->NumNiveau);
    EXPECT_EQ(entry->NumNiveau->text, c.label);
    EXPECT_EQ(exitDoor(e()) == nullptr, c.ending);
    EXPECT_EQ(e().findFirst<Enlight>(true) != nullptr, c.ending);
    ASSERT_NE(music(), nullptr);
    EXPECT_TRUE(music()->getComponent<InGameSoundManag>()) << "the shared source is the music's";
    EXPECT_EQ(music()->clip, content::floorClip("music_" + std::to_string(c.track)));
    ASSERT_TRUE(e().findFirst<GameManage>());
    EXPECT_EQ(e().findFirst<GameManage>()->ennemyCount() > 0, c.enemies);
  }
  EXPECT_EQ(GenLevel::trackOf(0), -1);
  EXPECT_EQ(GenLevel::trackOf(9), -1);
}

TEST_F(FloorTest, ATrackAlreadySetKeepsPlayingAndMusicOffSetsWithoutPlaying) {
  playFloor(11);
  step(5);
  ASSERT_TRUE(music()->isPlaying());
  EXPECT_EQ(audio().playCount("music_2"), 1u);
  // The next floor of the same section: same track, not restarted.
  playFloor(12);
  step(5);
  EXPECT_TRUE(music()->isPlaying());
  EXPECT_EQ(audio().playCount("music_2"), 1u);

  gi()->Music = 0;
  playFloor(0); // section 1, another track
  step(5);
  EXPECT_EQ(music()->clip, content::floorClip("music_1"));
  EXPECT_EQ(audio().playCount("music_1"), 0u);
}

TEST_F(FloorTest, ExitDoorOpensTwoSecondsInAndOneSecondAfterTheLastEnemy) {
  // Step after which the enemies die, and the step after which the door's trigger is on. The
  // door starts with the level after the floor's first step, so its 2 s end after step 101 and
  // the step after that schedules the opening; a later death is seen in the very next step.
  struct Case {
    long long killAt, openAt;
  } cases[] = {{25, 152}, {200, 251}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.killAt);
    playFloor(3);
    const long long base = steps() - 1; // the floor's steps count from here
    NextLevelDoor* door = exitDoor(e());
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->bc && door->textEnemies);
    step(1); // the enemies have registered
    EXPECT_EQ(door->textEnemies->text, std::to_string(e().findFirst<GameManage>()->ennemyCount()));
    EXPECT_TRUE(door->textEnemies->object().activeSelf());
    for (auto& lamp : door->iconPorte) EXPECT_EQ(lamp->color, hb::Color(1, 0, 0, 1));
    step(base + c.killAt - steps());
    killEnemies();
    step(1);
    EXPECT_TRUE(door->levelClear);
    EXPECT_FALSE(door->textEnemies->object().activeSelf());
    for (auto& lamp : door->iconPorte) EXPECT_EQ(lamp->color, hb::Color::white());
    long long openedAt = 0;
    for (int i = 0; i < 400 && !openedAt; ++i) {
      step(1);
      if (door->bc->enabled()) openedAt = steps() - base;
    }
    EXPECT_EQ(openedAt, c.openAt);
    EXPECT_TRUE(door->open);
  }
}

TEST_F(FloorTest, EnteringTheOpenDoorCarriesThePlayerToTheNextFloor) {
  writeStored(store(), StoredKey::maxLevelSetting, 4);
  playFloor(9);
  auto* cc = e().findFirst<combatControl>();
  ASSERT_NE(cc, nullptr);
  step(10);
  cc->AbilitiesNum = {3, 8};
  cc->SelectedIcon = 1;
  cc->stam = 0.42f;
  cc->life()->MaxHp = 33;
  killEnemies();
  step(160); // the door is open from 3 s
  NextLevelDoor* door = exitDoor(e());
  ASSERT_TRUE(door && door->bc->enabled());
  EXPECT_EQ(gi()->Level, 9);

  movePlayerTo(door->object().position2());
  const long long enteredBy = steps() + 3;
  step(3);
  ASSERT_TRUE(door->entered());
  EXPECT_FALSE(door->bc->enabled());
  EXPECT_EQ(gi()->Level, 10);
  EXPECT_EQ(gi()->arme1, 3);
  EXPECT_EQ(gi()->arme2, 8);
  EXPECT_EQ(gi()->selectWeapon, 1);
  EXPECT_FLOAT_EQ(gi()->energy, 0.42f);
  EXPECT_FLOAT_EQ(gi()->vie, 33);
  // Saved to disk: the highest floor rose to the next floor index.
  hb::KeyValueStore disk(dir.path() / hb::KeyValueStore::kFileName);
  EXPECT_EQ(readStored(disk, StoredKey::maxLevelSetting), 10);
  EXPECT_FLOAT_EQ(readStored(disk, StoredKey::energySetting), 0.42f);

  // Hidden behind the camera at 1.2 s, the floor reloads at 1.5 s on the next floor.
  step(enteredBy + 58 - steps());
  ASSERT_NE(player(), nullptr);
  EXPECT_FLOAT_EQ(player()->position().z, -20);
  step(20);
  EXPECT_EQ(e().activeSceneName(), content::FloorSceneName);
  auto* gen = e().findFirst<GenLevel>();
  ASSERT_NE(gen, nullptr);
  EXPECT_EQ(gen->choiceLevel, 10);
  EXPECT_EQ(GameInstance::levelData, 10);
  ASSERT_NE(player(), nullptr);
  EXPECT_FLOAT_EQ(player()->position().z, 0);
  step(5);
  // The new floor's player starts from the carried state.
  cc = e().findFirst<combatControl>();
  EXPECT_EQ(cc->AbilitiesNum[0], 3);
  EXPECT_EQ(cc->AbilitiesNum[1], 8);
  EXPECT_FLOAT_EQ(cc->stam, 0.42f);
}

TEST_F(FloorTest, OnlyThePlayersBodyTakesTheDoorAndOnlyOnceTheFloorIsClear) {
  playFloor(2);
  step(200);
  NextLevelDoor* door = exitDoor(e());
  ASSERT_NE(door, nullptr);
  EXPECT_FALSE(door->levelClear);

  // An ally standing in the open door is not the player.
  killEnemies();
  step(60);
  ASSERT_TRUE(door->bc->enabled());
  hb::SceneObject* ally = e().instantiate("fighter_ally", door->object().position2());
  ASSERT_NE(ally, nullptr);
  step(20);
  EXPECT_FALSE(door->entered());
  EXPECT_EQ(gi()->Level, 2);

  // A new enemy closes nothing, but the door refuses entry until it is gone.
  hb::SceneObject* late =
      e().instantiate("fighter_enemy", door->object().position2() + hb::Vec2{0, 3});
  ASSERT_NE(late, nullptr);
  step(2);
  EXPECT_FALSE(door->levelClear);
  EXPECT_TRUE(door->open);
  movePlayerTo(door->object().position2());
  step(3);
  EXPECT_FALSE(door->entered());
  killEnemies();
  step(3);
  // Still standing in the trigger: no new entry until the player walks in again.
  movePlayerTo(door->object().position2() - hb::Vec2{8, 0});
  step(2);
  movePlayerTo(door->object().position2());
  step(3);
  EXPECT_TRUE(door->entered());
  EXPECT_EQ(gi()->Level, 3);
}

TEST_F(FloorTest, CinematicShowsTheExitThenHandsTheCameraBack) {
  playFloor(20); // the first floor of section 3 opens on its exit
  auto* cam = e().findFirst<Cam>();
  auto* cine = e().findFirst<cinematicScript>();
  ASSERT_TRUE(cam && cine);
  step(1);
  EXPECT_TRUE(cam->Cinematic);
  EXPECT_EQ(cam->CinematicPoint.get(), &cine->object());
  EXPECT_FLOAT_EQ(cam->speed, 1.3f);
  ASSERT_FALSE(cam->UI_Button.empty());
  for (auto& o : cam->UI_Button) EXPECT_FALSE(o->activeSelf());
  // The camera drifts toward the exit.
  const float startX = cam->object().position().x;
  step(60);
  EXPECT_GT(cam->object().position().x, startX + 1);

  step(static_cast<long long>(content::FloorCinematicTime * 50));
  EXPECT_FALSE(cam->Cinematic);
  EXPECT_FALSE(cine->enabled());
  EXPECT_FLOAT_EQ(cam->speed, 20);
  for (auto& o : cam->UI_Button) EXPECT_TRUE(o->activeSelf());
  EXPECT_FLOAT_EQ(cam->object().position().z, -10);

  // Other floors of the section have no cinematic.
  playFloor(21);
  EXPECT_EQ(e().findFirst<cinematicScript>(), nullptr);
  EXPECT_FALSE(e().findFirst<Cam>()->Cinematic);
}

TEST_F(FloorTest, EndingLightRevealsRaysAndReturnsHome) {
  playFloor(79);
  auto* light = e().findFirst<Enlight>(true);
  ASSERT_NE(light, nullptr);
  EXPECT_FALSE(light->enabled());
  step(20); // music stops at 0.3 s: the last floor is silent
  EXPECT_FALSE(music()->isPlaying());

  killEnemies();
  movePlayerTo(light->object().position2());
  step(3);
  EXPECT_TRUE(light->field->activeSelf());
  EXPECT_FALSE(light->bc->enabled());
  EXPECT_EQ(audio().playCount("orb"), 1u);
  const long long touched = steps();
  step(2 * 50 + 1);
  EXPECT_TRUE(light->expl->activeSelf());
  EXPECT_FALSE(light->Rays->activeSelf());
  step(touched + 7 * 50 + 1 - steps());
  EXPECT_TRUE(light->Rays->activeSelf());
  EXPECT_TRUE(light->enabled());
  // The rays ring while they come, softer each time, twelve times at most.
  step(6 * 50);
  EXPECT_EQ(audio().playCount("light_ray"), 12u);

  hb::log::Capture log;
  step(touched + 14 * 50 + 2 - steps());
  if (hb::Registry::get().sceneName(0).empty()) {
    // No menu to return to: logged, and the floor stays as it is.
    EXPECT_TRUE(log.contains("build index 0"));
    EXPECT_EQ(e().activeSceneName(), content::FloorSceneName);
    EXPECT_NE(InGameSoundManag::instanceMusic.get(), nullptr);
  } else {
    EXPECT_EQ(e().activeSceneIndex(), 0);
  }
}

TEST_F(FloorTest, ExitDoorStandsOnTheGeneratedFloorInsideTheLift) {
  for (int floor : {3, 15, 42, 79}) {
    SCOPED_TRACE(floor);
    playFloor(floor);
    step(2); // the generator has laid the floor and lowered the lift
    hb::SceneObject* exit =
        floor == 79 ? &e().findFirst<Enlight>(true)->object() : &exitDoor(e())->object();
    const hb::Vec2 at = exit->position2();
    EXPECT_NEAR(exit->lossyScale().x, 1, 1e-4f);
    EXPECT_NEAR(exit->lossyScale().y, 1, 1e-4f);
    auto hit = e().service<hb::PhysicsWorld>().linecastFirst(
        at + hb::Vec2{0, 1.5f}, at - hb::Vec2{0, 1.5f}, hb::kAllLayers, false);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, at.y, 0.3f);
    // Well to the right of the entry.
    EXPECT_GT(at.x, content::FloorPlayerStart.x + 50);
  }
}

TEST_F(FloorTest, DoorSoundsFallWithDistanceAndStayQuietWithEffectsOff) {
  playFloor(3);
  step(5);
  auto* cam = e().findFirst<Cam>();
  ASSERT_NE(cam, nullptr);
  const hb::Vec2 ear = cam->object().position2();
  const hb::ClipPtr clip = content::floorClip("door_open");
  struct Case {
    float distance, low, high, volume; // volume 0: nothing plays
  } cases[] = {{0, 0.5f, 1, 1},       {30, 0.5f, 1, 0.64f}, {45, 0.5f, 1, 0.5f},
               {0, 0.1f, 0.3f, 0.3f}, {49.9f, 0, 1, 0},     {80, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    audio().clearPlays();
    const bool played =
        door::play(music(), cam, ear + hb::Vec2{c.distance, 0}, clip, c.low, c.high);
    EXPECT_EQ(played, c.volume > 0);
    ASSERT_EQ(audio().playCount("door_open"), c.volume > 0 ? 1u : 0u);
    if (c.volume > 0) {
      EXPECT_NEAR(audio().plays().back().volume, c.volume, 1e-4f);
    }
  }
  // Sound effects off: the shared source's priority is 127.
  music()->priority = 127;
  audio().clearPlays();
  EXPECT_FALSE(door::play(music(), cam, ear, clip, 0.5f, 1));
  EXPECT_EQ(audio().playCount("door_open"), 0u);
}

TEST_F(FloorTest, ADoorPastTheLastFloorLeadsHome) {
  playFloor(79);
  hb::SceneObject* extra = e().instantiate(content::ExitDoorTemplate, content::FloorPlayerStart);
  auto* door = extra->getComponent<NextLevelDoor>();
  step(2);
  EXPECT_EQ(door->level, 80);
  killEnemies();
  // The player stands in it: the door takes the player as soon as it opens.
  step(160);
  ASSERT_TRUE(door->entered());
  EXPECT_EQ(gi()->Level, 79);
  EXPECT_EQ(gi()->storedMaxLevel(), 79);
  hb::log::Capture log;
  step(80);
  if (hb::Registry::get().sceneName(0).empty()) {
    EXPECT_TRUE(log.contains("build index 0"));
    EXPECT_EQ(e().activeSceneName(), content::FloorSceneName);
  } else {
    EXPECT_EQ(e().activeSceneIndex(), 0);
  }
}

// Fights can be read: at the stored default zoom a fighter standing idle on the first floor
// spans at least a tenth of the height of a 16:9 view, through the floor's own camera.
TEST_F(FloorTest, AStandingFighterSpansATenthOfTheDefaultViewAt16By9) {
  e().service<hb::Renderer>().setVirtualScreenSize(1280, 720);
  playFloor(0);
  killEnemies();
  step(100); // settled on its feet
  hb::Camera* view = e().service<hb::Renderer>().mainCamera();
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->orthographicSize, StoredKey::cameraSizeSetting.defaultValue);
  auto* body = player() ? player()->getComponent<PlayerDirection>() : nullptr;
  ASSERT_TRUE(body);
  float smallest = 1;
  int standing = 0;
  for (int i = 0; i < 100; ++i) {
    step(1);
    // Standing: the head above the hip above both feet.
    const float hip = body->rb2->position().y;
    if (!(body->tete->position().y > hip && hip > body->Pied1->position().y &&
          hip > body->Pied2->position().y))
      continue;
    ++standing;
    float top = -1e9f, bottom = 1e9f;
    for (hb::SceneObject* limb : player()->children())
      if (limb->getComponent<hb::RigidBody>())
        for (hb::Collider* c : limb->getComponents<hb::Collider>()) {
          top = std::max(top, c->bounds().max.y);
          bottom = std::min(bottom, c->bounds().min.y);
        }
    const float span = view->worldToViewport({0, top}).y - view->worldToViewport({0, bottom}).y;
    smallest = std::min(smallest, span);
  }
  std::printf("[figures] a standing fighter spans at least %.3f of the view's height\n", smallest);
  EXPECT_GT(standing, 50);
  EXPECT_GE(smallest, 0.1f);
}
