#include "content/visuals/environment_visuals.h"

#include <string>
#include <vector>

#include "content/audio/clips.h"
#include "content/content.h"
#include "content/levelgen/floor_map.h"
#include "content/ui/canvas_scale.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_view.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "engine/render/tilemap.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/widgets.h"
#include "game/core/records/shared_records.h"
#include "game/world/flow/game_instance.h"
#include "game/world/visuals/backdrop.h"
#include "game/world/visuals/effects.h"
#include "game/world/visuals/parallax.h"

namespace content {
namespace {

using hb::Color;
using hb::SceneObject;
using hb::Vec2;
using hb::Vec3;

// Drawn below everything else: backgrounds sit at z 5 (in front of the camera at -10).
constexpr float kBackZ = 5;

Color mix(Color a, Color b, float t) {
  return {hb::lerp(a.r, b.r, t), hb::lerp(a.g, b.g, t), hb::lerp(a.b, b.b, t),
          hb::lerp(a.a, b.a, t)};
}

ColorEnv sectionPalette() {
  const std::vector<ColorEnv>& palettes = content::colorEnvRecords();
  // The floor about to start: the game state carries it from the menu or the previous floor.
  const GameInstance* gi = GameInstance::get();
  const int s = GameInstance::sectionOf(gi ? gi->Level : GameInstance::levelData);
  if (s >= 1 && s <= int(palettes.size())) return palettes[size_t(s - 1)];
  return ColorEnv{{{0.3f, 0.3f, 0.35f, 1}, {0.55f, 0.75f, 0.95f, 1}}};
}

hb::SpriteView& sprite(SceneObject& o, hb::SpritePtr s, Color c, int order) {
  auto& r = o.addComponent<hb::SpriteView>();
  r.sprite = std::move(s);
  r.color = c;
  r.sortingOrder = order;
  return r;
}

// Sky caps: two wide boxes behind the floor's sky line, one above and one below the camera,
// following it. Past the line's ends they carry on its end colours, taken once the floor has
// coloured the sky; until then (and in a scene without a sky line) they are clear.
void placeSkyCaps(hb::Engine& e, SceneObject& root, SceneObject* camera) {
  constexpr float kSize = 600;
  SceneObject& caps = e.createObject("SkyCaps", &root);
  const Vec2 at = camera ? camera->position2() : Vec2{};
  caps.setLocalPosition(Vec3{at, kBackZ + 0.5f});
  auto& adapt = caps.addComponent<colorGradientAdapt>();
  for (float y : {0.5f * kSize, -0.5f * kSize}) { // above the camera's height, below it
    SceneObject& cap = e.createObject(y > 0 ? "SkyTop" : "SkyBottom", &caps);
    cap.setLocalPosition(Vec3{0, y, 0});
    adapt.limit.emplace_back(
        &sprite(cap, hb::Sprite::box({kSize, kSize}), Color{1, 1, 1, 0}, -101));
  }
  auto& follow = caps.addComponent<ParralaxTree>();
  follow.Speed = 1;
  follow.sizeParallax = 0;
}

// Far hills: follow most of the camera's motion, so they seem far away.
void placeHills(hb::Engine& e, SceneObject& root, const ColorEnv& palette) {
  SceneObject& hills = e.createObject("FarHills", &root);
  hills.setLocalPosition(Vec3{0, -4, kBackZ});
  const Color c = mix(palette.at(0), palette.at(1), 0.6f);
  for (int i = -4; i <= 4; ++i) {
    SceneObject& h = e.createObject("Hill", &hills);
    h.setLocalPosition(Vec3{float(i) * 18, 0, 0});
    const float top = 6 + float((i * 7 + 20) % 5) * 1.5f;
    sprite(h,
           hb::Sprite::polygonShape(
               {{-14, -20}, {-6, top * 0.7f}, {0, top}, {7, top * 0.8f}, {14, -20}}, "hill"),
           c, -90);
  }
  auto& follow = hills.addComponent<ParralaxTree>();
  follow.Speed = 0.85f;
  follow.sizeParallax = 0.2f;
}

// Clouds high up, drifting against the camera and wrapping around it tile by tile.
void placeClouds(hb::Engine& e, SceneObject& root, SceneObject* camera) {
  constexpr float kTile = 60;
  SceneObject& clouds = e.createObject("Clouds", &root);
  clouds.setLocalPosition(Vec3{camera ? camera->position().x : 0, 9, kBackZ});
  for (int i = -2; i <= 2; ++i) {
    SceneObject& c = e.createObject("Cloud", &clouds);
    c.setLocalPosition(Vec3{float(i) * kTile * 0.5f, float((i + 2) % 3) * 2, 0});
    sprite(c, hb::Sprite::capsule({9, 2.2f}), Color{1, 1, 1, 0.55f}, -95);
  }
  auto& drift = clouds.addComponent<Parralax>();
  drift.Speed = 4;
  drift.quad = kTile;
  drift.ObjectSuivre = camera;
}

// A facade of floor and window tiles behind the play area.
void placeFacade(hb::Engine& e, SceneObject& root, const ColorEnv& palette) {
  SceneObject& facade = e.createObject("TileBackdrop", &root);
  facade.setLocalPosition(Vec3{-4, 2, kBackZ});
  auto& map = facade.addComponent<hb::Tilemap>();
  map.sortingOrder = -80;
  map.color = {1, 1, 1, 0.12f};
  auto& tiles = facade.addComponent<randomTileBackground>();
  tiles.TileMapA = &map;
  tiles.tileSol.color = mix(palette.at(0), Color::black(), 0.2f);
  tiles.tileVitre.color = mix(palette.at(1), Color::white(), 0.3f);
  tiles.NumTile = 160;
}

// The frame rate, small in the top-left corner.
void placeFpsLabel(hb::Engine& e, SceneObject& root) {
  SceneObject& canvas = e.createObject("FpsCanvas", &root);
  auto& c = canvas.addComponent<hb::Canvas>();
  c.sortOrder = 50;
  scaleWithScreen(c);
  SceneObject& label = e.createObject("Fps", &canvas);
  label.addComponent<hb::CanvasRect>().place({0, 1}, {0, 1}, {12, -8}, {160, 30});
  auto& text = label.addComponent<hb::ui::Text>();
  text.fontSize = 18;
  text.color = {1, 1, 1, 0.6f};
  text.alignment = {0, 1};
  label.addComponent<frameps>();
}

void buildRedApparition(SceneObject& root, hb::Engine& e) {
  root.setLayer(0);
  auto& mark = root.addComponent<RedApparition>();
  mark.sp = &sprite(root, hb::Sprite::circle(1.2f), Color{0.9f, 0.1f, 0.1f, 0.9f}, 5);
  auto& trigger = root.addComponent<hb::CircleCollider>(0.7f);
  trigger.setTrigger(true);
  mark.bc = &trigger;
  auto& glow = root.addComponent<hb::ParticleSystem>();
  glow.loop = true;
  glow.burstCount = 0;
  glow.rateOverTime = 12;
  glow.startColor = {1, 0.2f, 0.15f, 0.8f};
  glow.startSpeedMin = 0.2f;
  glow.startSpeedMax = 0.8f;
  mark.ps = &glow;
  SceneObject& burst = e.createObject("Burst", &root);
  auto& b = burst.addComponent<hb::ParticleSystem>();
  b.burstCount = 40;
  b.startColor = {1, 0.25f, 0.1f, 1};
  b.startSpeedMin = 3;
  b.startSpeedMax = 7;
  burst.setActive(false);
  mark.exp = &burst;
}

void buildInfiniteOrb(SceneObject& root, hb::Engine&) {
  sprite(root, hb::Sprite::circle(1), Color{0.6f, 0.4f, 1, 0.7f}, 5);
  root.addComponent<ininiteGrow>().orb = clip("blast");
}

void buildInsideBackdrop(SceneObject& root, hb::Engine&) {
  root.setPosition(Vec3{0, 0, kBackZ});
  sprite(root, hb::Sprite::box({40, 24}), Color{0.18f, 0.17f, 0.2f, 1}, -85);
  auto& grid = root.addComponent<InsideBackground>();
  grid.divx = 40;
  grid.divy = 24;
}

void buildMeshQuad(SceneObject& root, hb::Engine&) {
  root.addComponent<hb::MeshView>().color = {1, 1, 1, 0.5f};
  auto& quad = root.addComponent<meshTest>();
  quad.mdw = {0, 1, 2, 0, 2, 3};
}

} // namespace

void registerEnvironmentVisuals() {
  auto& r = hb::Registry::get();
  r.addTemplate("red_apparition", buildRedApparition);
  r.addTemplate("infinite_orb", buildInfiniteOrb);
  r.addTemplate("inside_backdrop", buildInsideBackdrop);
  r.addTemplate("mesh_quad", buildMeshQuad);
}

hb::SceneObject& addEnvironmentVisuals(hb::Engine& e) {
  const ColorEnv palette = sectionPalette();
  SceneObject* camera = e.findByName(CameraObjectName);
  SceneObject& root = e.createObject("EnvironmentVisuals");
  placeSkyCaps(e, root, camera);
  placeHills(e, root, palette);
  placeClouds(e, root, camera);
  placeFacade(e, root, palette);
  placeFpsLabel(e, root);
  return root;
}

} // namespace content
