#pragma once
// Explosions: a circular trigger whose radius closes a tenth of the gap to MaxSize each update
// and that gives its effect once to each character it touches, one character per update.
//   explosion        damage and stun, each physics step (its users write Damage, Size 0 and
//                    MaxSize, then activate it; a disable restores the first Damage)
//   explosionAttrac  turns the characters it touches to the player's side, each frame
//   explosionBlast   damage and stun, each frame
//   explosionToxic   stun and the enlarged state, each physics step
// The touch guard remembers the body root of the last accepted character, so several limbs of
// one character entering give one effect; a second character entering while one waits is
// ignored until it enters again.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class CircleCollider;
class Collider;
class SceneObject;
} // namespace hb
class UnitLife;

class explosionGrowth : public hb::Component {
public:
  hb::Ref<hb::CircleCollider> cc;     // the trigger whose radius is driven (own object's if unset)
  float Size = 0;                     // current radius
  float MaxSize = 0;                  // target radius
  float Damage = 0;                   // falls by 1 per update while above 0
  float stun = 3;                     // stun given to a touched character
  bool Touch = false;                 // a character waits for the next update
  hb::Ref<UnitLife> chara;            // the character waiting
  hb::Ref<hb::SceneObject> touchBody; // body root of the last touch
  hb::Ref<hb::SceneObject> pastTouchBody; // body root of the last accepted touch

  // Damage actually dealt by the next hit: the decayed count, never below 0 (a count that
  // started between two whole numbers would otherwise end negative and heal).
  float hitDamage() const { return Damage > 0 ? Damage : 0; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onTriggerEnter(hb::Collider& other) override;

protected:
  // Whether a collider on this layer may be touched.
  virtual bool accepts(int layer) const;
  // The variant's effect on the character that touched it.
  virtual void affect(UnitLife& c) = 0;
  // One update: grow, decay the damage, give the effect to the waiting character.
  void grow();
};

class explosion : public explosionGrowth {
public:
  float MaxDam = 0;      // Damage when the component was first enabled
  bool noPlayer = false; // true: the player's side (layer 9) is hit as well as the enemies'

  void start() override;
  void onDisable() override;
  void fixedUpdate() override { grow(); }

protected:
  bool accepts(int layer) const override;
  void affect(UnitLife& c) override;
};

class explosionAttrac : public explosionGrowth {
public:
  void update() override { grow(); }

protected:
  void affect(UnitLife& c) override;
};

class explosionBlast : public explosionGrowth {
public:
  void start() override;
  void onDisable() override;
  void update() override { grow(); }

protected:
  void affect(UnitLife& c) override;

private:
  float firstDamage_ = 0; // restored on disable, so a reused blast hurts again
};

class explosionToxic : public explosionGrowth {
public:
  void fixedUpdate() override { grow(); }

protected:
  void affect(UnitLife& c) override;
};
