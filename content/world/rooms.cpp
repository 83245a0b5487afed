#include "content/world/rooms.h"

#include <string>
#include <vector>

#include "content/levelgen/floor_map.h"
#include "content/objects/pickups.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_view.h"
#include "engine/render/text_label.h"
#include "game/core/body/body_constants.h"
#include "game/world/flow/arcade_run.h"
#include "game/world/flow/doors.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/rooms.h"
#include "game/world/flow/zones.h"
#include "game/world/objects/power_up.h"

namespace content {
namespace {

using hb::Color;
using hb::Vec2;

constexpr Color kWall{0.28f, 0.27f, 0.3f, 1};
constexpr Color kGate{0.75f, 0.2f, 0.2f, 0.85f};
constexpr Color kBlock{0.55f, 0.5f, 0.45f, 1};

constexpr float kStorey = DefaultChambre::kStorey;
constexpr float kColumn = DefaultChambre::kColumn;
// Depth of the solid ground under the hall and the boss arena, as under a room's columns.
constexpr float kUnder = 9 * kStorey;
// A room's end wall rises above the way on past the tallest column (ten storeys).
constexpr float kEndWall = 11 * kStorey;

// The ground colour of the section the rooms are being built for.
Color groundColour() {
  const auto& palettes = colorEnvRecords();
  const int s = GameInstance::sectionOf(GameInstance::levelData);
  if (s < 1 || size_t(s) > palettes.size()) return kWall;
  return palettes[size_t(s - 1)].at(0);
}

hb::SpriteView& boxSprite(hb::SceneObject& o, Vec2 size, Color c) {
  auto& s = o.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::box(size, "room_box");
  s.color = c;
  s.sortingOrder = -8;
  return s;
}

// The object itself as a static box of level: collider, ground tag and its drawing.
void solidBox(hb::SceneObject& o, Vec2 size, Color c) {
  o.setTag(std::string(GroundTag));
  o.addComponent<hb::BoxCollider>(size).setFriction(0.8f);
  boxSprite(o, size, c);
}

// A static box of level, child of parent at `at`.
hb::SceneObject& levelBox(hb::Engine& e, hb::SceneObject& parent, const char* name, Vec2 at,
                          Vec2 size, Color c) {
  hb::SceneObject& o = e.createObject(name, &parent);
  o.setLocalPosition(hb::Vec3{at, 0});
  solidBox(o, size, c);
  return o;
}
hb::SceneObject& levelBox(hb::Engine& e, hb::SceneObject& parent, const char* name, Vec2 at,
                          Vec2 size) {
  return levelBox(e, parent, name, at, size, groundColour());
}

hb::BoxCollider& trigger(hb::SceneObject& o, Vec2 size, Vec2 offset = {}) {
  auto& b = o.addComponent<hb::BoxCollider>(size);
  b.setOffset(offset);
  b.setTrigger(true);
  return b;
}

// Storeys -------------------------------------------------------------------------------------

// Storey pieces are centred on the cursor, their floor across the bottom. Each has a flight of
// steps up its left half to the opening in the floor of the storey above.
void addSteps(hb::Engine& e, hb::SceneObject& root) {
  constexpr int kSteps = 5;
  constexpr float kRise = 1.9f, kFirst = 3, kRun = 1.8f;
  for (int k = 0; k < kSteps; ++k)
    levelBox(e, root, "Step", {-11 + kRun * float(k), -kStorey / 2 + kFirst + kRise * float(k)},
             {2.5f, 0.5f});
}

void buildStoreyLow(hb::SceneObject& root, hb::Engine& e) {
  levelBox(e, root, "Floor", {0, -kStorey / 2 + 0.3f}, {kColumn, 0.6f});
  addSteps(e, root);
}

// Higher storeys: a floor with an opening in the middle to drop through or climb up.
void buildStoreyHigh(hb::SceneObject& root, hb::Engine& e) {
  const float w = kColumn / 2 - 2;
  levelBox(e, root, "FloorLeft", {-kColumn / 2 + w / 2, -kStorey / 2 + 0.3f}, {w, 0.6f});
  levelBox(e, root, "FloorRight", {kColumn / 2 - w / 2, -kStorey / 2 + 0.3f}, {w, 0.6f});
  addSteps(e, root);
}

// One storey tall and a column wide; the room stretches it nine storeys tall, so a slab centred
// 61.35 below a column's foot reaches up to its floor and one 49.08 above its top reaches down
// to its ceiling.
void buildSlab(hb::SceneObject& root, hb::Engine&) {
  solidBox(root, {kColumn, kStorey}, groundColour());
}

// The way on ---------------------------------------------------------------------------------

// Bonus pick-ups between rooms: the powers a slot can take besides the main button's sword.
constexpr int kBonusPowers[] = {1, 3, 4, 5, 6, 7, 8, 9};
std::string bonusTemplate(int p) { return std::string(BonusTemplate) + "_" + std::to_string(p); }

// Its origin is the floor line at the right end of a room, where the next room begins: a block
// shuts it until the floor is clear, a wall closes the room's end above it, a bonus floats
// before it, and the trigger that places the next room waits there, off.
void buildWayOn(hb::SceneObject& root, hb::Engine& e) {
  hb::SceneObject& block = levelBox(e, root, "Block", {-0.7f, kStorey / 2}, {1, kStorey}, kBlock);
  block.addComponent<plusDeBlocFin>().sp = block.getComponent<hb::SpriteView>();
  levelBox(e, root, "EndWall", {-0.5f, kStorey + kEndWall / 2}, {1, kEndWall});
  hb::SceneObject& bonus = e.createObject("Bonus", &root);
  bonus.setLocalPosition(hb::Vec3{-4, 1.6f, 0});
  auto& pick = bonus.addComponent<randomRoom>();
  for (int p : kBonusPowers) pick.room.push_back(bonusTemplate(p));

  hb::SceneObject& next = e.createObject(ArcadeRun::kWayOn, &root);
  auto& z = next.addComponent<TriggerNewZone>();
  z.bx = &trigger(next, {2, 6}, {1, 3});
  z.pointNewZone = &next; // the next room starts on this point
  next.setActive(false);
}

// A power-up pick-up of power p, floating where it is placed.
void buildBonus(hb::SceneObject& root, hb::Engine& e, int p) {
  if (PowerUp* pu = placePowerUp(e, root.position2(), p)) pu->object().setParent(&root);
}

// Rooms --------------------------------------------------------------------------------------

// Enemy groups of each stage, by their fighters; a group lets its fighters go when it starts.
struct Group {
  const char* name;
  const char* a;
  const char* b;
};
constexpr Group kGroups[3][2] = {
    {{"room_group_1a", "fighter_enemy", "fighter_kicker"},
     {"room_group_1b", "fighter_bare", "fighter_puncher"}},
    {{"room_group_2a", "fighter_dasher", "fighter_acrobat"},
     {"room_group_2b", "fighter_lancer", "fighter_puncher"}},
    {{"room_group_3a", "fighter_toxic", "fighter_flyer"},
     {"room_group_3b", "fighter_bomber", "fighter_swordsman"}},
};

void buildGroup(hb::SceneObject& root, hb::Engine& e, const Group& g) {
  root.addComponent<unparent>();
  // On the storey's floor, either side of its middle.
  const float y = -kStorey / 2 + 1.2f;
  for (auto [kind, x] : {std::pair{g.a, -5.0f}, std::pair{g.b, 6.0f}})
    if (hb::SceneObject* f = e.instantiate(kind, root.transformPoint({x, y}), 0, &root))
      f->setLocalPosition(hb::Vec3{x, y, 0});
}

// The arcade's room of storeys: it starts half a column right of its origin, one of its first
// column's storeys on the origin's floor line, and ends on its way on.
void buildChambre(hb::SceneObject& root, hb::Engine& e) {
  auto& c = root.addComponent<DefaultChambre>();
  c.posSpawn = {kColumn / 2, kStorey / 2, 0};
  c.EtageBas = {StoreyLowTemplate};
  c.EtageHaut = {StoreyHighTemplate};
  c.Bordure = SlabTemplate;
  c.MAX_HEIGHT = 6;
  c.MAX_LENGHT = 8;
  c.MAX_ENEMIES = 5;
  c.Etape = 3;
  poweUpCont* stages[] = {&c.enemyZone1, &c.enemyZone2, &c.enemyZone3};
  for (int s = 0; s < 3; ++s)
    for (const Group& g : kGroups[s]) stages[s]->PowerUp.emplace_back(g.name);
  // The exit stands on the last column's foot, a storey's middle; the way on is at its right.
  hb::SceneObject& exit = e.createObject("Exit", &root);
  c.Exit.emplace_back(&exit);
  rooms::placeLocal(e, WayOnTemplate, exit, {kColumn / 2, -kStorey / 2, 0});
}

void buildBar(hb::SceneObject& root, hb::Engine&) { solidBox(root, {1, 0.8f}, groundColour()); }

void buildJoint(hb::SceneObject& root, hb::Engine&) {
  root.setTag(std::string(GroundTag));
  root.addComponent<hb::CircleCollider>(0.4f).setFriction(0.8f);
  auto& s = root.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::circle(0.8f, "room_joint");
  s.color = groundColour();
  s.sortingOrder = -8;
}

// The corridor: its bars tilt downhill by this much, so no bar climbs steeper than a fighter
// can walk.
constexpr float kCorridorTilt = -20;

// A corridor of tilted bars from its origin; its way on is placed at its end once built.
void buildCorridor(hb::SceneObject& root, hb::Engine& e) {
  hb::SceneObject& bars = e.createObject("Bars", &root);
  bars.setLocalRotation(kCorridorTilt);
  auto& c = bars.addComponent<RoomType2>();
  c.Segment = 5;
  c.Bordure = BarTemplate;
  c.Arrondi = JointTemplate;
  c.vars = 2;                 // a bar starts at the cursor
  c.vars2 = 1;                // the next joint at its end
  c.posSpawn = {0, -0.4f, 0}; // the bars' top on the origin's floor line
  c.Point = &e.createObject("Point", &bars);
  c.Point2 = &e.createObject("Point2", &bars);
  hb::SceneObject& end = e.createObject(ArcadeRun::kCorridorEnd, &bars);
  end.setLocalRotation(-kCorridorTilt); // upright, so the next room is
  rooms::placeLocal(e, WayOnTemplate, end, {0, 0.4f, 0});
}

constexpr Vec2 kArena{46, 24};

// The boss rooms, one per lap of the stages, and the bosses each brings on the three stages:
// over three laps every boss comes.
struct BossRoomKind {
  const char* name;
  std::vector<std::string> stage1, stage2, stage3;
};
const BossRoomKind kBossRooms[] = {
    {BossRoomTemplate, {"boss_twin_blades"}, {"boss_storm"}, {"boss_toxic"}},
    {"boss_room_2", {"boss_dasher"}, {"boss_tentacles"}, {"boss_spider"}},
    {"boss_room_3", {"boss_charger"}, {"boss_brain"}, {"boss_toxic", "boss_spider"}},
};

// The boss arena: floor, roof and the way on; the boss of the stage stands in its right half, and
// a lamp in the roof follows the player once through the door.
void buildBossRoom(hb::SceneObject& root, hb::Engine& e, const BossRoomKind& bosses) {
  levelBox(e, root, "Floor", {kArena.x / 2, -kUnder / 2}, {kArena.x, kUnder});
  levelBox(e, root, "Roof", {kArena.x / 2, kArena.y + 0.5f}, {kArena.x, 1});
  rooms::placeLocal(e, WayOnTemplate, root, {kArena.x, 0, 0});

  hb::SceneObject& lamp = e.createObject("Lamp", &root);
  lamp.setLocalPosition(hb::Vec3{3, kArena.y, 0});
  hb::SceneObject& beam = e.createObject("Beam", &lamp);
  beam.setLocalPosition(hb::Vec3{0, -kArena.y / 2, 0});
  auto& light = beam.addComponent<hb::SpriteView>();
  light.sprite = hb::Sprite::box({5, kArena.y}, "arena_light");
  light.color = {1, 0.95f, 0.75f, 0.12f};
  light.sortingOrder = -7;
  auto& follow = lamp.addComponent<FollowXPos>();
  follow.bx = &trigger(lamp, {3, kArena.y}, {0, -kArena.y / 2});
  follow.setEnabled(false);

  auto& b = root.addComponent<BossRoom>();
  b.BossList1.PowerUp = bosses.stage1;
  b.BossList2.PowerUp = bosses.stage2;
  b.BossList3.PowerUp = bosses.stage3;
  b.posSpawn = {kArena.x * 0.7f, 2, 0};
}

void buildRandomRoom(hb::SceneObject& root, hb::Engine&) {
  root.addComponent<randomRoom>().room = {ChambreTemplate, CorridorTemplate, BossRoomTemplate};
}

// The start hall --------------------------------------------------------------------------------

constexpr float kHallLeft = -36, kHallHeight = 14;

// The player starts on its floor; to the left, an upgrade behind each gate that the story's
// progress opens; to the right, the first room, placed as the hall starts.
void buildArcadeHall(hb::SceneObject& root, hb::Engine& e) {
  const float w = ArcadeHallEnd - kHallLeft, mid = (ArcadeHallEnd + kHallLeft) / 2;
  levelBox(e, root, "Floor", {mid, -kUnder / 2}, {w, kUnder});
  levelBox(e, root, "Roof", {mid, kHallHeight + 0.5f}, {w + 2, 1});
  levelBox(e, root, "LeftWall", {kHallLeft - 0.5f, kHallHeight / 2}, {1, kHallHeight + 2});
  levelBox(e, root, "EndWall", {ArcadeHallEnd - 0.5f, kStorey + kEndWall / 2}, {1, kEndWall});

  auto& gates = root.addComponent<UpgradeSystem>();
  for (size_t i = 0; i < std::size(ArcadeUpgradeFloors); ++i) {
    const float x = -10 - 8 * float(i);
    hb::SceneObject& gate =
        levelBox(e, root, "Gate", {x, kHallHeight / 2}, {1, kHallHeight}, kGate);
    // Its sign: the story floor that opens it.
    hb::SceneObject& sign = e.createObject("Sign", &gate);
    sign.setLocalPosition(hb::Vec3{0, -kHallHeight / 2 + 4.5f, 0});
    auto& text = sign.addComponent<hb::TextLabel>();
    text.text = "REACH " + door::floorLabel(ArcadeUpgradeFloors[i], "-");
    text.characterSize = 0.5f;
    gate.setActive(false);
    gates.levelUpgrade.push_back(ArcadeUpgradeFloors[i]);
    gates.UpgradeWall.emplace_back(&gate);
    if (PowerUp* pu = placePowerUp(e, root.transformPoint({x - 4, 1.6f}), ArcadeUpgradePowers[i]))
      pu->object().setParent(&root);
  }

  hb::SceneObject& entry = e.createObject("Entry", &root);
  entry.setLocalPosition(hb::Vec3{ArcadeHallEnd, 0, 0});
  auto& z = entry.addComponent<TriggerNewZone>();
  z.bx = &trigger(entry, {2, 6}, {1, 3});
  z.pointNewZone = &entry;
}

// Floor helpers ----------------------------------------------------------------------------------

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
  solidBox(root, {1.5f, 4}, kBlock);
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
  for (const BossRoomKind& k : kBossRooms)
    r.addTemplate(k.name,
                  [&k](hb::SceneObject& root, hb::Engine& e) { buildBossRoom(root, e, k); });
  r.addTemplate(RandomRoomTemplate, buildRandomRoom);
  r.addTemplate(WayOnTemplate, buildWayOn);
  for (int p : kBonusPowers)
    r.addTemplate(bonusTemplate(p),
                  [p](hb::SceneObject& root, hb::Engine& e) { buildBonus(root, e, p); });
  for (const auto& stage : kGroups)
    for (const Group& g : stage)
      r.addTemplate(g.name, [&g](hb::SceneObject& root, hb::Engine& e) { buildGroup(root, e, g); });
  r.addTemplate(ArcadeHallTemplate, buildArcadeHall);
  r.addTemplate(ZoneTriggerTemplate, buildZoneTrigger);
  r.addTemplate(ZoneContTemplate, buildZoneCont);
  r.addTemplate(UpgradeGatesTemplate, buildUpgradeGates);
  r.addTemplate(FadingBlockTemplate, buildFadingBlock);
  r.addTemplate(TutoStatZoneTemplate, buildTutoStatZone);
  r.addTemplate(FollowXZoneTemplate, buildFollowXZone);
  r.addTemplate(UnparentGroupTemplate, buildUnparentGroup);
}

} // namespace content
