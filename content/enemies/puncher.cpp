/*
 * Adds three strikes to an ordinary enemy rig and makes them the controller's whole list.
 * addPuncherStrikes creates the abilities at rest, gives them their records, joints and hit boxes,
 * and only then fills the controller's lists. It needs a rig that is already built, since boxes
 * and joints hang from its limbs. A missing limb merely leaves out its box or leaves its joints
 * null.
 */
#include "content/enemies/puncher.h"

#include <array>

#include "content/attack/attack_content.h"
#include "content/audio/clips.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/enemy/elbow.h"
#include "game/abilities/enemy/hit_two.h"
#include "game/abilities/enemy/tired_hit.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/ai/placeholders.h"
#include "game/core/attack/hit_box.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

// The order is tied to byType in addPuncherStrikes, which pairs abilities with these entries by
// index; change both together.
constexpr std::array kPuncher{
    AbilitySlot{"Hit_Two", 6, 40},
    AbilitySlot{"TIredHit", 14, 25},
    AbilitySlot{"elbow", 25, 20},
};

constexpr float kRecoil = 3; // autoKnockback of the punch and the drop

// A hit box child of a limb, off while its ability rests.
hb::SceneObject& hitBox(hb::RigidBody& limb, const char* name, hb::Vec2 at, hb::Vec2 size,
                        ATTACK_CLASS& ability, bool ground, int layer) {
  hb::SceneObject& box = limb.engine().createObject(name, &limb.object());
  box.setLayer(layer);
  box.setLocalPosition(at);
  auto& c = box.addComponent<hb::BoxCollider>(size);
  c.setFriction(0.4f);
  c.setBounciness(0);
  auto& relay = box.addComponent<HitBoxDefault>();
  relay.Ability = &ability;
  // Set only for the elbow drop's box; the punch and the tired launch pass false.
  relay.hitSol = ground;
  box.setActive(false);
  return box;
}

hb::HingeJoint* hingeOn(const hb::Ref<hb::RigidBody>& limb) {
  return limb ? limb->object().getComponent<hb::HingeJoint>() : nullptr;
}

} // namespace

std::span<const AbilitySlot> puncherAbilities() { return kPuncher; }

void addPuncherStrikes(hb::SceneObject& root, PlayerDirection& body) {
  // Taken from the root's current layer, so the root must be on its side's layer before this runs.
  const int sideHit = root.layer() + 2; // the side hit layer of the rig's side
  auto& punch = root.addComponent<Hit_Two>();
  auto& tired = root.addComponent<TIredHit>();
  auto& drop = root.addComponent<elbow>();
  for (AbilityBase* a : {static_cast<AbilityBase*>(&punch), static_cast<AbilityBase*>(&tired),
                         static_cast<AbilityBase*>(&drop)}) {
    a->setEnabled(false);
    a->playMove = &body;
  }
  punch.DataPunch = punchRecord("Hit_Two");
  tired.DataPunch = punchRecord("TIredHit");
  drop.DataPunch = punchRecord("elbow");
  punch.autoKnockback = drop.autoKnockback = kRecoil;
  punch.punch = {clip("punch"), clip("hit")};

  if (hb::RigidBody* hand = body.main_1.get())
    punch.Hitbox = &hitBox(*hand, "Hitbox", {0, -0.15f}, {0.2f, 0.3f}, punch, false, sideHit);
  // Holds up to two boxes, first hand before second. The first hand also carries the punch's box;
  // they are separate objects, so each strike can switch its own.
  for (hb::RigidBody* hand : {body.main_1.get(), body.main_2.get()})
    if (hand)
      tired.hitbox.emplace_back(
          &hitBox(*hand, "TiredHitbox", {0, -0.1f}, {0.22f, 0.3f}, tired, false, sideHit));
  tired.piedH_1 = hingeOn(body.Pied1);
  tired.piedH_2 = hingeOn(body.Pied2);
  tired.jambeH_1 = hingeOn(body.jambe_1R);
  tired.jambeH_2 = hingeOn(body.jambe_2R);
  if (hb::RigidBody* arm = body.bras_1.get())
    drop.HitBoxGO = &hitBox(*arm, "HitBoxGO", {0, -0.18f}, {0.24f, 0.24f}, drop, true, sideHit);

  auto* ai = root.getComponent<ennemyManag>();
  drop.enManaj = ai;
  // Without a controller the strikes are still fully wired; they are just not listed anywhere.
  if (!ai) return;
  ai->abilities.clear();
  ai->rangeAbilities.clear();
  ai->chanceAbilities.clear();
  ai->groundedAbility = -1;
  hb::Component* byType[] = {&punch, &tired, &drop};
  // One index walks the table and the components, so i = 1 lists the tired launch with range 14
  // and chance 25.
  for (size_t i = 0; i < kPuncher.size(); ++i) {
    ai->abilities.emplace_back(byType[i]);
    ai->rangeAbilities.push_back(kPuncher[i].range);
    ai->chanceAbilities.push_back(kPuncher[i].chance);
  }
}

void registerPuncher() {
  hb::Registry::get().addTemplate("fighter_puncher", [](hb::SceneObject& root, hb::Engine& e) {
    FighterParams p = fighterKind("enemy");
    // Its life record and controller settings are the enemy kind's.
    p.skin = {0.35f, 0.18f, 0.16f, 1};
    p.head = p.skin;
    // The rig is built while the arguments are evaluated, so it is complete before any strike is
    // added.
    addPuncherStrikes(root, buildFighter(root, e, p));
    root.addComponent<ColSchemeEnemy>(); // markers of its kind, without behaviour
    root.addComponent<attackBehavior>();
  });
}

} // namespace content
