// Hit boxes and weapons on real contacts: which report each kind makes by its layer, the
// other object's tag and its ground flag, and the weapon relay's guard over time.
#include <gtest/gtest.h>

#include "tests/game/core/attack/attack_fixture.h"

namespace {

using attacktest::AttackWorld;
using attacktest::Listener;
using attacktest::put;
using hb::Vec2;

// Puts an enemy at x 4, a player at x -4 and a weightless crate in one scene, with the floor
// around x 0 left free for ground touches. The tests build a hit box or weapon high above, step
// once, teleport it onto a target and step again; the contacts of that step reach a Listener or a
// grab ability, whose records are then checked. Weapons builds on the same scene and adds a blade
// whose touches are spaced in counted steps, because its guard depends on time.
class HitBoxes : public AttackWorld {
protected:
  HitBoxes() {
    enemy = &enemyAt({4, 0});
    player = &w.fighter("player", {-4, 0});
    // First body to be parked, so it waits at (0, 60). Each later probe body or park() call goes 5
    // higher, which keeps waiting boxes from touching each other.
    crate = &probeBody("crate", 0, {0.5f, 0.5f});
    crate->setTag(std::string(ObjectTag));
    crate->getComponent<hb::RigidBody>()->setGravityScale(0);
    w.step(5);
  }
  // Each listener has an object of its own, so a test can destroy it without touching a fighter.
  // The flag matters to weapons, which skip a disabled ability; hit boxes report to it all the
  // same.
  Listener& listener(bool enabled = true) {
    auto& l = w.engine.createObject("listener").addComponent<Listener>();
    l.setEnabled(enabled);
    return l;
  }
  PlayerDirection* enemy = nullptr;
  PlayerDirection* player = nullptr;
  hb::SceneObject* crate = nullptr;
};

TEST_F(HitBoxes, DefaultHitBoxReportsByLayerTagAndGroundFlag) {
  enum Target { EnemyTorso, PlayerTorso, Crate, Floor };
  struct Case {
    int layer;
    Target target;
    bool hitSol;
    // An empty string means that no report of any kind may arrive.
    const char* expect; // report kinds
  };
  const Case cases[] = {
      {PlayerSideHitboxLayer, EnemyTorso, false, "e"},
      {EnemySideHitboxLayer, PlayerTorso, false, "e"},
      {PlayerSideHitboxLayer, Crate, false, "o"},
      {EnemySideHitboxLayer, Crate, true, "o"},
      {PlayerSideHitboxLayer, Floor, true, "s"},
      {PlayerSideHitboxLayer, Floor, false, ""},
      {EnemySideHitboxLayer, Floor, true, "s"},
      // Off the hit layers nothing is reported, whatever is touched.
      {PlayerSideLayer, EnemyTorso, true, ""},
      {EnemySideLayer, PlayerTorso, true, ""},
      {0, EnemyTorso, true, ""},
      {0, Crate, true, ""},
      {LooseObjectLayer, Floor, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "layer " << c.layer << " target " << int(c.target) << " hitSol " << c.hitSol);
    Listener& l = listener(false); // reports reach a disabled ability too
    hb::SceneObject& box = probeBody("hitbox", c.layer, {0.25f, 0.25f});
    auto& relay = box.addComponent<HitBoxDefault>();
    relay.Ability = &l;
    relay.hitSol = c.hitSol;
    // The box spends one step parked with its relay already set up, so its first contact comes
    // from the teleport below.
    w.step(1);
    Vec2 at;
    switch (c.target) {
    case EnemyTorso:
      at = enemy->rb->position() + Vec2{0, 0.2f};
      break;
    case PlayerTorso:
      at = player->rb->position() + Vec2{0, 0.2f};
      break;
    case Crate:
      at = crate->position2();
      break;
    case Floor:
      // The floor surface is at y 0. A 0.25 box centred at 0.05 reaches below it and so overlaps
      // the ground.
      at = {0, 0.05f};
      break;
    }
    put(box, at);
    w.step(1);
    // Only the first report is compared, since one box may touch several colliders. An expected
    // empty string still demands silence: with any report, substr gives one letter and the check
    // fails.
    EXPECT_EQ(l.kinds().substr(0, 1), std::string(c.expect));
    if (!l.reports.empty() && l.reports[0].kind == 'e') {
      const PlayerDirection* who = c.target == EnemyTorso ? enemy : player;
      EXPECT_EQ(l.reports[0].life, who->Char.get());
      // The reported body is that of a limb, and limbs are direct children of the fighter's root
      // object.
      EXPECT_EQ(l.reports[0].body->object().parent(), &who->object());
    }
    if (!l.reports.empty() && l.reports[0].kind == 'o') {
      EXPECT_EQ(l.reports[0].body, crate->getComponent<hb::RigidBody>());
    }
    if (!l.reports.empty() && l.reports[0].kind == 's') {
      EXPECT_EQ(l.reports[0].body, nullptr) << "static ground has no body";
      EXPECT_NEAR(l.reports[0].pos.y, 0, 0.2f) << "the contact point";
    }
    // The relay points at the listener, so both go together before the next case makes a new pair.
    w.engine.destroy(&box);
    w.engine.destroy(&l.object());
    // The crate may have been pushed by the box. Moving it away ends its contacts and put() zeroes
    // its speed; it then rests at (-1, 4), clear of the floor spot at x 0.
    put(*crate, {0, 30});
    w.step(2);
    put(*crate, {-1, 4});
    w.step(1);
  }
}

TEST_F(HitBoxes, APartWithNoLifeIsReportedWithNoCharacter) {
  hb::SceneObject& loose = probeBody("loose part", EnemySideLayer);
  // The tag alone makes this a character contact, so an ability must expect a null life together
  // with a valid body.
  loose.setTag(std::string(BodyPartTag));
  Listener& l = listener();
  hb::SceneObject& box = probeBody("hitbox", PlayerSideHitboxLayer);
  box.addComponent<HitBoxDefault>().Ability = &l;
  w.step(1);
  put(loose, {0, 8});
  put(box, {0, 8.1f});
  w.step(1);
  ASSERT_EQ(l.kinds(), "e");
  EXPECT_EQ(l.reports[0].life, nullptr);
  EXPECT_EQ(l.reports[0].body, loose.getComponent<hb::RigidBody>());
}

TEST_F(HitBoxes, GrabHitBoxRecordsTheHitAndGrabsWithItsHand) {
  // Param 0 fills the first hand's flag and grab, 1 the second's, and 2 neither, though the hit
  // itself is recorded in all three cases.
  for (int param : {0, 1, 2}) {
    SCOPED_TRACE(param);
    auto& g = w.engine.createObject("grab").addComponent<GrabAbility>();
    g.setEnabled(false);
    g.DataPunch = record(1, 2, 9, 2);
    hb::SceneObject& box = probeBody("hand box", PlayerSideHitboxLayer);
    auto& relay = box.addComponent<HitBoxGrab>();
    relay.brasAlon = &g;
    relay.param = param;
    w.step(1);
    put(box, enemy->tete->position() + Vec2{0, 0.1f});
    w.step(1);
    // One short of the record's AttackTime of 9: the hit moves the count on instead of leaving it
    // where it was.
    EXPECT_EQ(g.time, 8);
    EXPECT_TRUE(g.hitthings);
    EXPECT_FALSE(g.hittobj);
    EXPECT_EQ(g.objectInfo.get(), enemy->Char.get());
    ASSERT_TRUE(g.knockBody);
    EXPECT_EQ(g.knockBody->object().parent(), &enemy->object());
    EXPECT_EQ(g.grab_Main1, param == 0);
    EXPECT_EQ(g.grab_Main2, param == 1);
    EXPECT_EQ(g.Grab1.get(), param == 0 ? g.knockBody.get() : nullptr);
    EXPECT_EQ(g.Grab2.get(), param == 1 ? g.knockBody.get() : nullptr);
    // A new ability and box for each param, so that a hand flag set in one round can't show up in
    // the next.
    w.engine.destroy(&box);
    w.engine.destroy(&g.object());
    w.step(1);
  }
}

TEST_F(HitBoxes, ProbePinsTheFirstPlayerSideBodyOnly) {
  hb::SceneObject& probe = w.engine.createObject("probe");
  probe.setPosition(Vec2{0, 20});
  auto& trigger = probe.addComponent<hb::BoxCollider>(Vec2{0.6f, 0.6f});
  trigger.setTrigger(true);
  auto& pin = probe.addComponent<Hit_Test>();
  hb::SceneObject& enemyPart = probeBody("enemy part", EnemySideLayer);
  hb::SceneObject& first = probeBody("first", PlayerSideLayer);
  hb::SceneObject& second = probeBody("second", PlayerSideLayer);
  w.step(1);
  // This body stays inside the trigger for the rest of the test, so the later pin is made while an
  // ignored body is also present.
  put(enemyPart, {0, 20});
  w.step(1);
  EXPECT_FALSE(pin.contact) << "enemy-side bodies are ignored";
  put(first, {0.1f, 20});
  w.step(1);
  ASSERT_TRUE(pin.contact);
  EXPECT_EQ(pin.contactBody.get(), first.getComponent<hb::RigidBody>());
  // Placed on the other side of the probe while the first is held: a later body must not replace
  // the pinned one.
  put(second, {-0.1f, 20});
  w.step(1);
  EXPECT_EQ(pin.contactBody.get(), first.getComponent<hb::RigidBody>());
  // The probe moves; the held body follows it.
  probe.setPosition(Vec2{5, 25});
  // The first body was put 0.1 off the probe's centre. Keeping that offset would leave it at x
  // 5.1, outside the 0.05 tolerance, so it must be drawn to the centre itself.
  w.step(10);
  EXPECT_NEAR(first.position2().x, 5, 0.05f);
  EXPECT_NEAR(first.position2().y, 25, 0.05f);
}

// Adds a second enemy and a trigger blade whose weapon reports to two listeners, one disabled and
// one enabled. The base constructor has already placed the fighters and the crate when this one
// runs.
class Weapons : public HitBoxes {
protected:
  Weapons() {
    second = &enemyAt({9, 0});
    blade = &probeBody("blade", PlayerSideHitboxLayer, {0.2f, 0.2f}, true);
    blade->setTag(std::string(WeaponTag));
    weapon = &blade->addComponent<arme>();
    weapon->rb = blade->getComponent<hb::RigidBody>();
    idle = &listener(false);
    active = &listener(true);
    weapon->Ability = {idle, active};
    w.step(3);
  }
  // One touch: onto the target this step, parked again the next.
  void touch(hb::SceneObject* target, Vec2 offset = {}) {
    // With a null target the blade stays where it is, but the two steps still pass.
    if (target) put(*blade, target->position2() + offset);
    w.step(1);
    // Leaving the target ends the contact, so the next touch counts as a new one. Every touch
    // takes exactly two steps, and the guard test counts on that.
    put(*blade, park());
    w.step(1);
  }
  PlayerDirection* second = nullptr;
  hb::SceneObject* blade = nullptr;
  arme* weapon = nullptr;
  Listener* idle = nullptr;
  Listener* active = nullptr;
};

TEST_F(Weapons, GuardReportsACharacterOnceUntilTheEarliestReportIsOldEnough) {
  hb::SceneObject& a = enemy->rb->object();
  hb::SceneObject& aHead = enemy->tete->object();
  hb::SceneObject& b = second->rb->object();
  touch(&a);     // steps 1-2: A reported, its guard clears at 0.4 s
  touch(&aHead); // another limb of A: guarded
  touch(&b);     // B
  // Step 7. The guard holds only the latest character, and B took A's place in step 5.
  touch(&a);     // A again after B: reported
  EXPECT_EQ(active->kinds(), "eee");
  ASSERT_EQ(active->reports.size(), 3u);
  EXPECT_EQ(active->reports[0].life, enemy->Char.get());
  EXPECT_EQ(active->reports[1].life, second->Char.get());
  EXPECT_EQ(active->reports[2].life, enemy->Char.get());
  EXPECT_TRUE(idle->reports.empty()) << "a disabled ability hears nothing from a weapon";
  // Step 9, only two steps after A's second report.
  touch(&aHead); // still guarded
  EXPECT_EQ(active->reports.size(), 3u);
  // 0.4 s after the first report its RecupSound clears the guard, though the last report of A
  // was later: A is reported again.
  // Its call falls due in step 21, after that step's contacts: touch in step 22.
  w.step(11);
  // The touches used steps 1 to 10 and the wait 11 to 21, so this is step 22. Counted from A's
  // second report in step 7, the guard would have held until step 27.
  touch(&a);
  EXPECT_EQ(active->reports.size(), 4u);
  EXPECT_EQ(active->reports.back().life, enemy->Char.get());
}

TEST_F(Weapons, ClashesAreReportedEveryTimeWithTheOtherWeaponsOwner) {
  hb::SceneObject& loose = probeBody("loose blade", EnemySideHitboxLayer, {0.2f, 0.2f}, true);
  loose.setTag(std::string(WeaponTag));
  // A weapon held by the enemy: its own body under the character, clear of the limbs.
  hb::SceneObject& held = w.engine.createObject("held blade", &enemy->object());
  held.setTag(std::string(WeaponTag));
  held.setLayer(EnemySideHitboxLayer);
  // Three units above the head, so the blade meets this weapon and no limb, whose report would
  // also be an 'e'.
  held.setPosition(enemy->tete->position() + Vec2{0, 3});
  auto& heldBody = held.addComponent<hb::RigidBody>();
  heldBody.setGravityScale(0);
  held.addComponent<hb::BoxCollider>(Vec2{0.1f, 0.3f}).setTrigger(true);
  w.step(1);
  put(loose, {-10, 12});
  w.step(1);
  touch(&loose);
  // Starts two steps after the first clash, well inside the 0.4 s that would silence a repeated
  // character.
  touch(&loose);
  ASSERT_EQ(active->kinds(), "ee");
  EXPECT_EQ(active->reports[0].life, nullptr) << "a loose weapon has no owner";
  EXPECT_EQ(active->reports[0].body, loose.getComponent<hb::RigidBody>());
  touch(&held);
  ASSERT_EQ(active->kinds(), "eee");
  EXPECT_EQ(active->reports[2].life, enemy->Char.get()) << "the holder of the other weapon";
  EXPECT_EQ(active->reports[2].body, &heldBody);
}

TEST_F(Weapons, OffTheHitLayersOnlyObjectsAndGroundAreReported) {
  weapon->solContact = true;
  for (int layer : {LooseObjectLayer, PlayerSideLayer, EnemySideLayer}) {
    SCOPED_TRACE(layer);
    active->reports.clear();
    // Clears the guard by hand, so that silence on the enemy comes from the layer and not from a
    // report in an earlier round.
    weapon->RecupSound();
    blade->setLayer(layer);
    touch(&enemy->rb->object());
    touch(crate);
    // The whole string is compared: nothing from the enemy, one report from the crate.
    EXPECT_EQ(active->kinds(), "o");
  }
  // Ground needs the flag; its report carries the weapon's own body and position.
  blade->setLayer(PlayerSideHitboxLayer);
  active->reports.clear();
  put(*blade, {-1, 0.05f});
  w.step(1);
  ASSERT_EQ(active->kinds().substr(0, 1), "s");
  // Unlike a hit box, which passes a null body for static ground, the weapon passes its own.
  EXPECT_EQ(active->reports[0].body, weapon->rb.get());
  EXPECT_NEAR(active->reports[0].pos.x, -1, 0.1f);
  weapon->solContact = false;
  // The blade has to leave the floor first, so that the second placement is a new contact and only
  // the flag differs.
  put(*blade, park());
  w.step(1);
  active->reports.clear();
  put(*blade, {-1, 0.05f});
  w.step(1);
  EXPECT_EQ(active->kinds(), "");
}

TEST_F(Weapons, RegisterListsTheSceneWeaponsAtStart) {
  auto& list = w.engine.createObject("list").addComponent<weaponList>();
  w.step(1);
  bool listed = false;
  // Checks that each entry carries the tag and that the blade is among them; the number of entries
  // is left open.
  for (auto& o : list.Weapons) {
    EXPECT_TRUE(o->compareTag(WeaponTag));
    listed = listed || o.get() == blade;
  }
  EXPECT_TRUE(listed);
}

} // namespace
