/*
 * Turns an ordinary enemy rig into the acrobat by adding a roll, a blink and their effects. The
 * rig is built first, since the moves hang hit boxes and trails on its limbs and take the hit
 * layer from its root. Abilities, boxes, smoke and trails all start switched off, while the
 * ponytail is live from the start.
 */
#include "content/enemies/acrobat.h"

#include <array>

#include "content/attack/attack_content.h"
#include "content/audio/clips.h"
#include "content/enemies/enemy_kinds.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "engine/render/particle_system.h"
#include "game/abilities/enemy/blink.h"
#include "game/abilities/enemy/roulade.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/hit_box.h"
#include "game/core/body/player_direction.h"
#include "game/core/body/strand.h"

namespace content {
namespace {

constexpr int kPonytailPoints = 6;
constexpr float kPonytailSpacing = 0.1f;

// The order must match the ability list given to listAbilities in addAcrobatMoves: the roll first,
// then the blink.
constexpr std::array kAcrobat{
    AbilitySlot{"roulade", 8, 30},
    AbilitySlot{"blink", 30, 10},
};

// The smoke puff: a burst drawn in front of everything that hides itself when done.
hb::SceneObject& smoke(hb::Engine& e, hb::SceneObject& root) {
  // The cap of 32 lets all 24 particles of the burst appear. The object starts inactive, so
  // building the fighter shows no puff.
  hb::SceneObject& o = e.createObject("fumer", &root);
  auto& ps = o.addComponent<hb::ParticleSystem>();
  ps.duration = 0.2f;
  ps.burstCount = 24;
  ps.maxParticles = 32;
  ps.startLifetimeMin = 0.4f;
  ps.startLifetimeMax = 0.8f;
  ps.startSpeedMin = 0.5f;
  ps.startSpeedMax = 2;
  ps.startSizeMin = 0.2f;
  ps.startSizeMax = 0.45f;
  ps.shapeRadius = 0.4f;
  ps.startColor = {0.8f, 0.8f, 0.85f, 0.8f};
  ps.sortingOrder = 8;
  o.setActive(false);
  return o;
}

// A rolling trail on a limb: emits while its object is active.
hb::SceneObject& trail(hb::Engine& e, hb::RigidBody& limb, hb::Color c) {
  // At 40 particles a second, each living at most 0.35 s, about 14 are alive at once, well under
  // the cap of 32. With no burst, the trail thickens gradually when it is switched on.
  hb::SceneObject& o = e.createObject("RollTrail", &limb.object());
  auto& ps = o.addComponent<hb::ParticleSystem>();
  ps.loop = true;
  ps.burstCount = 0;
  ps.rateOverTime = 40;
  ps.maxParticles = 32;
  ps.startLifetimeMin = 0.2f;
  ps.startLifetimeMax = 0.35f;
  ps.startSpeedMin = 0;
  ps.startSpeedMax = 0.3f;
  ps.startSizeMin = 0.1f;
  ps.startSizeMax = 0.18f;
  ps.startColor = c;
  ps.sortingOrder = 5;
  o.setActive(false);
  return o;
}

// A roll hit box around a body, reporting ground contacts (each one bounces the roll).
hb::SceneObject& rollBox(hb::Engine& e, hb::RigidBody& part, hb::Vec2 size, roulade& a, int layer) {
  // As a child of the body part the box follows its motion. The relay links contacts to the roll,
  // and the box stays inactive until it is needed.
  hb::SceneObject& box = e.createObject("hitbox", &part.object());
  box.setLayer(layer);
  box.addComponent<hb::BoxCollider>(size);
  auto& relay = box.addComponent<HitBoxDefault>();
  relay.Ability = &a;
  relay.hitSol = true;
  box.setActive(false);
  return box;
}

// A ponytail from the back of the head, trailing as the acrobat tumbles.
void addPonytail(hb::Engine& e, hb::RigidBody& head, hb::Color c) {
  // The line and the strand sit on one object under the head. The anchor is a child of it, set
  // behind and above the head's centre, and serves as both target and wiggle direction, so the
  // tail turns with the head.
  hb::SceneObject& o = e.createObject("Ponytail", &head.object());
  auto& line = o.addComponent<hb::LineStrip>();
  line.startWidth = 0.08f;
  line.endWidth = 0.02f;
  line.startColor = c;
  line.endColor = c;
  line.sortingOrder = 3;
  hb::SceneObject& anchor = e.createObject("PonytailRoot", &o);
  anchor.setLocalPosition({-0.15f, 0.15f, 0});
  auto& tail = o.addComponent<jiggletesst1>();
  tail.lenght = kPonytailPoints;
  tail.lineRend = &line;
  tail.targetDir = &anchor;
  tail.wiggleDir = &anchor;
  tail.targetDist = kPonytailSpacing;
  tail.smoothSpeed = 0.04f;
  tail.wiggleSpeed = 4;
  tail.wiggleMagnetude = 8;
}

} // namespace

// Call this only on a built rig: it reads the limbs from body and the layer from root.
void addAcrobatMoves(hb::SceneObject& root, PlayerDirection& body) {
  hb::Engine& e = root.engine();
  // A side's hit layer lies two above its body layer, so root must already be on its side's layer
  // here.
  const int sideHit = root.layer() + 2;
  auto& roll = root.addComponent<roulade>();
  auto& vanish = root.addComponent<blink>();
  // The casts give the list one element type. Both abilities stay disabled until they are started,
  // and both need the body they move.
  for (AbilityBase* a : {static_cast<AbilityBase*>(&roll), static_cast<AbilityBase*>(&vanish)}) {
    a->setEnabled(false);
    a->playMove = &body;
  }
  roll.DataPunch = punchRecord("roulade");
  vanish.DataPunch = punchRecord("blink");
  vanish.charact = &root;
  vanish.fumer = &smoke(e, root);
  // A rig without a head or torso simply gets fewer boxes; the roll's list never holds an empty
  // entry from here.
  if (hb::RigidBody* head = body.tete.get())
    roll.hitbox.emplace_back(&rollBox(e, *head, {0.42f, 0.42f}, roll, sideHit));
  if (hb::RigidBody* torso = body.rb.get())
    roll.hitbox.emplace_back(&rollBox(e, *torso, {0.46f, 0.75f}, roll, sideHit));
  const hb::Color c{0.95f, 0.9f, 0.4f, 0.5f};
  for (hb::RigidBody* foot : {body.Pied1.get(), body.Pied2.get()})
    if (foot) roll.particle.emplace_back(&trail(e, *foot, c));

  // ListMode::Only leaves the controller with these two moves, without the ordinary enemy's
  // strikes.
  listAbilities(root, kAcrobat, {&roll, &vanish}, ListMode::Only);
}

void registerAcrobat() {
  hb::Registry::get().addTemplate("fighter_acrobat", [](hb::SceneObject& root, hb::Engine& e) {
    FighterParams p = fighterKind("enemy");
    p.skin = {0.3f, 0.55f, 0.35f, 1};
    p.head = p.skin;
    PlayerDirection& body = buildFighter(root, e, p);
    // Must follow buildFighter, which returns the body that the moves and the ponytail attach to.
    addAcrobatMoves(root, body);
    if (hb::RigidBody* head = body.tete.get()) addPonytail(e, *head, p.skin);
  });
}

} // namespace content
