// Power-up pick-ups on the real rig: readiness, collection by the player's own body only and
// once, the icon taken from the icon record, the sound, the disappearance, and the start zone.
#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "content/objects/pickups.h"
#include "content/ui/overlay.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_view.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/player/combat_control.h"
#include "game/player/power_display.h"
#include "game/world/flow/doors.h"
#include "game/world/objects/power_up.h"
#include "tests/support/fighter_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using hb::Vec2;

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A flat floor with the faction lists, the shared audio source, a camera with its follow and
// the player (root named as the game names it) with slots 3 and 5.
struct PickupRig {
  PickupRig() {
    w.engine.service<hb::Platform>().setDataFolder(dir.path());
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
    body = &w.fighter("player", {0, 0});
    body->object().setName(std::string(PlayerRootName));
    hb::SceneObject& camera = w.engine.createObject("Main Camera");
    camera.setPosition(hb::Vec3{0, 3, -10});
    camera.addComponent<hb::Camera>();
    content::addPlayerControls(w.engine, &camera, body);
    cc = body->getComponent<combatControl>();
    w.step(30); // the controller's start, then standing still
    cc->AbilitiesNum = {3, 5};
    cc->SelectedIcon = 0;
  }
  int pickupSounds() {
    int n = 0;
    for (auto& p : w.engine.service<hb::AudioService>().plays()) n += p.clipName == "pickup";
    return n;
  }

  hbtest::TempDir dir;
  hbtest::FighterWorld w;
  PlayerDirection* body = nullptr;
  combatControl* cc = nullptr;
};

class Pickups : public ::testing::Test, public PickupRig {};

TEST_F(Pickups, CollectableAfterItsDelayItGivesThePowerOnceThenDisappears) {
  hb::log::Capture logged;
  PowerUp* pu = content::placePowerUp(w.engine, body->rb->position(), 8);
  ASSERT_NE(pu, nullptr);
  EXPECT_FALSE(pu->cl->enabled());
  w.step(55); // 1.1 s: the torso and arms overlap it, yet nothing is collected
  EXPECT_EQ(cc->AbilitiesNum[0], 3);
  EXPECT_FALSE(pu->enabled());
  w.step(10); // ready at 1.2 s; several limbs enter in the same step
  EXPECT_EQ(cc->AbilitiesNum[0], 8);
  EXPECT_EQ(cc->AbilitiesNum[1], 5);
  EXPECT_EQ(count(logged.text(), "power 8 put in slot"), 1u);
  EXPECT_EQ(pickupSounds(), 1);
  EXPECT_FALSE(pu->trigg);
  EXPECT_FALSE(pu->cl->enabled());
  EXPECT_FALSE(pu->spIcon->enabled());
  EXPECT_TRUE(pu->impact->activeSelf());
  EXPECT_TRUE(cc->displayIcon->object().activeSelf());
  EXPECT_GT(cc->displayIcon->Time, 130);
  EXPECT_TRUE(pu->object().activeSelf());
  w.step(3 * 50 + 2);
  EXPECT_FALSE(pu->object().activeSelf());
  EXPECT_EQ(count(logged.text(), "power 8 put in slot"), 1u);
}

// Only a limb of the player's own body collects: not another fighter of the player's side,
// not an enemy, not a fighter whose root has another name.
TEST_F(Pickups, OnlyThePlayersOwnBodyCollects) {
  struct Case {
    const char* kind;
    const char* rootName;
  };
  const Case cases[] = {{"ally", nullptr}, {"enemy", nullptr}, {"player", "Hero"}};
  float x = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    PlayerDirection& other = w.fighter(c.kind, {x, 0});
    if (c.rootName) other.object().setName(c.rootName);
    w.step(1);
    PowerUp* pu = content::placePowerUp(w.engine, other.rb->position(), 9);
    w.step(70);
    EXPECT_TRUE(pu->cl->enabled());
    EXPECT_FALSE(pu->enabled());
    EXPECT_TRUE(pu->spIcon->enabled());
    EXPECT_EQ(cc->AbilitiesNum[0], 3);
    EXPECT_EQ(cc->AbilitiesNum[1], 5);
    x += 6;
  }
  EXPECT_EQ(pickupSounds(), 0);
}

TEST_F(Pickups, TheIconIsTheFirstChildSpriteOfThePowersIconTemplate) {
  for (int p : {1, 5, 9}) {
    SCOPED_TRACE(p);
    PowerUp* pu = content::placePowerUp(w.engine, {-10, 3}, p);
    ASSERT_NE(pu, nullptr);
    const hb::SceneObject* proto = w.engine.prototype("power_up_icon_" + std::to_string(p));
    ASSERT_NE(proto, nullptr);
    const auto* icon = proto->children().front()->getComponent<hb::SpriteView>();
    ASSERT_NE(icon->sprite, nullptr);
    EXPECT_EQ(pu->spIcon->sprite, icon->sprite);
    EXPECT_EQ(pu->spIcon->color, icon->color);
  }
  EXPECT_EQ(content::placePowerUp(w.engine, {-10, 3}, 0), nullptr);
  EXPECT_EQ(content::placePowerUp(w.engine, {-10, 3}, 10), nullptr);
}

TEST_F(Pickups, AReadyAgainPickUpGivesItsPowerAgain) {
  PowerUp* pu = content::placePowerUp(w.engine, body->rb->position(), 4);
  w.step(65);
  ASSERT_EQ(cc->AbilitiesNum[0], 4);
  pu->cancelInvoke("DesActive");
  cc->AbilitiesNum = {3, 5};
  pu->object().setPosition(Vec2{-20, 2}); // away from the body
  pu->actived();
  EXPECT_FALSE(pu->enabled());
  EXPECT_TRUE(pu->cl->enabled());
  pu->object().setPosition(body->rb->position());
  w.step(3);
  EXPECT_EQ(cc->AbilitiesNum[0], 4);
  EXPECT_EQ(pickupSounds(), 2);
}

// The pick-up sound: clamp(1 - d2 / 2500, 0, 0.6), silent at 0.01 or less, whatever the
// sound-effects switch says.
TEST_F(Pickups, TheSoundFadesWithTheDistanceToTheCameraAndIgnoresTheEffectsSwitch) {
  cc->source->priority = 127; // effects off
  hb::SceneObject& camera = *w.engine.findByName("Main Camera");
  w.engine.findFirst<Cam>()->setEnabled(false); // the camera stays where the case puts it
  struct Case {
    float dx;
    float volume; // 0: not played
  };
  const Case cases[] = {{0, 0.6f}, {40, 1 - 1600.0f / 2500}, {49.8f, 0}, {60, 0}};
  auto& audio = w.engine.service<hb::AudioService>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    PowerUp* pu = content::placePowerUp(w.engine, body->rb->position(), 7);
    camera.setPosition(hb::Vec3{pu->object().position2() + Vec2{c.dx, 0}, -10});
    const size_t before = audio.plays().size();
    w.step(65);
    ASSERT_FALSE(pu->cl->enabled()); // collected
    int heard = 0;
    for (size_t i = before; i < audio.plays().size(); ++i) {
      if (audio.plays()[i].clipName != "pickup") continue;
      ++heard;
      EXPECT_NEAR(audio.plays()[i].volume, c.volume, 1e-3);
    }
    EXPECT_EQ(heard, c.volume > 0 ? 1 : 0);
    w.step(160); // gone
  }
}

TEST_F(Pickups, TheStartZoneRemovesItsPickUpsWhenThePlayersSideArrives) {
  PowerUp* a = content::placePowerUp(w.engine, {-12, 2}, 3);
  PowerUp* b = content::placePowerUp(w.engine, {-14, 2}, 6);
  ColStart& enemyZone = content::placePowerUpZone(w.engine, {10, 2}, {a});
  w.fighter("enemy", {10, 0});
  w.step(10);
  EXPECT_TRUE(enemyZone.object().activeSelf()); // an enemy does not clear it
  EXPECT_TRUE(a->object().activeSelf());
  ColStart& zone = content::placePowerUpZone(w.engine, body->rb->position(), {a, b});
  w.step(2);
  EXPECT_FALSE(zone.object().activeSelf());
  EXPECT_FALSE(a->object().activeSelf());
  EXPECT_FALSE(b->object().activeSelf());
}

} // namespace

namespace {

// The sandbox's pick-up reaches the sandbox's player: its root carries the player's name.
TEST(PickupSandbox, ThePlayerCollectsTheSandboxPickUp) {
  content::registerAll();
  hbtest::TempDir dir;
  hb::Engine e;
  e.service<hb::Platform>().setDataFolder(dir.path());
  ASSERT_TRUE(e.loadSceneNow("sandbox"));
  e.runSteps(70);
  auto* pu = e.findFirst<PowerUp>();
  ASSERT_NE(pu, nullptr);
  EXPECT_EQ(pu->NumPower, content::SandboxPowerUpPower);
  EXPECT_TRUE(pu->cl->enabled());
  auto* cc = e.findFirst<combatControl>();
  ASSERT_NE(cc, nullptr);
  ASSERT_NE(cc->AbilitiesNum[cc->SelectedIcon], content::SandboxPowerUpPower);
  pu->object().setPosition(cc->playDir->rb->position());
  e.runSteps(2);
  EXPECT_EQ(cc->AbilitiesNum[cc->SelectedIcon], content::SandboxPowerUpPower);
  EXPECT_FALSE(pu->cl->enabled());
}

} // namespace
