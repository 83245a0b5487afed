// Background and effect visuals on a headless engine with a real camera object, physics world
// and audio source; one frame of one fixed step at a time.
#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "content/visuals/environment_visuals.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/line_strip.h"
#include "engine/render/mesh_view.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "engine/render/tilemap.h"
#include "engine/ui/widgets.h"
#include "game/core/body/body_constants.h"
#include "game/world/visuals/backdrop.h"
#include "game/world/visuals/effects.h"
#include "game/world/visuals/parallax.h"

using hb::Vec2;
using hb::Vec3;

namespace {

// Holds an engine and a camera object placed away from the origin, so a layer that measured from
// the origin instead of the camera's start would jump on the first step. The pointers refer to
// objects the engine owns. registerAll comes first because some tests instantiate templates by
// name.
class Visuals : public ::testing::Test {
protected:
  void SetUp() override {
    content::registerAll();
    camObject = &engine.createObject(std::string(CameraObjectName));
    camObject->setPosition(Vec3{30, 5, -10});
    camera = &camObject->addComponent<hb::Camera>();
    camera->orthographicSize = 5;
  }
  void moveCamera(Vec2 by) {
    const Vec3 p = camObject->position();
    camObject->setPosition(Vec3{p.x + by.x, p.y + by.y, p.z});
  }
  static void expectAt(const hb::SceneObject& o, Vec2 want, const char* what) {
    EXPECT_NEAR(o.position().x, want.x, 1e-4f) << what;
    EXPECT_NEAR(o.position().y, want.y, 1e-4f) << what;
  }

  hb::Engine engine;
  hb::SceneObject* camObject = nullptr;
  hb::Camera* camera = nullptr;
};

} // namespace

// Both layers start where they are (no jump by the camera's offset from the origin), stay put
// under a still camera and move by their own rule when it moves.
TEST_F(Visuals, ParallaxLayersFollowTheCameraByTheirRules) {
  hb::SceneObject& drift = engine.createObject("drift");
  drift.setPosition(Vec3{2, 1, 5});
  auto& p = drift.addComponent<Parralax>();
  p.Speed = 10;
  hb::SceneObject& line = engine.createObject("line");
  line.setPosition(Vec3{-3, 4, 5});
  line.addComponent<ParralaxTree>().Speed = 0.5f;

  engine.runSteps(10);
  expectAt(drift, {2, 1}, "still camera: drift");
  expectAt(line, {-3, 4}, "still camera: line");
  EXPECT_EQ(line.localScale().x, 1);

  moveCamera({2, 1});
  engine.runSteps(1);
  // Against the camera, times the speed and the step time: (-2, -1) x 10 x 0.02.
  expectAt(drift, {2 - 0.4f, 1 - 0.2f}, "drift after the move");
  EXPECT_EQ(drift.position().z, 5);
  EXPECT_FLOAT_EQ(p.ancientPos, 1.6f);
  // With the camera, times the speed, no time factor.
  expectAt(line, {-3 + 1, 4 + 0.5f}, "line after the move");

  camera->orthographicSize = 10; // zoomed out to twice the start size
  engine.runSteps(1);
  EXPECT_FLOAT_EQ(line.localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(line.localScale().y, 1.2f);
  EXPECT_EQ(line.localScale().z, 0);
  expectAt(drift, {1.6f, 0.8f}, "drift with a still camera again");
}

TEST_F(Visuals, ParallaxLayerWrapsByOneTileAroundTheObjectItFollows) {
  hb::SceneObject& drift = engine.createObject("drift");
  drift.setPosition(Vec3{30, 0, 5});
  auto& p = drift.addComponent<Parralax>();
  p.Speed = 10;
  p.quad = 20;
  p.ObjectSuivre = camObject;
  engine.runSteps(1);
  moveCamera({12, 0}); // camera at 42; the layer drifts to 30 - 2.4, 14.4 behind it
  engine.runSteps(1);
  // The camera's move of 12 shifts the layer by 12 x 10 x 0.02 = 2.4, to 27.6. The gap of 14.4 is
  // less than quad, yet a whole quad of 20 is added, which puts the layer at 47.6, 5.6 ahead of
  // the camera.
  EXPECT_NEAR(drift.position().x, 30 - 2.4f + 20, 1e-4f);

  hb::SceneObject& self = engine.createObject("unwrapped");
  auto& q = self.addComponent<Parralax>();
  q.Speed = 10;
  q.quad = 1;
  // One step lets the layer take the camera's current position as its reference; the later move of
  // 30 is then measured from there.
  engine.runSteps(1);
  EXPECT_EQ(q.ObjectSuivre.get(), &self) << "left unset it follows itself";
  moveCamera({30, 0});
  engine.runSteps(1);
  // The shift of -30 x 10 x 0.02 = -6 is many times quad, but the distance from the layer to
  // itself stays zero, so it is never put back.
  EXPECT_NEAR(self.position().x, -6, 1e-4f) << "no wrap around itself";
}

TEST_F(Visuals, InsideBackgroundSnapsToTheNearestGridPointHalvesToEven) {
  hb::SceneObject& holder = engine.createObject("holder");
  // A parent away from the origin makes a missed detach show up, as the grid positions below are
  // absolute.
  holder.setPosition(Vec3{100, 100, 0});
  hb::SceneObject& back = engine.createObject("back", &holder);
  auto& grid = back.addComponent<InsideBackground>();
  grid.divx = 10;
  grid.divy = 4;
  grid.decal = {1, 0.5f};
  engine.runSteps(1);
  EXPECT_EQ(back.parent(), nullptr) << "detached to the root";
  EXPECT_EQ(grid.cameraF.get(), camObject);

  struct Case {
    Vec2 cam;
    Vec2 want;
  };
  // Each axis is round(camera / div) x div + decal, with exact halves going to the even neighbour.
  // For {25, 6}: 25 / 10 = 2.5 goes to 2, giving 20 + 1; 6 / 4 = 1.5 goes to 2, giving 8 + 0.5.
  // Rounding halves away from zero would give 31 for the first.
  const Case cases[] = {
      {{15, 0}, {20 + 1, 0.5f}},    // 1.5 -> 2
      {{25, 6}, {20 + 1, 8.5f}},    // 2.5 -> 2; 1.5 -> 2
      {{-15, -2}, {-20 + 1, 0.5f}}, // -1.5 -> -2; -0.5 -> 0
      {{14, 9}, {10 + 1, 8.5f}},    // 1.4 -> 1; 2.25 -> 2
      {{36, -10}, {40 + 1, -7.5f}}, // 3.6 -> 4; -2.5 -> -2
  };
  for (const Case& c : cases) {
    camObject->setPosition(Vec3{c.cam, -10});
    engine.runSteps(1);
    expectAt(back, c.want, ("camera at " + std::to_string(c.cam.x)).c_str());
    EXPECT_EQ(back.position().z, 0);
  }
}

TEST_F(Visuals, SkyCapsTakeTheGradientColoursAfterTheFloorColoursIt) {
  hb::SceneObject& sky = engine.createObject("sky");
  auto& line = sky.addComponent<hb::LineStrip>();
  auto& top = engine.createObject("top").addComponent<hb::SpriteView>();
  auto& bottom = engine.createObject("bottom").addComponent<hb::SpriteView>();
  auto& adapt = sky.addComponent<colorGradientAdapt>();
  adapt.lr = &line;
  // Order matters: the first entry takes the line's end colour, the second its start colour.
  adapt.limit = {&top, &bottom};
  engine.runSteps(1);
  // The floor's colouring comes after the caps' start.
  line.startColor = {0.1f, 0.2f, 0.3f, 1};
  line.endColor = {0.7f, 0.8f, 0.9f, 1};
  engine.runSteps(15); // 0.32 s
  EXPECT_EQ(top.color, hb::Color::white());
  // Now 26 steps or 0.52 s have passed, so the copy happens after 0.32 s and by 0.52 s. A copy
  // made at the start would hold the line's colours from before the floor set them.
  engine.runSteps(10);
  EXPECT_EQ(top.color, line.endColor);
  EXPECT_EQ(bottom.color, line.startColor);
}

TEST_F(Visuals, RandomTilesFillTheirRangeAndCountDown) {
  // Zero checks that the count is tested before the first draw: no tile is placed and the count
  // does not go below 0.
  for (int n : {0, 300}) {
    SCOPED_TRACE(n);
    hb::SceneObject& o = engine.createObject("tiles");
    auto& map = o.addComponent<hb::Tilemap>();
    auto& tiles = o.addComponent<randomTileBackground>();
    tiles.TileMapA = &map;
    tiles.tileSol.color = {0.2f, 0.2f, 0.2f, 1};
    tiles.tileVitre.color = {0.5f, 0.7f, 1, 1};
    tiles.NumTile = n;
    engine.runSteps(1);
    EXPECT_EQ(tiles.NumTile, 0);
    if (n == 0) {
      EXPECT_EQ(map.tileCount(), 0u);
      continue;
    }
    // The range is 41 columns by 20 rows. 300 draws with repeats are expected to hit about 251
    // different cells, so 200 is a loose lower bound.
    EXPECT_GT(map.tileCount(), 200u); // 300 draws over 820 cells: some twice
    EXPECT_LE(map.tileCount(), 300u);
    int windows = 0;
    // The scan reaches one cell past each edge, so a range that is off by one is caught.
    for (int x = -1; x <= 41; ++x)
      for (int y = -9; y <= 12; ++y) {
        const hb::Tile* t = map.getTile({x, y});
        if (!t) continue;
        EXPECT_TRUE(x >= 0 && x <= 40 && y >= -8 && y <= 11) << x << "," << y;
        EXPECT_TRUE(t->color == tiles.tileSol.color || t->color == tiles.tileVitre.color);
        windows += t->color == tiles.tileVitre.color;
      }
    EXPECT_GT(windows, 0);
    EXPECT_LT(windows, int(map.tileCount()));
  }
}

TEST_F(Visuals, MeshQuadTakesTheTriangleListEachFrameAndRefusesABadOne) {
  hb::SceneObject* o = engine.instantiate("mesh_quad", {});
  ASSERT_NE(o, nullptr);
  auto* quad = o->getComponent<meshTest>();
  auto* mesh = o->getComponent<hb::MeshView>();
  quad->width = 2;
  quad->height = 3;
  quad->mdw = {0, 2, 3};
  engine.runSteps(1);
  ASSERT_EQ(mesh->vertices().size(), 4u);
  // width and height are half extents: 2 and 3 put opposite corners at (-2, 3) and (2, -3), a quad
  // of 4 by 6.
  EXPECT_EQ(mesh->vertices()[1].pos, Vec2(-2, 3));
  EXPECT_EQ(mesh->vertices()[3].pos, Vec2(2, -3));
  EXPECT_EQ(mesh->indices(), (std::vector<int>{0, 2, 3}));

  hb::log::Capture log;
  // Four vertices allow indices 0 to 3, so 4 is refused and the mesh is left alone, here over two
  // frames.
  quad->mdw = {0, 1, 4};
  engine.runSteps(2);
  EXPECT_EQ(mesh->indices(), (std::vector<int>{0, 2, 3})) << "the last good mesh stays";
  EXPECT_TRUE(meshTest::validIndices({}));
  EXPECT_FALSE(meshTest::validIndices({0, 1}));
}

TEST_F(Visuals, GrowingOrbPlaysOnlyWithEffectsOnAndGrowsEachStep) {
  // The music source's priority doubles as the effects switch: at 128 the orb's sound plays, at
  // 127 it does not. The speaker is created before the orb so that it is there when the orb
  // starts, and each case gets its own engine so the list of plays starts empty.
  for (int priority : {128, 127}) {
    SCOPED_TRACE(priority);
    hb::Engine e;
    hb::SceneObject& speaker = e.createObject("music");
    speaker.addComponent<hb::AudioSource>().priority = priority;
    hb::SceneObject* orb = e.instantiate("infinite_orb", {40, 0});
    ASSERT_NE(orb, nullptr);
    e.runSteps(10);
    auto& audio = e.service<hb::AudioService>();
    ASSERT_EQ(audio.plays().size(), priority == 128 ? 1u : 0u);
    if (priority == 128) {
      EXPECT_FLOAT_EQ(audio.plays()[0].volume, 1);
    }
    // Ten steps of 0.05 bring the scale from 1 to 1.5, with or without the sound.
    EXPECT_NEAR(orb->localScale().x, 1 + 10 * 0.05f, 1e-4f);
    EXPECT_NEAR(orb->localScale().y, 1 + 10 * 0.05f, 1e-4f);
  }
}

TEST_F(Visuals, RedMarkBurstsOnlyForThePlayersSide) {
  hb::SceneObject* mark = engine.instantiate("red_apparition", {0, 0});
  ASSERT_NE(mark, nullptr);
  auto* red = mark->getComponent<RedApparition>();
  engine.runSteps(5);
  ASSERT_TRUE(red->ps->isPlaying());

  // Gravity is off so the limb stays where it is put, overlapping the mark, while the steps run.
  auto body = [&](int layer, Vec2 at) -> hb::SceneObject& {
    hb::SceneObject& b = engine.createObject("limb");
    b.setLayer(layer);
    b.setPosition(at);
    b.addComponent<hb::RigidBody>().setGravityScale(0);
    b.addComponent<hb::BoxCollider>(Vec2{0.5f, 0.5f});
    return b;
  };
  body(EnemySideLayer, {0.2f, 0});
  engine.runSteps(3);
  EXPECT_TRUE(red->sp->enabled() && red->bc->enabled() && !red->exp->activeSelf());

  // The enemy limb still overlaps the mark here, so the change can only come from the player's
  // one.
  body(PlayerSideLayer, {-0.2f, 0});
  engine.runSteps(3);
  EXPECT_FALSE(red->sp->enabled());
  EXPECT_FALSE(red->bc->enabled());
  EXPECT_FALSE(red->ps->isPlaying());
  EXPECT_TRUE(red->exp->activeSelf());
}

TEST_F(Visuals, FrameRateLabelShowsFramesPerSecondSinceStart) {
  hb::SceneObject& label = engine.createObject("fps");
  auto& text = label.addComponent<hb::ui::Text>();
  auto& fps = label.addComponent<frameps>();
  for (int i = 0; i < 100; ++i) engine.frame(0.04f); // 25 frames a second
  EXPECT_NEAR(fps.avgFrameRate, 25, 1e-3f);
  EXPECT_EQ(text.text, "25");
  for (int i = 0; i < 50; ++i) engine.frame(0.03f); // 150 frames in 5.5 s: 27.27...
  EXPECT_EQ(text.text, "27") << "a whole number";
  // A label swapped in shows the number at once, though the number has not changed.
  hb::SceneObject& other = engine.createObject("fps2");
  auto& text2 = other.addComponent<hb::ui::Text>();
  fps.TextFps = &text2;
  // 151 frames in 5.53 s are 27.3, the same whole number as before, so a label written only when
  // the number changes would miss it.
  engine.frame(0.03f);
  EXPECT_EQ(text2.text, "27");
}

// What a floor scene gets from one call: sky caps coloured from the floor's sky line, a tiled
// facade, layers that keep still under a still camera, a frame-rate label.
TEST_F(Visuals, FloorSetPiecesFromOneCall) {
  hb::SceneObject& root = content::addEnvironmentVisuals(engine);
  // The floor's generator builds and colours its sky line after the scene is built.
  hb::SceneObject& sky = engine.createObject("Sky");
  auto& line = sky.addComponent<hb::LineStrip>();
  line.startColor = {0.1f, 0.1f, 0.2f, 1};
  line.endColor = {0.4f, 0.6f, 0.9f, 1};
  // Thirty steps are 0.6 s, past the caps' delay, which is over by 0.52 s in the caps' own test.
  // The sky line may therefore be created after the set pieces, as here.
  engine.runSteps(30);
  EXPECT_EQ(root.findDescendant("SkyTop")->getComponent<hb::SpriteView>()->color, line.endColor);
  EXPECT_EQ(root.findDescendant("SkyBottom")->getComponent<hb::SpriteView>()->color,
            line.startColor);
  EXPECT_GT(root.findDescendant("TileBackdrop")->getComponent<hb::Tilemap>()->tileCount(), 0u);
  const Vec2 hills = root.findDescendant("FarHills")->position2();
  const Vec2 clouds = root.findDescendant("Clouds")->position2();
  engine.runSteps(10);
  EXPECT_EQ(root.findDescendant("FarHills")->position2(), hills);
  EXPECT_EQ(root.findDescendant("Clouds")->position2(), clouds);
  EXPECT_FALSE(root.findDescendant("Fps")->getComponent<hb::ui::Text>()->text.empty());
}

TEST_F(Visuals, SkyCapsStayClearWithoutASkyLine) {
  hb::log::Capture log;
  hb::SceneObject& root = content::addEnvironmentVisuals(engine);
  // With no line to copy from, the caps keep alpha 0 and stay invisible instead of showing as
  // white blocks; the failed lookup is logged within these 0.6 s.
  engine.runSteps(30);
  EXPECT_EQ(root.findDescendant("SkyTop")->getComponent<hb::SpriteView>()->color.a, 0);
  EXPECT_TRUE(log.contains("no sky line")) << log.text();
}
