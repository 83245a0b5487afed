// The player's ability controller on the real rig: equipping through the power templates, the
// three buttons, stamina, meditation, slots and pick-ups, the jump assist, the instant death,
// the advert counter; the icon bubble and the slow-motion easing.
#include "tests/support/temp_dir.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/audio/clips.h"
#include "content/content.h"
#include "content/player/combat_content.h"
#include "content/player/poses.h"
#include "content/ui/overlay.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_view.h"
#include "engine/ui/widgets.h"
#include "game/core/attack/attack_class.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/rage_manag.h"
#include "game/core/life/unit_life.h"
#include "game/player/combat_control.h"
#include "game/player/dash_player.h"
#include "game/player/medite.h"
#include "game/player/player_power.h"
#include "game/player/power_display.h"
#include "game/player/punch_pl.h"
#include "game/player/rage_kick.h"
#include "game/player/time_manip.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/game_manage.h"
#include "game/world/flow/stored_values.h"
#include "game/world/services/in_game_sound_manag.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

// What the test powers saw, for the whole test.
struct PowerLog {
  int inits = 0, removes = 0, stuns = 0, enables = 0;
};
PowerLog* powerLog = nullptr;

// A player power that runs for a fixed number of steps and records its calls.
class TestPower : public AbilityBase, public PlayerPower {
public:
  int runFor = 20;
  int steps = 0;
  void onEnable() override {
    steps = 0;
    if (powerLog) ++powerLog->enables;
  }
  void StunInCombat() override {
    if (powerLog) ++powerLog->stuns;
    setEnabled(false);
  }
  void weaponInit() override {
    if (powerLog) ++powerLog->inits;
  }
  void weaponRemove() override {
    if (powerLog) ++powerLog->removes;
  }
  void fixedUpdate() override {
    if (++steps >= runFor) setEnabled(false);
  }
};

void registerTestTemplates() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = hb::Registry::get();
  r.addTemplate("test_power", [](hb::SceneObject& root, hb::Engine&) {
    root.addComponent<TestPower>().setEnabled(false);
  });
  // A held weapon: its own body, a hinge for the hand and the weapon relay.
  r.addTemplate("test_weapon", [](hb::SceneObject& root, hb::Engine&) {
    auto& rb = root.addComponent<hb::RigidBody>();
    rb.setGravityScale(0);
    root.addComponent<hb::HingeJoint>();
    root.addComponent<arme>().rb = &rb;
    root.addComponent<TestPower>().setEnabled(false);
  });
}

using hbtest::TempDir;

// A flat floor with the faction lists, the shared audio source, the game state and the player
// from the real rig. The power list names the test templates (power 9 names none).
struct Rig {
  Rig() {
    previousLog = powerLog;
    powerLog = &log;
    registerTestTemplates();
    w.engine.service<hb::Platform>().setDataFolder(dir.path());
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    source = w.audioSource().getComponent<hb::AudioSource>();
    gi = w.engine.instantiate("GameInstance", {0, 0})->getComponent<GameInstance>();
    gi->arme1 = 3;
    gi->arme2 = 5;
    gi->energy = 0.5f;
    gi->SoundEffect = 1;
    gi->Music = 0;
    body = &w.fighter("player", {0, 0});
    cc = body->getComponent<combatControl>();
    cc->weaponTypeAbility = {"test_weapon", "test_weapon",   "test_weapon",
                             "test_power",  "test_power",    "test_power",
                             "test_power",  "no_such_power", "test_power"};
    for (size_t i = 1; i < cc->AbilityList.size(); ++i) {
      auto rec = std::make_shared<Punch>();
      rec->otherParam = int(i); // tells the records apart
      cc->AbilityList[i] = rec;
    }
  }
  ~Rig() { powerLog = previousLog; }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  // The controller's start and its init 0.02 s later.
  void boot() {
    w.step(3);
    ASSERT_EQ(cc->SecondPowerValue, 2);
  }
  TestPower* running() const { return dynamic_cast<TestPower*>(cc->secAbility.get()); }
  void push(Vec2 d = {1, 0}) { body->direction = d; }

  PowerLog log;
  PowerLog* previousLog = nullptr;
  TempDir dir;
  hbtest::FighterWorld w;
  hb::AudioSource* source = nullptr;
  GameInstance* gi = nullptr;
  PlayerDirection* body = nullptr;
  combatControl* cc = nullptr;
};

class Combat : public ::testing::Test, public Rig {};

TEST_F(Combat, InitEquipsTheSwordAndTakesTheCarriedState) {
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(cc->punch.get(), body->getComponent<PunchPl>());
  boot();
  EXPECT_EQ(gi->numAd, 1); // the floor start counts one advert
  EXPECT_EQ(cc->megaPowerNum, 1);
  EXPECT_EQ(cc->AbilitiesNum[0], 3);
  EXPECT_EQ(cc->AbilitiesNum[1], 5);
  EXPECT_FLOAT_EQ(cc->stam, 0.5f);
  EXPECT_EQ(cc->source.get(), source);
  EXPECT_EQ(source->priority, 128);
  ASSERT_NE(running(), nullptr);
  EXPECT_FALSE(running()->enabled());
  EXPECT_EQ(running()->DataPunch->otherParam, 1);
}

TEST_F(Combat, DamagedStoredSlotsAreEmptiedAndEffectsOffLowerThePriority) {
  gi->arme1 = 42;
  gi->arme2 = -1;
  gi->selectWeapon = 7;
  gi->SoundEffect = 0;
  boot();
  EXPECT_EQ(cc->AbilitiesNum[0], 0);
  EXPECT_EQ(cc->AbilitiesNum[1], 0);
  EXPECT_EQ(cc->SelectedIcon, 0);
  EXPECT_EQ(source->priority, 127);
  // An empty slot fires the base punch.
  push();
  cc->onPress(0);
  EXPECT_EQ(cc->SecondPowerValue, 0);
  EXPECT_EQ(cc->secAbility.get(), cc->punch.get());
  EXPECT_TRUE(cc->punch->enabled());
}

// The floor start's music, music object and aim indicator, from the carried state and the
// stored aim switch.
TEST_F(Combat, InitStartsTheMusicHandsTheCameraToTheMusicObjectAndSetsTheAimIndicator) {
  struct Case {
    int music, floor, storedAim; // storedAim -1: absent (default on)
    bool playing, aimOn;
  };
  const Case cases[] = {
      {1, 5, -1, true, true},
      {1, 79, 0, false, false}, // the ending floor plays no music
      {0, 5, 1, false, true},
      {2, 5, 0, false, false}, // only 1 is on
  };
  hb::SceneObject& camera = w.engine.createObject("Main Camera");
  cc->cam = &camera.addComponent<hb::Camera>();
  hb::SceneObject& label = w.engine.createObject("AimLabel");
  cc->DirectionIndic = &label.addComponent<hb::ui::Text>();
  hb::SceneObject& arrow = w.engine.createObject("AimArrow");
  cc->DirIndicObj = &arrow;
  auto* music = w.engine.instantiate("InGameSoundManag", {0, 0})->getComponent<InGameSoundManag>();
  ASSERT_EQ(InGameSoundManag::instanceMusic.get(), music);
  // The music object's source is the shared one, as in the game.
  source = music->getComponent<hb::AudioSource>();
  source->clip = content::clip("button");
  boot();
  ASSERT_EQ(cc->source.get(), source);
  EXPECT_TRUE(music->FollowCam);
  EXPECT_EQ(music->camera.get(), &camera);

  const int floorBefore = GameInstance::levelData;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << ", floor " << c.floor);
    source->stop();
    gi->Music = c.music;
    GameInstance::levelData = c.floor;
    hb::KeyValueStore& store = gi->store();
    if (c.storedAim < 0)
      store.deleteKey(StoredKey::aimIndicatorSetting.key);
    else
      writeStored(store, StoredKey::aimIndicatorSetting, c.storedAim);
    arrow.setActive(!c.aimOn);
    cc->init();
    EXPECT_EQ(source->isPlaying(), c.playing);
    EXPECT_EQ(arrow.activeSelf(), c.aimOn);
    EXPECT_EQ(cc->DirectionIndic->text,
              c.aimOn ? cc->aimIndicatorOnLabel : cc->aimIndicatorOffLabel);
  }
  GameInstance::levelData = floorBefore;
}

// Every power: template, record, parent, controller link and weapon wiring.
TEST_F(Combat, EquipPowerTable) {
  boot();
  hb::SceneObject& root = cc->object();
  hb::SceneObject& head = body->tete->object();
  hb::SceneObject& hand = body->main_1->object();
  struct Case {
    int power;
    hb::SceneObject* parent;
    bool linked;
    bool hinged;
  };
  const Case cases[] = {
      {1, &head, true, false},  {2, &root, true, true},   {3, &root, false, true},
      {4, &root, false, true},  {5, &hand, false, false}, {6, &hand, true, false},
      {7, &hand, false, false}, {8, &hand, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    const int removesBefore = log.removes, initsBefore = log.inits;
    cc->equipPower(c.power);
    EXPECT_EQ(log.removes, removesBefore + 1); // the previous power gave the body back
    EXPECT_EQ(log.inits, initsBefore + 1);
    EXPECT_EQ(cc->SecondPowerValue, c.power);
    TestPower* p = running();
    ASSERT_NE(p, nullptr);
    hb::SceneObject* obj = cc->SecondWeapon.get();
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(&p->object(), obj);
    EXPECT_EQ(obj->parent(), c.parent);
    EXPECT_FALSE(p->enabled());
    EXPECT_EQ(p->playMove.get(), body);
    EXPECT_EQ(p->DataPunch->otherParam, power::recordIndex(c.power));
    EXPECT_EQ(p->cc.get() == cc, c.linked);
    if (c.hinged) {
      EXPECT_EQ(obj->getComponent<hb::HingeJoint>()->connectedBody(), body->main_1.get());
      EXPECT_EQ(obj->getComponent<arme>()->Ability[0].get(), p);
    }
    w.step(1); // the previous object is switched off at the frame's end
    EXPECT_EQ(w.engine.findAll<TestPower>().size(), 1u);
  }
  // The whip is not built: it equips nothing and fires nothing, logged once.
  hb::log::Capture logged;
  cc->equipPower(9);
  EXPECT_EQ(cc->SecondPowerValue, 9);
  EXPECT_EQ(cc->secAbility.get(), nullptr);
  EXPECT_EQ(cc->SecondWeapon.get(), nullptr);
  push();
  cc->stam = 0.5f;
  cc->AbilitiesNum[0] = 9;
  cc->onPress(0);
  cc->equipPower(9);
  cc->onPress(0);
  EXPECT_FLOAT_EQ(cc->stam, 0.5f); // nothing fired, nothing spent
  EXPECT_FALSE(cc->punch->enabled());
  EXPECT_TRUE(logged.contains("no_such_power"));
  const std::string& text = logged.text();
  const size_t first = text.find("not built yet");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("not built yet", first + 1), std::string::npos); // logged once
  // Its whip mount would sit 1.5 above the hand: the gun template stands in to check it.
  cc->weaponTypeAbility[7] = "test_power";
  cc->equipPower(9);
  ASSERT_NE(cc->SecondWeapon.get(), nullptr);
  EXPECT_EQ(cc->SecondWeapon->parent(), &hand);
  EXPECT_EQ(cc->SecondWeapon->localPosition(), hb::Vec3(0, 1.5f, 0));
}

TEST_F(Combat, OnlyTheFlyingKickIsAbortedWhenUnequipped) {
  boot();
  for (int p : {1, 3, 5, 1}) {
    SCOPED_TRACE(p);
    cc->equipPower(p);
    const int stuns = log.stuns;
    cc->UnEquipPower();
    EXPECT_EQ(log.stuns, stuns + (p == 1 ? 1 : 0));
    EXPECT_EQ(cc->secAbility.get(), cc->punch.get());
  }
}

// The press table: button x joystick x equipped power x running.
TEST_F(Combat, OnPressTable) {
  struct Case {
    const char* name;
    int button;
    bool pushed;
    int equipped; // power equipped before the press
    bool running; // its ability already runs
    int slot0;
    // Expected.
    int power;
    bool fires;
    float stamCost;
    int restarts; // StunInCombat calls
    bool meditates;
  };
  const Case cases[] = {
      {"slot power, pushed, sword equipped", 0, true, 2, false, 3, 3, true, 0.06f, 0, false},
      {"slot power, idle: only equips", 0, false, 2, false, 3, 3, false, 0, 0, false},
      {"main, pushed: the sword costs nothing", 2, true, 2, false, 3, 2, true, 0, 0, false},
      {"main while the sword runs: restart", 2, true, 2, true, 3, 2, true, 0, 1, false},
      {"slot while its power runs: restart", 0, true, 3, true, 3, 3, true, 0.06f, 1, false},
      {"main from a slot power, pushed", 2, true, 3, false, 3, 2, true, 0, 0, false},
      {"main, idle: meditation", 2, false, 2, false, 3, 2, false, 0, 0, true},
      {"slot, idle, power running: nothing", 0, false, 3, true, 3, 3, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig fresh; // a new world per case
    fresh.gi->arme1 = c.slot0;
    fresh.boot();
    combatControl& k = *fresh.cc;
    k.stam = 0.5f;
    if (c.equipped != 2) k.equipPower(c.equipped);
    if (c.running) {
      fresh.push();
      k.secAbility->setEnabled(true);
      fresh.w.step(1);
      ASSERT_TRUE(k.secAbility->enabled());
    }
    fresh.push(c.pushed ? Vec2{0.5f, 0.5f} : Vec2{});
    const PowerLog before = fresh.log;
    const float stam = k.stam;
    const int selected = k.SelectedIcon;
    k.onPress(c.button);
    EXPECT_EQ(k.SecondPowerValue, c.power);
    ASSERT_NE(k.secAbility.get(), nullptr);
    EXPECT_EQ(k.secAbility->enabled(), c.fires);
    EXPECT_NEAR(stam - k.stam, c.stamCost, 1e-6);
    EXPECT_EQ(fresh.log.stuns - before.stuns, c.restarts);
    EXPECT_EQ(k.medit->enabled(), c.meditates);
    EXPECT_EQ(k.SelectedIcon != selected, c.meditates); // meditation switches the slot
    EXPECT_EQ(k.Press, c.pushed || c.meditates);
    EXPECT_EQ(k.JoystickPress, c.pushed);
    EXPECT_EQ(k.noJoystickPress, c.meditates);
    if (c.meditates) {
      EXPECT_TRUE(k.displayIcon->object().activeSelf());
      EXPECT_EQ(k.displayIcon->Time, 100);
    }
  }
}

// The special moves on the real rig, fired from the same three buttons. The taunt and the
// release come with the poses, which the floor adds with its camera.
class Specials : public Combat {
protected:
  void SetUp() override {
    gi->arme1 = 1; // the flying kick in slot 0
    content::addPlayerPoses(w.engine, *body);
    for (auto& icon : cc->IconPowerButton)
      icon = &w.engine.createObject("SlotIcon").addComponent<hb::ui::Image>();
    boot();
    ASSERT_NE(cc->rageKick.get(), nullptr);
    ASSERT_NE(cc->dashKick.get(), nullptr);
    ASSERT_NE(cc->taunt.get(), nullptr);
    ASSERT_NE(cc->release.get(), nullptr);
    ASSERT_NE(cc->rage.get(), nullptr);
  }
  const combatControl::MoveCount& count(combatControl::Special s) const {
    return cc->moves[size_t(s)];
  }
  // Steps until the body stands after the last use of s ended (false after 200 steps).
  bool standsAgain(combatControl::Special s) {
    for (int i = 0; i < 200 && count(s).standsAfter < 0; ++i) w.step(1);
    return count(s).standsAfter >= 0;
  }
  void tap(int button) {
    cc->onPress(button);
    cc->onRelease(button);
  }
};

TEST_F(Specials, FullRageTurnsTheKickButtonIntoTheRageKickAndTheNextPressEndsIt) {
  using S = combatControl::Special;
  // Below a full meter the button fires the flying kick.
  cc->rage->Rage = 0.9f;
  push();
  tap(0);
  EXPECT_EQ(cc->SecondPowerValue, 1);
  EXPECT_TRUE(running()->enabled());
  EXPECT_FALSE(cc->rageKick->enabled());
  w.step(30);

  const hb::Color kickIcon = cc->IconPowerButton[0]->color;
  cc->rage->Rage = 1.05f;
  w.step(1);
  EXPECT_EQ(cc->IconPowerButton[0]->color, combatControl::kRageReadyColour)
      << "the kick's icon shows the rage kick is ready";
  const float stam = cc->stam;
  tap(0);
  EXPECT_TRUE(cc->rageKick->enabled());
  EXPECT_FLOAT_EQ(cc->rage->Rage, 0) << "the rage kick empties the meter";
  EXPECT_FLOAT_EQ(cc->rageBeforeKick, 1.05f);
  EXPECT_NEAR(cc->stam, stam - combatControl::kPressCost, 1e-6f);
  EXPECT_EQ(count(S::RageKick).uses, 1);
  w.step(120); // past its landing: held limp until a press
  EXPECT_EQ(cc->IconPowerButton[0]->color, kickIcon) << "spent: the plain kick again";

  EXPECT_TRUE(cc->rageKick->enabled());
  const int stuns = log.stuns, enables = log.enables;
  tap(2); // any button: it only ends the kick
  EXPECT_FALSE(cc->rageKick->enabled());
  EXPECT_EQ(cc->SecondPowerValue, 1) << "the press equipped nothing";
  EXPECT_EQ(log.enables, enables);
  EXPECT_EQ(log.stuns, stuns);
  w.step(1);
  EXPECT_EQ(count(S::RageKick).ends, 1);
  EXPECT_TRUE(standsAgain(S::RageKick));
}

TEST_F(Specials, TheMainButtonHeldAndLetGoDashesAndTheNextPressEndsTheLimpDash) {
  using S = combatControl::Special;
  push();
  // A short press is the sword only.
  cc->onPress(2);
  w.step(combatControl::kDashCharge - 2);
  cc->onRelease(2);
  EXPECT_FALSE(cc->dashKick->enabled());
  w.step(30);

  cc->onPress(2);
  w.step(combatControl::kDashCharge);
  EXPECT_TRUE(cc->displayIcon->object().activeSelf()) << "the bubble shows the dash is ready";
  cc->onRelease(2);
  EXPECT_TRUE(cc->dashKick->enabled());
  EXPECT_FALSE(running()->enabled()) << "the sword gives way";
  EXPECT_EQ(count(S::DashKick).uses, 1);
  w.step(150);
  EXPECT_TRUE(cc->dashKick->enabled()) << "the dash hangs limp until a press";
  tap(1);
  EXPECT_FALSE(cc->dashKick->enabled());
  w.step(1);
  EXPECT_EQ(count(S::DashKick).ends, 1);
  EXPECT_TRUE(standsAgain(S::DashKick));

  // Let go with the joystick at rest: no dash.
  cc->onPress(2);
  w.step(combatControl::kDashCharge + 5);
  push({0, 0});
  cc->onRelease(2);
  EXPECT_FALSE(cc->dashKick->enabled()) << "a dash needs an aim";
}

TEST_F(Specials, ASlotButtonAtRestTauntsAndFullRageAtRestReleasesInsteadOfMeditating) {
  using S = combatControl::Special;
  tap(0);
  EXPECT_TRUE(cc->taunt->enabled());
  EXPECT_FALSE(cc->medit->enabled());
  tap(0); // the next press ends it
  EXPECT_FALSE(cc->taunt->enabled());
  w.step(1);
  EXPECT_EQ(count(S::Taunt).ends, 1);
  tap(1);
  w.step(130); // three waves, then it ends on its own
  EXPECT_EQ(count(S::Taunt).uses, 2);
  EXPECT_EQ(count(S::Taunt).ends, 2);

  cc->rage->Rage = 1.05f;
  w.step(1);
  tap(2);
  EXPECT_TRUE(cc->release->enabled());
  EXPECT_FALSE(cc->medit->enabled());
  EXPECT_FLOAT_EQ(cc->rage->Rage, 0);
  w.step(100);
  EXPECT_FALSE(cc->release->enabled());
  EXPECT_EQ(count(S::Release).ends, 1);
  // With the meter spent the main button at rest meditates again.
  tap(2);
  EXPECT_TRUE(cc->medit->enabled());
}

// The meditation writes the camera's baseZoom, which the camera does not read: the zoom stays
// the player's.
TEST_F(Combat, MeditationLeavesTheZoomToThePlayer) {
  hb::SceneObject& camera = w.engine.createObject("Main Camera");
  auto& lens = camera.addComponent<hb::Camera>();
  auto& cam = camera.addComponent<Cam>();
  cam.cam = &lens;
  cc->medit->cam = &cam;
  boot();
  const float size = lens.orthographicSize;
  cc->onPress(2);
  w.step(20);
  ASSERT_TRUE(cc->medit->enabled());
  EXPECT_FLOAT_EQ(cam.baseZoom, 25);
  EXPECT_FLOAT_EQ(lens.orthographicSize, size);
  cc->onRelease(2);
  w.step(5);
  EXPECT_FLOAT_EQ(cam.baseZoom, 13);
  EXPECT_FLOAT_EQ(lens.orthographicSize, size);
}

TEST_F(Combat, MeditationNeedsTheMainButtonIdleOutOfCombatAndUnstunned) {
  boot();
  push({});
  body->Combat = true;
  cc->onPress(2);
  EXPECT_FALSE(cc->medit->enabled());
  body->Combat = false;
  body->Char->StunActivate(2);
  cc->onPress(2);
  EXPECT_FALSE(cc->medit->enabled());
  EXPECT_FALSE(cc->Press);
}

TEST_F(Combat, ReleaseAndFiringEndTheMeditation) {
  boot();
  push({});
  cc->onPress(2);
  w.step(2);
  EXPECT_TRUE(cc->medit->meditate);
  EXPECT_EQ(cc->PressTime, 2); // held steps are counted
  cc->onRelease(2);
  EXPECT_FALSE(cc->medit->meditate);
  EXPECT_FALSE(cc->Press);
  w.step(3); // two tail steps, then the end
  EXPECT_FALSE(cc->medit->enabled());

  cc->onPress(2);
  w.step(2);
  push();
  cc->onPress(2); // the sword fires: meditation lets go
  EXPECT_FALSE(cc->medit->meditate);
  EXPECT_EQ(cc->PressTime, 0);
}

TEST_F(Combat, EmptyStaminaHidesTheSlotButtonsAndForcesTheSword) {
  auto& b0 = w.engine.createObject("B0");
  auto& b1 = w.engine.createObject("B1");
  cc->PowerButton = {&b0, &b1};
  boot();
  EXPECT_TRUE(b0.activeSelf());
  EXPECT_TRUE(cc->StaminaBar->activeSelf());
  cc->stam = 0.05f;
  push();
  cc->onPress(0); // power 3 fires and takes stamina below 0
  EXPECT_NEAR(cc->stam, -0.01f, 1e-6);
  const int removes = log.removes;
  w.step(1);
  EXPECT_EQ(cc->stam, 0);
  EXPECT_FALSE(b0.activeSelf());
  EXPECT_FALSE(b1.activeSelf());
  EXPECT_FALSE(cc->StaminaBar->activeSelf());
  EXPECT_EQ(cc->SecondPowerValue, 2); // forced back mid-use
  EXPECT_EQ(log.removes, removes + 1);
  EXPECT_EQ(cc->megaPowerNum, 2);
  // The main button still works, and stamina brings the buttons back.
  cc->onPress(2);
  EXPECT_TRUE(cc->secAbility->enabled());
  cc->stam = 0.0011f;
  w.step(1);
  EXPECT_TRUE(b0.activeSelf());
  EXPECT_EQ(cc->SecondPowerValue, 2);
}

TEST_F(Combat, StaminaBarFollowsTheHeadAndFillsFromTheLeft) {
  boot();
  for (float s : {1.0f, 0.5f, 0.25f}) {
    cc->stam = s;
    w.step(1);
    const Vec2 head = body->tete->position();
    EXPECT_NEAR(cc->StaminaBar->position().y, head.y + 3.5f, 0.2f); // the head moved since
    EXPECT_EQ(cc->StamProgress->localScale(), hb::Vec3(s, 1, 0));
    EXPECT_EQ(cc->StamProgress->localPosition(), hb::Vec3(s - 1, 0, 0));
  }
  cc->stam = 3;
  w.step(1);
  EXPECT_EQ(cc->stam, 1);
}

TEST_F(Combat, SlotsSwitchOnlyToAPower) {
  boot();
  struct Case {
    int slot0, slot1, selected, availAb, after;
  };
  const Case cases[] = {
      {3, 5, 0, 2, 1}, {3, 5, 1, 2, 0}, {3, 0, 0, 1, 0}, {0, 5, 1, 1, 1}, {3, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slot0 << "," << c.slot1 << " sel " << c.selected);
    cc->AbilitiesNum = {c.slot0, c.slot1};
    cc->SelectedIcon = c.selected;
    cc->availAb = c.availAb;
    cc->SwitchAbility();
    EXPECT_EQ(cc->SelectedIcon, c.after);
  }
  // A selection written out of range by anything else falls back to slot 0.
  cc->AbilitiesNum = {3, 5};
  cc->SelectedIcon = 7;
  cc->addNewAbility(4);
  EXPECT_EQ(cc->SelectedIcon, 0);
  EXPECT_EQ(cc->AbilitiesNum[0], 4);
}

TEST_F(Combat, PickUpsFillTheSelectedSlotSwapDuplicatesAndAreSaved) {
  boot();
  cc->SelectedIcon = 1;
  cc->addNewAbility(3); // already in slot 0: swapped with the selected slot
  EXPECT_EQ(cc->AbilitiesNum[0], 5);
  EXPECT_EQ(cc->AbilitiesNum[1], 3);
  cc->addNewAbility(8); // new: into the selected slot
  EXPECT_EQ(cc->AbilitiesNum[0], 5);
  EXPECT_EQ(cc->AbilitiesNum[1], 8);
  EXPECT_EQ(gi->arme1, 5);
  EXPECT_EQ(gi->arme2, 8);
  hb::KeyValueStore disk(dir.path() / hb::KeyValueStore::kFileName);
  EXPECT_EQ(readStored(disk, StoredKey::abilitySlot1Setting), 5);
  EXPECT_EQ(readStored(disk, StoredKey::abilitySlot2Setting), 8);
  cc->addNewAbility(12); // not a power: refused
  EXPECT_EQ(cc->AbilitiesNum[1], 8);

  // 0.1 s later the slots are counted and an empty selection moves to a power.
  cc->AbilitiesNum = {0, 9};
  cc->SelectedIcon = 0;
  cc->addNewAbility(9); // swap of slot 1 with the (empty) selected slot 0
  EXPECT_EQ(cc->AbilitiesNum[0], 9);
  EXPECT_EQ(cc->AbilitiesNum[1], 0);
  w.step(6);
  EXPECT_EQ(cc->availAb, 1);
  EXPECT_EQ(cc->SelectedIcon, 0);
  EXPECT_EQ(cc->displayIcon->SpIcons[0]->color, combatControl::kSelectedColour);
  EXPECT_EQ(cc->displayIcon->SpIcons[1]->color, combatControl::kOtherColour);
  cc->AbilitiesNum = {0, 4};
  cc->SelectNextAbility();
  EXPECT_EQ(cc->SelectedIcon, 1);
}

// The jump assist: from a grounded step, joystick up, out of combat, arms free.
TEST_F(Combat, JumpAssistTable) {
  boot();
  w.step(60); // settle on the ground
  struct Case {
    bool grounded; // Control of the previous step
    float up;
    bool combat;
    float stunBras;
    bool assisted;
  };
  const Case cases[] = {
      {true, 0.5f, false, 0, true}, {true, 0.3f, false, 0, false}, {false, 0.5f, false, 0, false},
      {true, 0.8f, true, 0, false}, {true, 0.8f, false, 1, true},  {true, 0.8f, false, 1.5f, false},
  };
  float vy = 0;
  w.probe([&] { vy = body->rb2->velocity().y; });
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.grounded << " " << c.up << " " << c.combat);
    body->direction = {0, c.up};
    cc->Control = c.grounded;
    body->Combat = c.combat;
    body->stunBras = c.stunBras;
    body->rb2->setVelocity({0, 0});
    w.step(1);
    EXPECT_EQ(std::fabs(vy - c.up * 30) < 1e-3f, c.assisted) << vy;
    body->direction = {};
    w.step(30);
  }
}

TEST_F(Combat, InstantDeathConvertsTheNearestLivingEnemyOnce) {
  auto& button = w.engine.createObject("Continue");
  button.setActive(false);
  cc->ContinueButton = &button;
  PlayerDirection& corpse = w.fighter("enemy", {2, 0});
  PlayerDirection& nearEnemy = w.fighter("enemy", {4, 0});
  PlayerDirection& farEnemy = w.fighter("enemy", {-7, 0});
  PlayerDirection& ally = w.fighter("ally", {1, 0});
  boot();
  corpse.Char->ApplyDamage(1000);
  const int ads = gi->numAd;
  body->Char->ApplyDamage(1000);
  ASSERT_TRUE(body->Char->InstantDeath);
  w.step(1);
  EXPECT_TRUE(button.activeSelf());
  EXPECT_EQ(gi->numAd, ads + 1);
  EXPECT_TRUE(nearEnemy.Char->Ally);
  EXPECT_FALSE(farEnemy.Char->Ally);
  EXPECT_FALSE(corpse.Char->Ally);
  EXPECT_TRUE(ally.Char->Ally);
  w.step(5);
  EXPECT_EQ(gi->numAd, ads + 1);
  EXPECT_FALSE(farEnemy.Char->Ally);
}

TEST_F(Combat, TheFourthFloorStartShowsAnAdvertAndResetsTheCounter) {
  w.engine.instantiate("AdManager", {0, 0});
  gi->numAd = 3;
  w.step(1);
  EXPECT_EQ(gi->numAd, 0);
}

TEST_F(Combat, BubbleShowsForItsStepsAndOnlyFramesOfHeldPowers) {
  boot();
  PowerDisplay& d = *cc->displayIcon;
  cc->AbilitiesNum = {0, 8};
  d.SetIcons();
  EXPECT_FALSE(d.SpIcons[0]->object().activeSelf());
  EXPECT_TRUE(d.SpIcons[1]->object().activeSelf());
  EXPECT_EQ(d.SpImage[1]->sprite, d.PowerUps[8]->sprite);
  EXPECT_EQ(d.SpImage[1]->color, d.PowerUps[8]->color);
  cc->AbilitiesNum = {11, 8}; // not a power: no frame, no crash
  d.SetIcons();
  EXPECT_FALSE(d.SpIcons[0]->object().activeSelf());

  cc->ActiveDisplay(150);
  for (int i = 1; i < 150; ++i) w.step(1);
  EXPECT_TRUE(d.object().activeSelf());
  const Vec2 head = body->tete->position();
  EXPECT_NEAR(d.object().position().y, head.y + d.Height, 0.2f);
  w.step(1);
  EXPECT_FALSE(d.object().activeSelf());
}

TEST_F(Combat, SlowMotionEasesBackToOneAndScalesTheStep) {
  boot();
  w.engine.setTimeScale(0.5f);
  hb::Time& t = w.engine.time();
  float expected = 0.5f;
  for (int i = 1; i <= 11; ++i) {
    w.step(1);
    expected *= 1.07f;
    EXPECT_NEAR(t.timeScale, expected, 1e-5) << i;
    EXPECT_FLOAT_EQ(t.fixedDeltaTime, t.timeScale / 50);
  }
  EXPECT_LT(0.5f * std::pow(1.07f, 10.0f), 1);
  EXPECT_GT(t.timeScale, 1.05f);
  w.step(1);
  EXPECT_EQ(t.timeScale, 1);
  EXPECT_FLOAT_EQ(t.fixedDeltaTime, 0.02f);

  // Paused: no step runs, so the scale stays 0 and the step length is kept.
  w.engine.setTimeScale(0);
  const long long steps = t.stepCount;
  for (int i = 0; i < 10; ++i) w.engine.frame(0.02f);
  EXPECT_EQ(t.stepCount, steps);
  EXPECT_EQ(t.timeScale, 0);
  EXPECT_FLOAT_EQ(t.fixedDeltaTime, 0.02f);
}

// The overlay's buttons reach the controller: the keyboard's button fingers press them.
TEST_F(Combat, OverlayButtonsPressAndReleaseThroughTheController) {
  auto& input = w.engine.service<hb::InputService>();
  input.setScreenSize(1280, 720);
  hb::SceneObject& camera = w.engine.createObject("camera");
  camera.setPosition(hb::Vec3{0, 0, -10});
  camera.addComponent<hb::Camera>();
  hb::SceneObject* overlay = content::addPlayerControls(w.engine, &camera, body);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(cc->cam.get(), camera.getComponent<hb::Camera>());
  ASSERT_NE(cc->ContinueButton.get(), nullptr);
  EXPECT_FALSE(cc->ContinueButton->activeSelf());
  EXPECT_EQ(cc->PowerButton[0].get(), overlay->findDescendant("Button0"));
  EXPECT_EQ(cc->PowerButton[1].get(), overlay->findDescendant("Button1"));
  boot();
  w.step(1); // the overlay points the keyboard fingers at its controls
  // Slot icons: the slots' powers, from the bubble.
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(cc->IconPowerButton[size_t(i)].get(), nullptr);
    EXPECT_TRUE(cc->IconPowerButton[size_t(i)]->enabled());
    EXPECT_EQ(cc->IconPowerButton[size_t(i)]->texture,
              content::powerIcon(cc->AbilitiesNum[size_t(i)]));
  }

  // Button 2 with the joystick idle: meditation while held.
  input.keyDown(hb::Key::Button2);
  w.step(1);
  EXPECT_TRUE(cc->Press);
  EXPECT_TRUE(cc->noJoystickPress);
  EXPECT_TRUE(cc->medit->enabled());
  input.keyUp(hb::Key::Button2);
  w.step(1);
  EXPECT_FALSE(cc->Press);
  EXPECT_FALSE(cc->medit->meditate);

  // Button 0 equips slot 0's power.
  input.keyDown(hb::Key::Button0);
  w.step(1);
  EXPECT_EQ(cc->SecondPowerValue, 3);
  input.keyUp(hb::Key::Button0);
  w.step(1);

  // The continue button restarts the floor half a second after its click.
  cc->ContinueButton->setActive(true);
  cc->ContinueButton->getComponent<hb::ui::Button>()->click();
  EXPECT_TRUE(cc->isInvoking("RestartLevel"));
}

// The whole road in the sandbox: an instant death shows the continue button, its click
// reloads the floor half a second later with a fresh controller.
TEST(CombatSandbox, ContinueAfterAnInstantDeathReloadsTheFloor) {
  content::registerAll();
  TempDir dir;
  hb::Engine e;
  e.service<hb::Platform>().setDataFolder(dir.path());
  ASSERT_TRUE(e.loadSceneNow("sandbox"));
  e.runSteps(5);
  combatControl* cc = e.findFirst<combatControl>();
  ASSERT_NE(cc, nullptr);
  ASSERT_NE(cc->ContinueButton.get(), nullptr);
  // The sandbox holds the game state: a first run takes the stored default slots, and with
  // no stamina carried the slot buttons wait for the sword to earn some.
  GameInstance* gi = GameInstance::get();
  ASSERT_NE(gi, nullptr);
  EXPECT_EQ(cc->AbilitiesNum[0], 1);
  EXPECT_EQ(cc->AbilitiesNum[1], 5);
  EXPECT_EQ(cc->SecondPowerValue, 2);
  EXPECT_EQ(cc->stam, 0);
  ASSERT_NE(cc->PowerButton[0].get(), nullptr);
  EXPECT_FALSE(cc->PowerButton[0]->activeSelf());
  cc->stam = 0.2f;
  e.runSteps(1);
  EXPECT_TRUE(cc->PowerButton[0]->activeSelf());
  EXPECT_TRUE(cc->PowerButton[1]->activeSelf());
  EXPECT_EQ(gi->numAd, 1);
  cc->life()->ApplyDamage(10000);
  e.runSteps(1);
  ASSERT_TRUE(cc->ContinueButton->activeSelf());
  ASSERT_NE(cc->DeathLine.get(), nullptr);
  EXPECT_NE(cc->DeathLine->text.find("Knocked out on floor "), std::string::npos)
      << cc->DeathLine->text;
  const hb::Ref<combatControl> first = cc;
  cc->ContinueButton->getComponent<hb::ui::Button>()->click();
  e.runSteps(20);
  EXPECT_TRUE(first); // not yet: 0.5 s
  e.runSteps(10);
  EXPECT_FALSE(first);
  combatControl* next = e.findFirst<combatControl>();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->ContinueButton->activeSelf());
  EXPECT_FALSE(next->life()->InstantDeath);
  EXPECT_EQ(e.time().timeScale, 1);
  // The game state outlives the reload (the floor's own copy gives way): the death and the
  // new floor start each counted an advert.
  EXPECT_EQ(GameInstance::get(), gi);
  EXPECT_EQ(e.findAll<GameInstance>().size(), 1u);
  EXPECT_EQ(gi->numAd, 3);
}

} // namespace
