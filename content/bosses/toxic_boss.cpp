/*
 * Builds the toxic boss: an enemy fighter's body with a drawn face on its head, a spitting ability
 * and a summoning ability. The face component holds the life, the steering and the eye and mouth
 * parts, and both abilities point to that one face. The spit also gets a pool whose first shot is
 * made here and detached from the boss.
 */
#include "content/bosses/toxic_boss.h"

#include <array>
#include <vector>

#include "content/attack/attack_content.h"
#include "content/enemies/enemy_kinds.h"
#include "content/enemies/toxic.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/boss/toxic_boss.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

namespace content {
namespace {

constexpr float kScale = 1.15f;             // fits under the low cave ceilings
constexpr float kSize = kScale * kBodySize; // its lengths against the sheet rig
constexpr std::array kMoves{
    AbilitySlot{"ToxicProjBoss", 220, 30},
    AbilitySlot{"ToxicNewBoss", 220, 8},
};

// The mouth, in its own space (scaled down onto the head): a line of points along x whose
// heights the face sets between -3 and -1.4.
std::vector<hb::Vec3> mouthPoints(float lo, float hi) {
  // Seven points run from x = -0.9 to 0.9 in steps of 0.3; the two ends take hi and the five
  // between take lo. With (-2.9, -1.5) the corners stay at -1.5 while the middle drops to -2.9,
  // and equal values give a flat line.
  std::vector<hb::Vec3> v;
  for (int i = 0; i < 7; ++i) {
    const float x = -0.9f + 0.3f * float(i);
    const float edge = (i == 0 || i == 6) ? 1.0f : 0.0f;
    v.push_back({x, edge ? hi : lo, 0});
  }
  return v;
}

void buildFace(hb::Engine& e, hb::RigidBody& head, ToxicBossManag& face) {
  // The left eye is added first, so face.eye[0] is the one at negative x.
  for (float x : {-0.08f, 0.08f}) {
    hb::SceneObject& eye = e.createObject("eye", &head.object());
    eye.setLocalPosition({x * kSize, 0.05f * kSize});
    auto& s = eye.addComponent<hb::SpriteView>();
    s.sprite = hb::Sprite::capsule({0.05f * kSize, 0.1f * kSize}, "eye");
    s.color = {1, 1, 0.3f, 1};
    s.sortingOrder = 4;
    face.eye.emplace_back(&eye);
  }
  hb::SceneObject& m = e.createObject("mouth", &head.object());
  // The scale turns mouth units into head lengths: the half width 0.9 becomes 0.081 * kSize, about
  // the eyes' spacing, and the height -1.5 becomes -0.075 * kSize, below the eyes.
  m.setLocalScale(hb::Vec3{0.09f * kSize, 0.05f * kSize, 1});
  auto& line = m.addComponent<hb::LineStrip>();
  // Points are read in the mouth's own space, so the line follows the head and takes the scale
  // above; in world space it would be drawn near the world's origin.
  line.useWorldSpace = false;
  line.startColor = line.endColor = {0.1f, 0.3f, 0.05f, 1};
  line.startWidth = line.endWidth = 0.03f;
  line.sortingOrder = 4;
  // Both shapes have the same seven x positions and differ only in height, so a point in one
  // matches the same index in the other.
  face.closed = mouthPoints(-1.5f, -1.5f);
  face.open = mouthPoints(-2.9f, -1.5f);
  line.setPositions(face.closed);
  face.mouth = &line;
}

void build(hb::SceneObject& root, hb::Engine& e) {
  FighterParams p = fighterKind("enemy");
  p.kind = "boss";
  p.scale = kScale;
  p.skin = {0.25f, 0.42f, 0.12f, 1};
  p.head = {0.45f, 0.9f, 0.2f, 1};
  PlayerDirection& body = buildFighter(root, e, p);
  // Looked up after buildFighter, since nothing in this function adds an ennemyManag or a UnitLife
  // itself.
  auto* ai = root.getComponent<ennemyManag>();
  auto& face = root.addComponent<ToxicBossManag>();
  face.unit = root.getComponent<UnitLife>();
  face.behavior = ai;
  if (hb::RigidBody* head = body.tete.get()) buildFace(e, *head, face);

  auto& spit = root.addComponent<ToxicProjBoss>();
  auto& call = root.addComponent<ToxicNewBoss>();
  for (AbilityBase* a : {static_cast<AbilityBase*>(&spit), static_cast<AbilityBase*>(&call)}) {
    a->setEnabled(false);
    a->playMove = &body;
  }
  spit.DataPunch = punchRecord("ToxicProjBoss");
  call.DataPunch = punchRecord("ToxicNewBoss");
  spit.managface = &face;
  call.managface = &face;
  call.NewUnit = ToxicTemplate;
  call.numShot = ToxicBossSummons;
  // The pool is sized only if the shot could be made; otherwise Shots is left as it was. On
  // success slot 0 holds the shot and slots 1 to 5 are empty.
  if (hb::SceneObject* s = e.instantiate(ToxicShotTemplate, root.position2(), 0, &root)) {
    s->setActive(false);
    s->setParent(nullptr, true); // the pool stays behind when the boss moves
    spit.Shots.resize(ToxicBossShotPool);
    spit.Shots[0] = s->getComponent<hb::RigidBody>();
  }
  listAbilities(root, kMoves, {&spit, &call}, ListMode::Only);
}

} // namespace

void registerToxicBoss() { hb::Registry::get().addTemplate(ToxicBossTemplate, build); }

} // namespace content
