/*
 * Builds a fighter from the ordinary enemy's parameters and replaces its controller's ability list
 * with four kicks. The template works in a fixed order: the rig is built, addEnemyKicks puts the
 * abilities on the root and wires them to joints and hit boxes, then listKicks finds them again by
 * name and hands them to the controller. The limbs must exist before the wiring, and the abilities
 * before the listing. Each hit box carries a relay that points back to the ability it serves.
 */
#include "content/enemies/kicker.h"

#include <array>
#include <string>
#include <string_view>

#include "content/attack/attack_content.h"
#include "content/audio/clips.h"
#include "content/rig/fighter_rig.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/enemy/kick_geant.h"
#include "game/abilities/enemy/kick_pose.h"
#include "game/abilities/enemy/multiple_kick.h"
#include "game/abilities/enemy/multiple_pied.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/hit_box.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

// Close: the thrust, then the lunge, then the leap; the pose from further off.
constexpr std::array kKicker{
    AbilitySlot{"MultiplePied", 5, 35},
    AbilitySlot{"multipleKick", 9, 30},
    AbilitySlot{"KickGeant", 25, 30},
    AbilitySlot{"KickPose", 60, 8},
};

constexpr hb::Vec2 kFootBoxSize{0.46f, 0.18f};
constexpr hb::Vec2 kHandBoxSize{0.2f, 0.3f};
constexpr hb::Vec2 kHandBoxOffset{0, -0.15f}; // from the hand's centre, towards its end

// Null when the limb is absent or has no hinge, so a rig that lacks a limb still gets its
// abilities, with that joint left null.
hb::HingeJoint* jointOn(const hb::Ref<hb::RigidBody>& limb) {
  return limb ? limb->object().getComponent<hb::HingeJoint>() : nullptr;
}

// A hit box child of limb reporting to ability, on the rig's side hit layer.
hb::SceneObject& hitBox(hb::RigidBody& limb, ATTACK_CLASS& ability, const FighterParams& p,
                        hb::Vec2 size, hb::Vec2 offset, bool on) {
  hb::SceneObject& box = limb.engine().createObject("KickHitbox", &limb.object());
  box.setLayer(p.layer + 2);
  // Offset and size take the same factor, so the box keeps its place on a rig of another size: at
  // size 2 the 0.46 by 0.18 foot box becomes 0.92 by 0.36.
  box.setLocalPosition(offset * p.size());
  auto& c = box.addComponent<hb::BoxCollider>(size * p.size());
  c.setFriction(0.4f);
  c.setBounciness(0);
  box.addComponent<HitBoxDefault>().Ability = &ability;
  box.setActive(on);
  return box;
}

// The names must match the table's strings exactly, case included. A new table entry needs its own
// branch here, or listKicks leaves it out with a warning.
hb::Component* findKick(hb::SceneObject& root, std::string_view type) {
  if (type == "KickGeant") return root.getComponent<KickGeant>();
  if (type == "multipleKick") return root.getComponent<multipleKick>();
  if (type == "MultiplePied") return root.getComponent<MultiplePied>();
  if (type == "KickPose") return root.getComponent<KickPose>();
  return nullptr;
}

void listKicks(hb::SceneObject& root, const FighterParams& p) {
  auto* ai = root.getComponent<ennemyManag>();
  if (!ai) return;
  // The three lists run in parallel: entry i of each describes the same ability. They are emptied
  // first, so nothing listed while the rig was built remains.
  ai->abilities.clear();
  ai->rangeAbilities.clear();
  ai->chanceAbilities.clear();
  ai->groundedAbility = -1;
  ai->AbilityJump = -1;
  for (const AbilitySlot& slot : kickerAbilities()) {
    hb::Component* a = findKick(root, slot.type);
    if (!a) {
      hb::log::warnOnce(std::string("kicker ability ") + slot.type, "fighter '", p.kind,
                        "': the rig has no ", slot.type, "; left out of its ability list");
      // Leaving before all three pushes keeps the lists aligned: without KickGeant, KickPose moves
      // up to index 2 together with its range 60 and chance 8.
      continue;
    }
    ai->abilities.emplace_back(a);
    ai->rangeAbilities.push_back(slot.range);
    ai->chanceAbilities.push_back(slot.chance);
  }
}

} // namespace

std::span<const AbilitySlot> kickerAbilities() { return kKicker; }

void addEnemyKicks(hb::SceneObject& root, PlayerDirection& body, const FighterParams& p) {
  auto& giant = root.addComponent<KickGeant>();
  auto& lunge = root.addComponent<multipleKick>();
  auto& thrust = root.addComponent<MultiplePied>();
  auto& pose = root.addComponent<KickPose>();
  giant.DataPunch = punchRecord("KickGeant");
  lunge.DataPunch = punchRecord("multipleKick");
  thrust.DataPunch = punchRecord("MultiplePied");
  for (LegStrike* k : {static_cast<LegStrike*>(&giant), static_cast<LegStrike*>(&lunge)}) {
    k->playMove = &body;
    k->piedH_1 = jointOn(body.Pied1);
    k->piedH_2 = jointOn(body.Pied2);
    k->jambeH_1 = jointOn(body.jambe_1R);
    k->jambeH_2 = jointOn(body.jambe_2R);
  }
  thrust.playMove = &body;
  thrust.des = {jointOn(body.jambe_1R), jointOn(body.Pied1)};

  // The giant kick strikes with the thrown second foot; the lunge with the first hand; the
  // thrust with the first foot, whose box stays on.
  if (auto* foot = body.Pied2.get())
    giant.hitbox = &hitBox(*foot, giant, p, kFootBoxSize, {}, false);
  if (auto* hand = body.main_1.get())
    lunge.hitbox = &hitBox(*hand, lunge, p, kHandBoxSize, kHandBoxOffset, false);
  // The thrust gets no pointer to its box, so resting the ability does not switch the box off.
  if (auto* foot = body.Pied1.get()) hitBox(*foot, thrust, p, kFootBoxSize, {}, true);

  pose.playMove = &body;
  // Copied from the giant kick, so this must come after the loop that fills its joints.
  pose.piedH_1 = giant.piedH_1;
  pose.piedH_2 = giant.piedH_2;
  pose.jambeH_1 = giant.jambeH_1;
  pose.jambeH_2 = giant.jambeH_2;
  pose.jambe1rot = 35;
  pose.jambe2rot = 20;
  pose.pied1rot = 20;
  pose.pied2rot = -10;
  // The first source found in the whole engine, not one looked up on this rig.
  pose.source = root.engine().findFirst<hb::AudioSource>();
  pose.punch = {clip("punch"), clip("whoosh")};

  for (hb::Component* c :
       {static_cast<hb::Component*>(&giant), static_cast<hb::Component*>(&lunge),
        static_cast<hb::Component*>(&thrust), static_cast<hb::Component*>(&pose)})
    c->setEnabled(false); // they rest until the controller starts them
}

void registerKickerContent() {
  hb::Registry::get().addTemplate("fighter_kicker", [](hb::SceneObject& root, hb::Engine& e) {
    // The ordinary enemy's body and life values; only its abilities differ.
    const FighterParams p = fighterKind("enemy");
    PlayerDirection& body = buildFighter(root, e, p);
    addEnemyKicks(root, body, p);
    listKicks(root, p);
  });
}

} // namespace content
