#include "content/world/rooms.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_view.h"
#include "game/core/body/body_constants.h"
#include "game/world/flow/rooms.h"
#include "game/world/flow/zones.h"

namespace content {
namespace {

using hb::Color;
using hb::Vec2;

constexpr Color kWall{0.28f, 0.27f, 0.3f, 1};
constexpr Color kGate{0.75f, 0.2f, 0.2f, 0.85f};

// A static box of level: collider, ground tag and its drawing, child of parent at `at`.
hb::SceneObject& levelBox(hb::Engine& e, hb::SceneObject& parent, const char* name, Vec2 at,
                          Vec2 size, Color c = kWall) {
  hb::SceneObject& o = e.createObject(name, &parent);
  o.setLocalPosition(hb::Vec3{at, 0});
  o.setTag(std::string(GroundTag));
  o.addComponent<hb::BoxCollider>(size).setFriction(0.8f);
  auto& s = o.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::box(size, "room_box");
  s.color = c;
  s.sortingOrder = -8;
  return o;
}

// The root itself as a static box of level.
void rootBox(hb::SceneObject& root, Vec2 size, Color c = kWall) {
  root.setTag(std::string(GroundTag));
  root.addComponent<hb::BoxCollider>(size).setFriction(0.8f);
  auto& s = root.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::box(size, "room_box");
  s.color = c;
  s.sortingOrder = -8;
}

hb::BoxCollider& trigger(hb::SceneObject& o, Vec2 size, Vec2 offset = {}) {
  auto& b = o.addComponent<hb::BoxCollider>(size);
  b.setOffset(offset);
  b.setTrigger(true);
  return b;
}

constexpr float kStorey = DefaultChambre::kStorey;
constexpr float kColumn = DefaultChambre::kColumn;

// Storey pieces are centred on the cursor: a floor across the bottom of the storey.
void buildStoreyLow(hb::SceneObject& root, hb::Engine& e) {
  levelBox(e, root, "Floor", {0, -kStorey / 2 + 0.3f}, {kColumn, 0.6f});
}

// Higher storeys: a floor with a gap in the middle to drop through or jump up.
void buildStoreyHigh(hb::SceneObject& root, hb::Engine& e) {
  const float w = kColumn / 2 - 2;
  levelBox(e, root, "FloorLeft", {-kColumn / 2 + w / 2, -kStorey / 2 + 0.3f}, {w, 0.6f});
  levelBox(e, root, "FloorRight", {kColumn / 2 - w / 2, -kStorey / 2 + 0.3f}, {w, 0.6f});
}

// One storey tall and a column wide; the room stretches it nine storeys tall, so a slab centred
// 61.35 below a column's foot reaches up to its floor and one 49.08 above its top reaches down
// to its ceiling.
void buildSlab(hb::SceneObject& root, hb::Engine&) { rootBox(root, {kColumn, kStorey}); }

void buildChambre(hb::SceneObject& root, hb::Engine& e) {
  auto& c = root.addComponent<DefaultChambre>();
  c.EtageBas = {StoreyLowTemplate};
  c.EtageHaut = {StoreyHighTemplate};
  c.Bordure = SlabTemplate;
  c.MAX_HEIGHT = 6;
  c.MAX_LENGHT = 8;
  c.MAX_ENEMIES = 5;
  c.Etape = 3;
  c.enemyZone1.PowerUp = {"fighter_enemy", "fighter_kicker"};
  c.enemyZone2.PowerUp = {"fighter_puncher", "fighter_dasher"};
  c.enemyZone3.PowerUp = {"fighter_flyer", "fighter_swordsman"};
  hb::SceneObject& exit = e.createObject("Exit", &root);
  auto& s = exit.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::box({2.6f, 3.8f}, "room_exit");
  s.color = {0.1f, 0.1f, 0.12f, 1};
  s.sortingOrder = -6;
  c.Exit.emplace_back(&exit);
}

void buildBar(hb::SceneObject& root, hb::Engine&) { rootBox(root, {1, 0.8f}); }

void buildJoint(hb::SceneObject& root, hb::Engine&) {
  root.setTag(std::string(GroundTag));
  root.addComponent<hb::CircleCollider>(0.4f).setFriction(0.8f);
  auto& s = root.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::circle(0.8f, "room_joint");
  s.color = kWall;
  s.sortingOrder = -8;
}

void buildCorridor(hb::SceneObject& root, hb::Engine& e) {
  auto& c = root.addComponent<RoomType2>();
  c.Segment = 6;
  c.Bordure = BarTemplate;
  c.Arrondi = JointTemplate;
  c.vars = 2;  // a bar starts at the cursor
  c.vars2 = 1; // the next joint at its end
  c.Point = &e.createObject("Point", &root);
  c.Point2 = &e.createObject("Point2", &root);
}

void buildBossRoom(hb::SceneObject& root, hb::Engine& e) {
  levelBox(e, root, "Floor", {0, -0.3f}, {40, 0.6f});
  auto& b = root.addComponent<BossRoom>();
  b.BossList1.PowerUp = {"fighter_swordsman"};
  b.BossList2.PowerUp = {"fighter_flyer", "fighter_dasher"};
  b.BossList3.PowerUp = {"fighter_swordsman", "fighter_flyer"};
  b.posSpawn = {8, 0, 0};
}

void buildRandomRoom(hb::SceneObject& root, hb::Engine&) {
  root.addComponent<randomRoom>().room = {ChambreTemplate, CorridorTemplate, BossRoomTemplate};
}

void buildZoneTrigger(hb::SceneObject& root, hb::Engine& e) {
  auto& z = root.addComponent<TriggerNewZone>();
  z.NewZone = {CorridorTemplate};
  z.bx = &trigger(root, {2, 6}, {0, 3});
  hb::SceneObject& point = e.createObject("ZonePoint", &root);
  point.setLocalPosition(hb::Vec3{4, 0, 0});
  z.pointNewZone = &point;
}

void buildZoneCont(hb::SceneObject& root, hb::Engine&) { root.addComponent<ZoneCont>(); }

// One gate per section past the first, each shut until its first floor is unlocked; authored
// hidden, the system shows the first one still locked.
void buildUpgradeGates(hb::SceneObject& root, hb::Engine& e) {
  auto& u = root.addComponent<UpgradeSystem>();
  for (int s = 1; s < 8; ++s) {
    hb::SceneObject& gate = levelBox(e, root, "Gate", {float(s - 1) * 4, 3}, {1, 6}, kGate);
    gate.setActive(false);
    u.levelUpgrade.push_back(s * 10);
    u.UpgradeWall.emplace_back(&gate);
  }
}

void buildFadingBlock(hb::SceneObject& root, hb::Engine&) {
  rootBox(root, {1.5f, 4}, {0.55f, 0.5f, 0.45f, 1});
  root.addComponent<plusDeBlocFin>().sp = root.getComponent<hb::SpriteView>();
}

void buildTutoStatZone(hb::SceneObject& root, hb::Engine&) {
  trigger(root, {3, 6}, {0, 3});
  root.addComponent<SetStatTuto>();
}

void buildFollowXZone(hb::SceneObject& root, hb::Engine&) {
  auto& f = root.addComponent<FollowXPos>();
  f.bx = &trigger(root, {2, 6}, {0, 3});
  f.setEnabled(false);
}

void buildUnparentGroup(hb::SceneObject& root, hb::Engine& e) {
  root.addComponent<unparent>();
  for (int i = 0; i < 3; ++i) {
    hb::SceneObject& c = e.createObject("Piece", &root);
    c.setLocalPosition(hb::Vec3{float(i) * 2, 0, 0});
  }
}

} // namespace

void registerRooms() {
  auto& r = hb::Registry::get();
  r.addTemplate(StoreyLowTemplate, buildStoreyLow);
  r.addTemplate(StoreyHighTemplate, buildStoreyHigh);
  r.addTemplate(SlabTemplate, buildSlab);
  r.addTemplate(ChambreTemplate, buildChambre);
  r.addTemplate(BarTemplate, buildBar);
  r.addTemplate(JointTemplate, buildJoint);
  r.addTemplate(CorridorTemplate, buildCorridor);
  r.addTemplate(BossRoomTemplate, buildBossRoom);
  r.addTemplate(RandomRoomTemplate, buildRandomRoom);
  r.addTemplate(ZoneTriggerTemplate, buildZoneTrigger);
  r.addTemplate(ZoneContTemplate, buildZoneCont);
  r.addTemplate(UpgradeGatesTemplate, buildUpgradeGates);
  r.addTemplate(FadingBlockTemplate, buildFadingBlock);
  r.addTemplate(TutoStatZoneTemplate, buildTutoStatZone);
  r.addTemplate(FollowXZoneTemplate, buildFollowXZone);
  r.addTemplate(UnparentGroupTemplate, buildUnparentGroup);
}

} // namespace content
