#pragma once
// exempleAbiltiy: the bare ability every other one starts from. It runs the common step script
// and nothing else: no pose, no joint limit, no sound, no camera shake. Its hit box, switched
// on at HitboxTime, is what strikes; the box keeps its authored layer (the owner's side hit
// layer). A contact jumps to resolution on the next step; touched objects and ground are
// ignored.
#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

class exempleAbiltiy : public AbilityBase {
public:
  hb::Ref<hb::SceneObject> hitbox;

  exempleAbiltiy();

  hb::SceneObject* hitBoxObject() const override { return hitbox.get(); }
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;
  // Carried for copies that add their own sounds; plays nothing here.
  void PunchSound() {}

protected:
  // The ability takes no joint limit, so it gives none back.
  void giveBack() override {}

private:
  void setUp();
  void resolveUse();
};
