#include "content/rig/fighter_rig.h"

#include "content/attack/attack_content.h"
#include "content/attack/kicks.h"
#include "content/enemies/enemy_kinds.h"
#include "content/player/combat_content.h"
#include "content/rig/rig_aids.h"
#include "content/rig/rig_life.h"
#include "content/rig/rig_self_dam.h"
#include "content/scenes/sandbox.h"

#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/destroy_in_time.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

using hb::Vec2;

// One limb: its shape (box size, or a circle of radius size.x), mass and centre with the rig
// standing at angle 0, facing right, ankles at the origin.
struct LimbSpec {
  const char* name;
  bool circle;
  Vec2 size;
  float mass;
  Vec2 centre;
  float friction;
  int order; // draw order: the far arm and leg behind the torso, the near ones in front
};

constexpr LimbSpec kTorso{"torso", false, {0.40f, 0.68f}, 3, {0, 1.44f}, 0.6f, 0};
constexpr LimbSpec kHip{"hip", false, {0.40f, 0.24f}, 1, {0, 1.00f}, 0.6f, 0};
constexpr LimbSpec kHead{"tete", true, {0.18f, 0.18f}, 1, {0, 1.933f}, 0.6f, 1};
constexpr LimbSpec kArm1{"bras_1", false, {0.12f, 0.40f}, 0.6f, {0, 1.53f}, 0.6f, 3};
constexpr LimbSpec kHand1{"main_1", false, {0.10f, 0.36f}, 0.5f, {0, 1.15f}, 0.6f, 3};
constexpr LimbSpec kArm2{"bras_2", false, {0.12f, 0.40f}, 0.6f, {0, 1.53f}, 0.6f, -2};
constexpr LimbSpec kHand2{"main_2", false, {0.10f, 0.36f}, 0.5f, {0, 1.15f}, 0.6f, -2};
constexpr LimbSpec kLeg1{"jambe_1R", false, {0.16f, 0.84f}, 1.5f, {0, 0.52f}, 0.6f, 2};
constexpr LimbSpec kLeg2{"jambe_2R", false, {0.16f, 0.84f}, 1.5f, {0, 0.52f}, 0.6f, -1};
constexpr LimbSpec kFoot1{"Pied1", false, {0.40f, 0.12f}, 1, {0.06f, 0.06f}, 0.8f, 2};
constexpr LimbSpec kFoot2{"Pied2", false, {0.40f, 0.12f}, 1, {0.06f, 0.06f}, 0.8f, -1};

// Joint anchors in the standing pose (world units from the ankle point).
constexpr Vec2 kHipAnchor{0, 0.94f};
constexpr Vec2 kAnkleAnchor{0, 0.10f};
constexpr Vec2 kWaistAnchor{0, 1.12f};
constexpr Vec2 kNeckAnchor{0, 1.78f};
constexpr Vec2 kShoulderAnchor{0, 1.73f};
constexpr Vec2 kElbowAnchor{0, 1.33f};

// Each rig gets its own negative collision group: its limbs never touch each other, while
// two rigs still collide through the layer matrix.
int nextCollisionGroup() {
  static int n = 0;
  n = n % 32000 + 1;
  return -n;
}

hb::Color shade(hb::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

const std::vector<hb::ClipPtr>& footstepClips() {
  static const std::vector<hb::ClipPtr> clips = [] {
    std::vector<hb::ClipPtr> v;
    for (uint32_t i = 0; i < 3; ++i)
      v.push_back(hb::AudioClip::tone("footstep_" + std::to_string(i), hb::Waveform::Noise, 0, 0,
                                      0.07f + 0.01f * float(i), 0.5f, 40, 17 + i));
    return v;
  }();
  return clips;
}

struct Builder {
  hb::Engine& engine;
  hb::SceneObject& root;
  const FighterParams& p;
  int group;

  hb::RigidBody& limb(const LimbSpec& s, hb::Color colour) {
    const float k = p.size();
    hb::SceneObject& o = engine.createObject(s.name, &root);
    o.setLayer(p.layer);
    o.setTag(std::string(BodyPartTag));
    o.setLocalPosition({s.centre * k, 0});
    auto& body = o.addComponent<hb::RigidBody>();
    body.setMass(s.mass * p.scale * p.scale);
    body.setLinearDrag(0);
    body.setAngularDrag(0.05f);
    hb::Collider* c = nullptr;
    auto& sprite = o.addComponent<hb::SpriteView>();
    if (s.circle) {
      c = &o.addComponent<hb::CircleCollider>(s.size.x * k);
      sprite.sprite = hb::Sprite::circle(2 * s.size.x * k, s.name);
    } else {
      c = &o.addComponent<hb::BoxCollider>(s.size * k);
      sprite.sprite = hb::Sprite::capsule(s.size * k, s.name);
    }
    c->setFriction(s.friction);
    c->setBounciness(0);
    c->setCollisionGroup(group);
    sprite.color = colour;
    sprite.outlineColor = p.outline;
    sprite.outlineWidth = 0.03f * k;
    sprite.sortingOrder = s.order;
    return body;
  }

  // A hinge on own's object to connected, at a world anchor of the standing pose.
  hb::HingeJoint& hinge(hb::RigidBody& own, hb::RigidBody& connected, Vec2 anchor,
                        const LimbSpec& ownSpec) {
    auto& j = own.object().addComponent<hb::HingeJoint>();
    j.setConnectedBody(&connected);
    j.setAnchor((anchor - ownSpec.centre) * p.size());
    return j;
  }
};

void limit(hb::HingeJoint& j, float lo, float hi) {
  j.setLimits({lo, hi});
  j.setUseLimits(true);
}
// A joint that holds its angle up to a torque, given for the sheet rig: the limbs keep their
// masses, so the torque grows with the lever arms.
void friction(hb::HingeJoint& j, float torque) {
  j.setMotor({0, torque * kBodySize});
  j.setUseMotor(true);
}

} // namespace

FighterParams fighterKind(const std::string& kind) {
  FighterParams p;
  p.kind = kind;
  if (kind == "player") {
    p.player = true;
    p.layer = PlayerSideLayer;
    p.skin = {0.95f, 0.95f, 0.97f, 1};
    p.head = {0.95f, 0.95f, 0.97f, 1};
  } else if (kind == "ally") {
    p.layer = PlayerSideLayer;
    p.skin = {0.6f, 0.85f, 1.0f, 1};
    p.head = {1, 0, 0, 1};
  } else {
    p.layer = EnemySideLayer;
    p.skin = {0.2f, 0.2f, 0.22f, 1};
    p.head = {0.2f, 0.2f, 0.22f, 1};
    p.outline = {0.9f, 0.9f, 0.9f, 1};
  }
  return p;
}

hb::SceneObject& buildDust(hb::Engine& engine, const std::string& name, hb::SceneObject* parent,
                           bool forPlayer) {
  hb::SceneObject& o = engine.createObject(name, parent);
  auto& ps = o.addComponent<hb::ParticleSystem>();
  ps.duration = 0.1f;
  ps.burstCount = forPlayer ? 6 : 8;
  ps.maxParticles = 16;
  ps.startLifetimeMin = 0.25f;
  ps.startLifetimeMax = 0.45f;
  ps.startSpeedMin = 0.5f;
  ps.startSpeedMax = 1.5f;
  ps.startSizeMin = 0.2f;
  ps.startSizeMax = 0.4f;
  ps.startColor = {0.8f, 0.78f, 0.72f, 0.25f};
  ps.shapeAngle = 160;
  ps.shapeDirection = 90;
  ps.sortingOrder = 5;
  auto& life = o.addComponent<DestroyInTime>();
  life.timeToDesactive = 25;
  life.DestroyPerma = false;
  o.setActive(false);
  return o;
}

PlayerDirection& buildFighter(hb::SceneObject& root, hb::Engine& engine, const FighterParams& p) {
  root.setLayer(p.layer);
  auto& body = root.addComponent<PlayerDirection>();
  Builder b{engine, root, p, nextCollisionGroup()};
  const hb::Color far = shade(p.skin, 0.8f);

  hb::RigidBody& leg2 = b.limb(kLeg2, far);
  hb::RigidBody& foot2 = b.limb(kFoot2, far);
  hb::RigidBody& arm2 = b.limb(kArm2, far);
  hb::RigidBody& hand2 = b.limb(kHand2, far);
  hb::RigidBody& hip = b.limb(kHip, p.skin);
  hb::RigidBody& torso = b.limb(kTorso, p.skin);
  hb::RigidBody& head = b.limb(kHead, p.head);
  hb::RigidBody& leg1 = b.limb(kLeg1, p.skin);
  hb::RigidBody& foot1 = b.limb(kFoot1, p.skin);
  hb::RigidBody& arm1 = b.limb(kArm1, p.skin);
  hb::RigidBody& hand1 = b.limb(kHand1, p.skin);

  // Joints. The own body is the one the joint sits on; angle = connected - own.
  for (auto [leg, hipDef] : {std::pair{&leg1, &kLeg1}, std::pair{&leg2, &kLeg2}})
    limit(b.hinge(*leg, hip, kHipAnchor, *hipDef), -50, 50);
  limit(b.hinge(foot1, leg1, kAnkleAnchor, kFoot1), -40, 40);
  limit(b.hinge(foot2, leg2, kAnkleAnchor, kFoot2), -40, 40);
  limit(b.hinge(hip, torso, kWaistAnchor, kHip), -25, 25);
  auto& neck = b.hinge(head, torso, kNeckAnchor, kHead);
  limit(neck, -30, 30);
  friction(neck, 5);
  friction(b.hinge(arm1, torso, kShoulderAnchor, kArm1), 1);
  friction(b.hinge(arm2, torso, kShoulderAnchor, kArm2), 1);
  auto& elbow1 = b.hinge(hand1, arm1, kElbowAnchor, kHand1);
  auto& elbow2 = b.hinge(hand2, arm2, kElbowAnchor, kHand2);
  for (auto* e : {&elbow1, &elbow2}) {
    limit(*e, -90, -10);
    friction(*e, 0.5f);
  }

  // Body controller.
  body.joueur = p.player;
  body.maxSpeed = p.maxSpeed;
  body.speed = p.speed;
  body.accel = 1;
  body.accelMax = 2;
  body.LimitFixedAngle = p.LimitFixedAngle;
  body.minFixedAngle = p.minFixedAngle;
  body.Courbe = p.Courbe;
  body.BrasType = p.BrasType;
  body.RatioJambe = 1;
  body.multjambeEcart = 45;
  body.multLimitFixedAngle = 90;
  body.controlBras = true;
  body.controlBras2 = true;
  body.controlArme = false;
  body.TO_REMOVE = -8;
  body.rb = &torso;
  body.rb2 = &hip;
  body.tete = &head;
  body.bras_1 = &arm1;
  body.main_1 = &hand1;
  body.bras_2 = &arm2;
  body.main_2 = &hand2;
  body.mainH_1 = &elbow1;
  body.mainH_2 = &elbow2;
  body.jambe_1R = &leg1;
  body.jambe_2R = &leg2;
  body.Pied1 = &foot1;
  body.Pied2 = &foot2;

  // Legs, in counter-phase from the start.
  auto& j1 = leg1.object().addComponent<Jambe>();
  auto& j2 = leg2.object().addComponent<Jambe>();
  for (auto [leg, other, st] : {std::tuple{&j1, &leg2, 1}, std::tuple{&j2, &leg1, 2}}) {
    leg->jambe2 = &other->object();
    leg->rb = leg->object().getComponent<hb::RigidBody>();
    leg->state = st;
    leg->BrasMove = &body;
    leg->ecartJambeStop = p.ecartJambeStop;
    leg->speedJambe = p.speedJambe;
    leg->MaxSpeed = p.maxSpeed;
  }
  j1.pied = &foot1.object();
  j2.pied = &foot2.object();
  body.jambe_1 = &j1;
  body.jambe_2 = &j2;

  // Feet: both lift the hip.
  auto& f1 = foot1.object().addComponent<Pied>();
  auto& f2 = foot2.object().addComponent<Pied>();
  for (auto [f, other, num] : {std::tuple{&f1, &f2, false}, std::tuple{&f2, &f1, true}}) {
    f->rg = &hip;
    f->jump = {p.jumpX, 0};
    f->BaseJump = 5;
    // The grown body's idle hop stays up longer than the default 30 steps: it keeps ground
    // control through a hop as the sheet rig does.
    f->floatyTime = 36;
    f->count = 0;
    f->DirPLayer = &body;
    f->autrepied = other;
    f->piedNum = num;
    f->Joueur = p.player;
    if (p.player) {
      hb::SceneObject& dust = buildDust(engine, num ? "DustPlayer2" : "DustPlayer1", &root, true);
      f->ParticlePoussiere = &dust;
      f->poussierJoueur = dust.getComponent<hb::ParticleSystem>();
      f->dustSizeScale = 0.04f; // sizes 5..100 become 0.2..4 units
      f->Pas = footstepClips();
    }
  }
  body.piedScript1 = &f1;
  body.piedScript2 = &f2;

  // Balances: the torso takes the lean, the hip stays upright.
  auto& e1 = torso.object().addComponent<Equilibre>();
  auto& e2 = hip.object().addComponent<Equilibre>();
  for (auto* e : {&e1, &e2}) {
    e->revSpeedRatio = p.revSpeedRatio;
    e->stun = 0;
  }
  body.corpsScript1 = &e1;
  body.corpsScript2 = &e2;

  // Later parts of the character (life, abilities, enemy controller) are added here.
  addLife(root, body, p);
  addAids(root, body, p);    // health bar, corpse, head bounce, hand markers, rage meter
  addSelfDam(root, body, p); // thrown-body damage, switched on by a throw
  if (p.player) addCombatControl(root, body, engine); // slots, buttons, stamina
  if (p.player) addFistPunch(root, body, p);          // the base punch and its fist hit box
  addBuiltInStrikes(root, body, p);                   // head-butt and kicks, with their relays
  addEnemyController(root, body, p);                  // last: it lists the abilities added above
  return body;
}

void registerFighterTemplates() {
  auto& r = hb::Registry::get();
  for (const char* kind : {"player", "enemy", "ally"}) {
    r.addTemplate(std::string("fighter_") + kind,
                  [k = std::string(kind)](hb::SceneObject& root, hb::Engine& e) {
                    buildFighter(root, e, fighterKind(k));
                  });
  }
}

void registerBodyContent() {
  registerFighterTemplates();
  registerFighterReport();
  registerSandbox();
}

} // namespace content
