#include "content/levelgen/floor_map.h"

#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "content/effects/damage_area.h"
#include "content/enemies/enemy_kinds.h"
#include "content/objects/crate.h"
#include "content/objects/hazard_projectile.h"
#include "content/objects/pickups.h"
#include "content/physics_layers.h"
#include "content/rig/fighter_rig.h"
#include "content/weapons/loose_weapon.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/effectors.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "engine/render/sprite_view.h"
#include "engine/render/terrain_shape.h"
#include "engine/render/text_label.h"
#include "engine/render/tilemap.h"
#include "game/core/body/body_constants.h"
#include "game/core/records/shared_records.h"
#include "game/world/flow/zones.h"
#include "game/world/levelgen/map_generator.h"

namespace content {
namespace {

using hb::Vec2;
using hb::Vec3;

// Room a placed fighter of the sheet rig's size needs above its feet.
constexpr float kSpawnHeadRoom = 2.4f;

// The layer that blocks the enemies' line of sight, by its authored name.
int sightLayer(hb::Engine& e) {
  const int layer = e.service<hb::PhysicsWorld>().layerFromName(SightLayerName);
  return layer >= 0 ? layer : 0;
}

// The cave outline in generator units (see MapGenerator for the roles of the points): an outer
// triangle P41, P0, P1 back to P2 (which the step-down keeps on P41) around the rock, the
// shaft's left side P3, P4, the ceiling P5..P15 right to left, the left chamber P16..P23, the
// floor P24..P35 every 2 units, the exit landing P36, P37 and the shaft's right side P38..P41.
std::vector<Vec2> caveOutline() {
  constexpr float floorY = -0.5f, ceilY = 4.4f;
  std::vector<Vec2> p(42);
  p[0] = {50, -60};
  p[1] = {-40, 16};
  p[2] = {30, 16.02f};
  p[3] = {24, 10};
  p[4] = {24, ceilY};
  for (int q = 5; q <= 15; ++q) p[size_t(q)] = {2 + 2.0f * float(39 - q - 24), ceilY};
  p[16] = {0, ceilY};
  p[17] = {-2, ceilY};
  p[18] = {-4, 4};
  p[19] = {-5, 2.5f};
  p[20] = {-5, 0.5f};
  p[21] = {-4.5f, floorY};
  p[22] = {-2, floorY};
  p[23] = {0, floorY};
  for (int i = 24; i <= 35; ++i) p[size_t(i)] = {2 + 2.0f * float(i - 24), floorY};
  p[36] = {26, floorY};
  p[37] = {28, floorY};
  p[38] = {31, floorY};
  p[39] = {31, 6};
  p[40] = {30.5f, 12};
  p[41] = {30, 16};
  return p;
}

hb::SpriteView& sprite(hb::SceneObject& o, hb::SpritePtr s, hb::Color c, int order) {
  auto& r = o.addComponent<hb::SpriteView>();
  r.sprite = std::move(s);
  r.color = c;
  r.sortingOrder = order;
  return r;
}

hb::SceneObject& child(hb::Engine& e, hb::SceneObject& parent, const char* name, Vec3 at) {
  hb::SceneObject& o = e.createObject(name, &parent);
  o.setLocalPosition(at);
  return o;
}

// Background: two building layers and a glowing hexagon, tinted by the finishing step.
void buildBackdrop(hb::Engine& e, hb::SceneObject& gen, MapGenerator& g) {
  auto buildings = [&](const char* name, float z, float baseY, int order, int count) {
    hb::SceneObject& layer = child(e, gen, name, {0, 0, z});
    for (int i = 0; i < count; ++i) {
      const float w = 2.2f + float(i % 3) * 0.8f, h = 5 + float((i * 7) % 5) * 1.6f;
      hb::SceneObject& b = child(e, layer, "Building", {-6 + float(i) * 3.1f, baseY + h / 2, 0});
      sprite(b, hb::Sprite::box({w, h}, "building"), hb::Color::white(), order);
    }
    return &layer;
  };
  g.Buildings1 = buildings("Buildings1", 4, -6, -90, 13);
  g.Buildings2 = buildings("Buildings2", 3, -8, -80, 13);

  hb::SceneObject& hex = child(e, gen, "Hex", {14, 8, 2});
  hex.setLocalScale({3, 3, 1});
  std::vector<Vec2> six;
  for (int i = 0; i < 6; ++i) six.push_back(hb::rotate({0.5f, 0}, 60.0f * float(i)));
  g.spHex.emplace_back(&sprite(hex, hb::Sprite::polygonShape(six, "hex"), hb::Color::white(), -70));
}

// The sky gradient and a plain tile band, each unless the scene already has one by that name (the
// floor scene's environment visuals bring a tile facade).
void addSkyAndTiles(hb::Engine& e, hb::SceneObject& gen) {
  if (!e.findByName(SkyObjectName, true)) {
    hb::SceneObject& skyObj = child(e, gen, SkyObjectName, {0, 0, 5});
    auto& line = skyObj.addComponent<hb::LineStrip>();
    line.useWorldSpace = false;
    line.setPositions(std::vector<Vec3>{{5, -30, 0}, {5, 20, 0}});
    line.setWidth(400);
    line.startColor = {0.05f, 0.05f, 0.08f, 1};
    line.sortingOrder = -100;
  }
  if (!e.findByName(TilemapObjectName, true)) {
    hb::SceneObject& tileObj = child(e, gen, TilemapObjectName, {0, 1.5f, 1});
    auto& tiles = tileObj.addComponent<hb::Tilemap>();
    tiles.sortingOrder = -60;
    const hb::Tile band{{0.6f, 0.6f, 0.6f, 0.2f}, nullptr};
    for (int x = -4; x < 30; x += 2) tiles.setTile({x, 0}, band);
  }
}

void buildWater(hb::Engine& e, hb::SceneObject& gen, MapGenerator& g) {
  // The surface starts at the generator's y 0 and the body reaches far down; the step-down
  // lowers it with the floor.
  hb::SceneObject& w = child(e, gen, "Water", {16, 0, -1});
  const Vec2 size{32, 20};
  auto& box = w.addComponent<hb::BoxCollider>(size);
  box.setOffset({0, -size.y / 2});
  box.setTrigger(true);
  auto& drag = w.addComponent<hb::AreaForceField>();
  drag.forceMagnitude = 0;
  drag.drag = 2;
  drag.angularDrag = 1;
  // Drawn behind every limb (orders -2 to 3), so fighters in it keep their sides' colours.
  constexpr int kWaterOrder = -3;
  auto& s = sprite(w, hb::Sprite::box(size, "water"), {0, 0.9f, 0.9f, 0.45f}, kWaterOrder);
  s.offset = {0, -size.y / 2};
  g.waterObj = &w;
  g.spWater = &s;
  g.waterPhys = &drag;
}

void buildExitLift(hb::Engine& e, hb::SceneObject& gen, MapGenerator& g) {
  hb::SceneObject& lift = child(e, gen, "AscenseurSortie", {28, -0.06f, 0});
  auto& cabin =
      sprite(lift, hb::Sprite::box({0.7f, 0.88f}, "lift"), {0.75f, 0.75f, 0.8f, 0.5f}, -5);
  cabin.outlineColor = {0.15f, 0.15f, 0.2f, 1};
  cabin.outlineWidth = 0.2f;
  hb::SceneObject& rope = child(e, lift, "Rope", {0, 5, 0});
  sprite(rope, hb::Sprite::box({0.05f, 9.2f}, "rope"), {0.2f, 0.2f, 0.2f, 1}, -6);
  g.AscenseurSortie = &lift;
}

void buildFloorMap(hb::SceneObject& root, hb::Engine& e) {
  root.setLocalScale({kMapScale, kMapScale, 1});
  auto& g = root.addComponent<MapGenerator>();
  g.spawnHeadRoom = kSpawnHeadRoom * kBodySize; // a fighter's height and a little more

  hb::SceneObject& ground = child(e, root, "Ground", {0, 0, 0});
  ground.setTag(std::string(GroundTag));
  ground.setLayer(sightLayer(e));
  auto& terrain = ground.addComponent<hb::TerrainShape>();
  const std::vector<Vec2> outline = caveOutline();
  terrain.setPoints(outline);
  terrain.fillColor = hb::Color::white();
  terrain.outlineColor = {0.35f, 0.35f, 0.35f, 1};
  terrain.sortingOrder = 10;
  auto& edge = ground.addComponent<hb::EdgeCollider>();
  edge.setFriction(0.8f);
  terrain.rebuildCollider(); // the authored cave, until the build reshapes it
  g.map = &terrain;
  g.mapC = &terrain;

  buildBackdrop(e, root, g);
  addSkyAndTiles(e, root);
  buildWater(e, root, g);
  buildExitLift(e, root, g);

  g.TextLab = {"tuto_label_0", "tuto_label_1", "tuto_label_2"};
  g.ZoneTutoRes = "tuto_zone";
  g.Paroi = "paroi";
  g.Platform = "floor_platform";
  // Blocks along the floor: crates to strike into enemies, power caches, an energy box with its
  // barrier, a loose weapon for a kick to take up, a damage zone to step around and a hanging
  // energy ball that bursts on whoever walks into it (or on a weapon that strikes it).
  // Caches are four in ten, so about every other floor offers a power.
  g.Box = {CrateTemplate,       PowerCacheTemplate, PowerCacheTemplate,  CrateTemplate,
           EnergyBoxTemplate,   PowerCacheTemplate, LooseWeaponTemplate, DamageZoneTemplate,
           HazardBlastTemplate, PowerCacheTemplate};
  g.RedStick = "red_stick";
  g.RedStickP = {"red_stick_tuto", "red_stick_watcher"};
  g.Story = {"story_gate", "story_dream_1", "story_dream_2"};
  g.enemyZone = enemyZoneRecords();
  g.bossZone = bossZoneRecord();
  g.colorsEnviron = colorEnvRecords();
}

// Pieces ---------------------------------------------------------------------------------------

void staticBox(hb::SceneObject& root, hb::Color c, int layer) {
  root.setLayer(layer);
  auto& box = root.addComponent<hb::BoxCollider>(Vec2{1, 1});
  box.setFriction(0.8f);
  auto& s = sprite(root, hb::Sprite::box({1, 1}, root.name()), c, 8);
  s.outlineColor = {0.1f, 0.1f, 0.1f, 1};
  s.outlineWidth = 0.05f;
}

void label(hb::SceneObject& root, const char* text) {
  auto& t = root.addComponent<hb::TextLabel>();
  t.text = text;
  t.characterSize = 0.6f;
  t.sortingOrder = 50;
}

// A standing figure: a body on the loose-object layer (it rests on the level and touches no
// fighter), rotation frozen.
void figure(hb::SceneObject& root, hb::Engine& e, hb::Color c, float height) {
  root.setLayer(LooseObjectLayer);
  auto& body = root.addComponent<hb::RigidBody>();
  body.setMass(3);
  body.setFreezeRotation(true);
  auto& box = root.addComponent<hb::BoxCollider>(Vec2{0.5f, height});
  box.setOffset({0, height / 2});
  box.setFriction(0.9f);
  auto& torso = sprite(root, hb::Sprite::capsule({0.35f, height * 0.7f}, "figure"), c, 6);
  torso.offset = {0, height * 0.35f};
  hb::SceneObject& head = e.createObject("Head", &root);
  head.setLocalPosition({0, height * 0.85f, 0});
  sprite(head, hb::Sprite::circle(height * 0.3f, "figure head"), c, 6);
}

void storyPiece(hb::SceneObject& root, hb::Engine& e, const char* text, hb::Color c) {
  sprite(root, hb::Sprite::circle(0.8f, "story"), c, 4);
  hb::SceneObject& t = e.createObject("Text", &root);
  t.setLocalPosition({0, 1.2f, 0});
  label(t, text);
}

// A copy of a template under parent at a local position.
void attach(hb::Engine& e, hb::SceneObject& parent, const char* templ, Vec3 at) {
  if (hb::SceneObject* o = e.instantiate(templ, parent.position2(), 0, &parent))
    o->setLocalPosition(at);
}

void registerPieces() {
  auto& r = hb::Registry::get();
  // Ground to the feet, so a fighter standing on it keeps its footing.
  r.addTemplate("floor_platform", [](hb::SceneObject& root, hb::Engine&) {
    root.setTag(std::string(GroundTag));
    staticBox(root, hb::Color::white(), 0);
  });
  r.addTemplate("paroi", [](hb::SceneObject& root, hb::Engine& e) {
    root.setTag(std::string(GroundTag));
    staticBox(root, {0.45f, 0.42f, 0.4f, 1}, sightLayer(e));
  });
  // The tutorial's zone: whoever of the player's side walks over it is left weak and tired.
  r.addTemplate("tuto_zone", [](hb::SceneObject& root, hb::Engine&) {
    auto& box = root.addComponent<hb::BoxCollider>(Vec2{1, 1});
    box.setTrigger(true);
    root.addComponent<SetStatTuto>();
    sprite(root, hb::Sprite::box({1, 1}, "tuto zone"), {1, 0.9f, 0.3f, 0.35f}, 2);
  });
  const char* lessons[3] = {"Move with the left stick", "Jump over the ledge",
                            "Strike with the buttons"};
  for (int i = 0; i < 3; ++i)
    r.addTemplate("tuto_label_" + std::to_string(i),
                  [text = lessons[i]](hb::SceneObject& root, hb::Engine&) { label(root, text); });
  // The ending's figure stands before an orb that swells without end.
  r.addTemplate("red_stick", [](hb::SceneObject& root, hb::Engine& e) {
    figure(root, e, {0.85f, 0.1f, 0.1f, 1}, 2.4f);
    attach(e, root, "infinite_orb", {0, 1.2f, 1});
  });
  // The watching figures carry a red mark that bursts when the player's side reaches them.
  r.addTemplate("red_stick_tuto", [](hb::SceneObject& root, hb::Engine& e) {
    figure(root, e, {0.85f, 0.15f, 0.15f, 1}, 1.8f);
    attach(e, root, "red_apparition", {0, 0.9f, -0.1f});
  });
  r.addTemplate("red_stick_watcher", [](hb::SceneObject& root, hb::Engine& e) {
    figure(root, e, {0.7f, 0.05f, 0.05f, 1}, 1.8f);
    attach(e, root, "red_apparition", {0, 0.9f, -0.1f});
  });
  // The gate glows with a quad; the dreams put a dim room behind the floor.
  r.addTemplate("story_gate", [](hb::SceneObject& root, hb::Engine& e) {
    storyPiece(root, e, "The way up starts here", {0.9f, 0.9f, 1, 0.8f});
    attach(e, root, "mesh_quad", {0, 0, 0.1f});
  });
  r.addTemplate("story_dream_1", [](hb::SceneObject& root, hb::Engine& e) {
    storyPiece(root, e, "A dream of the first climb", {0.6f, 0.8f, 1, 0.8f});
    attach(e, root, "inside_backdrop", {0, 0, 0});
  });
  r.addTemplate("story_dream_2", [](hb::SceneObject& root, hb::Engine& e) {
    storyPiece(root, e, "A dream of the long fall", {1, 0.7f, 0.6f, 0.8f});
    attach(e, root, "inside_backdrop", {0, 0, 0});
  });
}

// Records --------------------------------------------------------------------------------------

std::optional<nlohmann::json> readJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    hb::log::error(path, ": cannot be read");
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& ex) {
    hb::log::error(path, ": ", ex.what());
    return std::nullopt;
  }
}

std::string recordPath(const char* file) { return dir() + "/records/" + file; }

} // namespace

const std::vector<poweUpCont>& enemyZoneRecords() {
  static const std::vector<poweUpCont> lists = [] {
    std::vector<poweUpCont> out;
    const std::string path = recordPath("enemy_zone.json");
    auto j = readJson(path);
    if (!j || !j->is_array()) {
      if (j) hb::log::error(path, ": must be a list of records");
      return out;
    }
    for (size_t i = 0; i < j->size(); ++i) {
      auto rec = poweUpCont::fromJson((*j)[i], path + "[" + std::to_string(i) + "]");
      if (!rec) return std::vector<poweUpCont>{};
      out.push_back(std::move(*rec));
    }
    return out;
  }();
  return lists;
}

const poweUpCont& bossZoneRecord() {
  static const poweUpCont bosses = [] {
    const std::string path = recordPath("boss_zone.json");
    auto j = readJson(path);
    std::optional<poweUpCont> rec = j ? poweUpCont::fromJson(*j, path) : std::nullopt;
    return rec ? *rec : poweUpCont{};
  }();
  return bosses;
}

const std::vector<ColorEnv>& colorEnvRecords() {
  static const std::vector<ColorEnv> palettes = ColorEnv::loadList(recordPath("color_env.json"));
  return palettes;
}

FloorMap addFloorMap(hb::Engine& engine) {
  FloorMap out;
  out.root = engine.instantiate(FloorMapTemplate, {0, 0});
  if (!out.root) return out;
  out.generator = out.root->getComponent<MapGenerator>();
  if (out.generator) out.exitLift = out.generator->AscenseurSortie;
  return out;
}

void registerFloorPreview(); // floor_preview.cpp

void registerFloorMap() {
  registerPieces();
  registerAmbush();
  registerThrower();
  registerFloorPreview();
  hb::Registry::get().addTemplate(FloorMapTemplate, buildFloorMap);
}

} // namespace content
