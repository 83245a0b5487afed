#pragma once
// Strikes built into a character's body: the head-butt `Head_hit` here and the kicks
// `hit_pied` and `hit_pied1`. They are plain components with fixed timings, started by
// enabling them and ended by switching themselves off. A touch recorded by their relay on the
// striking part (`head_to` on the head, `kick_relay` on the feet) moves the counter to the step
// before the end step; the end step then resolves it: a stun of 2 and a knock-back, no damage.
// A weapon touched by a kick is picked up and hangs from the right foot.
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hb {
class AudioSource;
class ParticleSystem;
class RigidBody;
class SceneObject;
struct Collision;
} // namespace hb
class Cam;
class PlayerDirection;
class UnitLife;
class grab_ab;

// What the head-butt and the kicks share: their fields, the touch they record, the end-step
// hit and the weapon pick-up and drop.
class BodyStrike : public hb::Component {
public:
  hb::Ref<PlayerDirection> playMove;
  int time = 0;        // step counter, 0 while idle
  float angle = 0;     // not used
  hb::Vec2 dirHit{};   // the aim at set-up (direction, not normalised)
  float interM = 0;    // wind-up speed (head-butt)
  float dashPower = 0; // strike force (head-butt)
  bool hitthings = false, hittobj = false, hitArme = false;
  hb::Ref<hb::RigidBody> knockBody;
  hb::Ref<UnitLife> objectInfo;
  hb::Ref<hb::AudioSource> source;
  std::vector<hb::ClipPtr> punch;
  hb::Ref<Cam> camData;
  // The scene's hit-particle pool (the weapon register's), seen in place: taking it at the
  // first use allocates nothing.
  std::span<const hb::Ref<hb::ParticleSystem>> partPunch;
  hb::Vec3 size{}; // the stretched part's local scale at set-up
  float size_Y = 0;
  hb::Ref<hb::RigidBody> AEnlever; // object to release later

  // The step at which a use ends and a recorded touch is resolved.
  virtual int endStep() const = 0;
  // Touches count while the counter is from 4 to two steps before the end step.
  bool acceptsTouch() const { return time >= 4 && time <= endStep() - 2; }
  // A collision of the striking part: a body part (only when bodyPartCounts), an object or a
  // weapon is recorded and the counter jumps to the step before the end step. True when it
  // recorded anything.
  bool recordTouch(const hb::Collision& c, bool bodyPartCounts);

  // Drops the held weapon: it leaves the foot or hand, stops being a trigger, goes to the
  // loose-object layer with its hinge freed and switched off; the body controller holds
  // nothing and gets its arm back.
  void lauchArme();
  // Puts AEnlever on the loose-object layer.
  void retournLayer();

  void awake() override;
  // Scene references still missing (audio source, camera, particle pool) are found once.
  void start() override;

protected:
  // The end-step hit (when hitthings): hit particle in the victim's colour, the owner thrown
  // back by 50 x direction - 100 x dirHit, the victim's torso 100 x dirHit, the touched part
  // 50 x dirHit, a stun of 2, a camera shake. hitthings is cleared in every case.
  void hitBlock();
  // The end-step pick-up (when hitArme): the touched weapon hangs from the right foot as a
  // trigger and becomes the body controller's held weapon.
  void pickUpBlock();
  // The weapon lauchArme drops: the touched body when it is a weapon, else the held one.
  hb::RigidBody* weaponToDrop() const;
};

// The built-in head-butt: 14 steps of wind-up (the head swells and draws back), then the body
// is driven head-first along the aim until step 50. No abort: a stunned owner completes it.
class Head_hit : public BodyStrike {
public:
  static constexpr int kEndStep = 50;
  static constexpr int kWindUpSteps = 14;
  static constexpr float kSwell = 1.02f; // head scale per wind-up step

  hb::Ref<grab_ab> grabScript; // the holding aid whose held object LaunchObject throws

  int endStep() const override { return kEndStep; }

  // Throws the object held by grabScript along the live aim at 50 units/s; it goes back to the
  // loose-object layer 2 s later (retournLayer).
  void LaunchObject();
  // One of `punch` at random on the shared source, at full volume.
  void PunchSound();

  void fixedUpdate() override;

private:
  void setUp(PlayerDirection& pd);
  void finish(PlayerDirection& pd);
};

// Relay on the head: reports its collisions to the head-butt. Body parts count only while the
// head is on a side hit layer.
class head_to : public hb::Component {
public:
  hb::Ref<Head_hit> head_data;
  void onCollisionEnter(const hb::Collision& c) override;
};

namespace body_strike {
// The side hit layer of a body layer (9 -> 11, 10 -> 12); any other layer is kept, so a corpse
// or an odd part never lands on a strike layer or outside 0..31.
int hitLayerOf(int layer);
} // namespace body_strike
