// The weapon pick-up of the kicks and the drop: a weapon touched by a kick hangs from the right
// foot as a trigger and becomes the held weapon; a later kick that hits a character picks
// nothing else up; lauchArme lets it fall as a loose object; LaunchObject throws what the
// holding aid holds. Also the loose weapon of the sandbox.
#include <algorithm>
#include <cmath>

#include "game/core/body/grab_ab.h"
#include "tests/game/core/kicks/kicks_fixture.h"

namespace {

using hb::Vec2;
using kickstest::expectNear;
using kickstest::KickWorld;

class PickUp : public KickWorld {
protected:
  // Runs a kick and puts `thing` onto the right foot at step 10 of it.
  void kickInto(BodyStrike& s, hb::RigidBody& thing) {
    begin(s, {1, 0}, [&](int k) {
      if (k == 10) put(thing, owner->Pied1->position());
    });
    EXPECT_EQ(runToEnd(s), 11);
  }
  static hb::HingeJoint& hinge(hb::RigidBody& b) {
    return *b.object().getComponent<hb::HingeJoint>();
  }
  static hb::BoxCollider& box(hb::RigidBody& b) {
    return *b.object().getComponent<hb::BoxCollider>();
  }
};

TEST_F(PickUp, EitherKickHangsAWeaponFromTheRightFoot) {
  for (bool legsTogether : {true, false}) {
    SCOPED_TRACE(legsTogether ? "hit_pied" : "hit_pied1");
    BodyStrike& s = legsTogether ? static_cast<BodyStrike&>(*kick) : *flying;
    hb::RigidBody& weapon = looseWeapon();
    w.step(20); // lying on the floor, solid, its hinge off
    EXPECT_FALSE(box(weapon).isTrigger());
    EXPECT_FALSE(hinge(weapon).inWorld());

    kickInto(s, weapon);
    EXPECT_FALSE(s.hitArme) << "picked up once, not at every later end";
    EXPECT_TRUE(box(weapon).isTrigger());
    EXPECT_EQ(hinge(weapon).connectedBody(), owner->Pied1.get());
    EXPECT_TRUE(hinge(weapon).useLimits());
    EXPECT_TRUE(hinge(weapon).inWorld());
    EXPECT_TRUE(weapon.object().activeSelf());
    EXPECT_EQ(owner->arme.get(), &weapon);
    EXPECT_TRUE(owner->GrabArme);
    EXPECT_TRUE(owner->controlArme);
    EXPECT_FALSE(owner->controlBras);
    EXPECT_FALSE(victim->Char->stun);

    // It goes where the foot goes: walked 2 units and more away, it is still at the foot.
    const Vec2 start = owner->Pied1->position();
    owner->direction = {1, 0};
    w.step(60);
    EXPECT_GT((owner->Pied1->position() - start).magnitude(), 2.0f);
    EXPECT_LT((weapon.position() - owner->Pied1->position()).magnitude(), 0.8f);

    kick->lauchArme();
    w.engine.destroy(&weapon.object());
    resetCase();
  }
}

TEST_F(PickUp, AKickThatLaterHitsACharacterPicksUpNothingElse) {
  hb::RigidBody& weapon = looseWeapon();
  kickInto(*kick, weapon);
  ASSERT_EQ(owner->arme.get(), &weapon);
  resetCase();

  hb::RigidBody* knocked = nullptr;
  begin(*kick, {1, 0}, [&](int k) {
    if (k == 10) victimTorsoAt(owner->Pied1->position());
    if (!kick->enabled() && !knocked) knocked = kick->knockBody.get();
  });
  EXPECT_EQ(runToEnd(*kick), 11);
  EXPECT_TRUE(victim->Char->stun);
  ASSERT_NE(knocked, nullptr);
  EXPECT_FALSE(box(*knocked).isTrigger()) << "the victim's limb stays a solid limb";
  EXPECT_NE(knocked->object().layer(), LooseObjectLayer);
  if (auto* j = knocked->object().getComponent<hb::HingeJoint>()) {
    EXPECT_TRUE(j->inWorld()) << "the victim's joint is left alone";
  }
  EXPECT_EQ(owner->arme.get(), &weapon) << "the held weapon is still the one picked up";

  // The drop acts on the held weapon, not on the limb touched last.
  kick->lauchArme();
  EXPECT_FALSE(box(weapon).isTrigger());
  EXPECT_EQ(weapon.object().layer(), LooseObjectLayer);
  if (auto* j = knocked->object().getComponent<hb::HingeJoint>()) {
    EXPECT_TRUE(j->inWorld());
  }
}

TEST_F(PickUp, LauchArmeDropsTheWeaponToTheFloor) {
  hb::RigidBody& weapon = looseWeapon();
  kickInto(*flying, weapon);
  w.step(10);
  flying->lauchArme();
  EXPECT_FALSE(box(weapon).isTrigger());
  EXPECT_EQ(weapon.object().layer(), LooseObjectLayer);
  EXPECT_FALSE(hinge(weapon).enabled());
  EXPECT_EQ(hinge(weapon).connectedBody(), nullptr);
  EXPECT_FALSE(hinge(weapon).useLimits());
  EXPECT_FALSE(owner->GrabArme);
  EXPECT_FALSE(owner->controlArme);
  EXPECT_TRUE(owner->controlBras);
  EXPECT_FALSE(flying->hitArme);
  EXPECT_EQ(owner->arme.get(), nullptr) << "nothing is held any more";

  // It falls and rests on the floor, free of the foot that walks away.
  owner->direction = {1, 0};
  w.step(150);
  EXPECT_LT(weapon.position().y, 0.3f);
  EXPECT_LT(weapon.velocity().magnitude(), 0.5f);
  EXPECT_GT((weapon.position() - owner->Pied1->position()).magnitude(), 1.0f);
}

TEST_F(PickUp, LaunchObjectThrowsTheHeldObjectAlongTheAimAndLoosensItLater) {
  hb::RigidBody& thing = looseWeapon({-10, 0});
  auto& grab = owner->main_1->object().addComponent<grab_ab>();
  grab.main = owner->main_1;
  grab.grabObject = &thing;
  headButt->grabScript = &grab;
  owner->direction = {0.6f, 0.8f};
  thing.object().setLayer(PlayerSideHitboxLayer); // as a held object may be
  w.step(2);

  headButt->LaunchObject();
  EXPECT_FALSE(grab.enabled());
  expectNear(thing.velocity(), {30, 40});
  EXPECT_EQ(headButt->AEnlever.get(), &thing);
  w.step(95); // 1.9 s
  EXPECT_EQ(thing.object().layer(), PlayerSideHitboxLayer);
  w.step(10);
  EXPECT_EQ(thing.object().layer(), LooseObjectLayer) << "2 s after the throw";
}

TEST(LooseWeaponSandbox, TheSandboxHasALooseWeaponOnItsFloor) {
  hbtest::FighterWorld w;
  ASSERT_TRUE(w.engine.loadSceneNow("sandbox"));
  w.step(25);
  std::vector<hb::SceneObject*> loose;
  for (hb::SceneObject* o : w.engine.findAllByTag(WeaponTag))
    if (o->templateName() == "loose_weapon") loose.push_back(o);
  ASSERT_EQ(loose.size(), 1u);
  hb::SceneObject& o = *loose[0];
  ASSERT_NE(o.getComponent<arme>(), nullptr);
  EXPECT_NEAR(o.position().y, content::LooseWeaponSize.x / 2, 0.05f) << "lying flat";
  EXPECT_NEAR(o.position().x, content::SandboxLooseWeaponAt.x, 0.2f);
  weaponList* list = w.engine.findFirst<weaponList>();
  ASSERT_NE(list, nullptr);
  EXPECT_NE(std::find(list->Weapons.begin(), list->Weapons.end(), &o), list->Weapons.end())
      << "registered among the scene's weapons";
  // Every fighter of the sandbox carries the built-in strikes, idle.
  hb::SceneObject* enemy = w.engine.findByName("Enemy");
  ASSERT_NE(enemy, nullptr);
  for (BodyStrike* s : {static_cast<BodyStrike*>(enemy->getComponent<Head_hit>()),
                        static_cast<BodyStrike*>(enemy->getComponent<hit_pied>()),
                        static_cast<BodyStrike*>(enemy->getComponent<hit_pied1>())})
    ASSERT_NE(s, nullptr);
}

} // namespace
