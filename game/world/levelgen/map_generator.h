#pragma once
// The floor generator. When it starts it reshapes the authored cave outline (floor run P24..P35
// left to right, ceiling P5..P15 right to left, P(39 - p) above floor point p) with the shaping
// recipe of the floor's section, builds the fixed story floors, clears head room, places
// platforms, wall pieces, blocks, enemies and the boss, colours the scene by section and moves
// the exit lift. Points are in the generator's local space. A watchdog reloads the scene when a
// build stops part-way (a missing template, record or list entry).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/core/records/shared_records.h"

namespace hb {
class TerrainShape;
class LineStrip;
class SpriteView;
class AreaForceField;
} // namespace hb

// The outcome of a build step: it ran through, or the build must stop here, and why (a missing
// template, record or list entry). Stopping logs the reason once.
class [[nodiscard]] BuildResult {
public:
  static BuildResult done() { return {}; }
  template <class... A> static BuildResult stop(const A&... why) {
    BuildResult r;
    r.why_ = hb::log::concat(why...);
    hb::log::error("floor build stopped: ", r.why_);
    return r;
  }
  bool stopped() const { return !why_.empty(); }
  const std::string& why() const { return why_; }

private:
  std::string why_;
};

// Objects the finishing step finds by name.
inline constexpr const char* SkyObjectName = "Sky";
inline constexpr const char* TilemapObjectName = "TileBackdrop";

class MapGenerator : public hb::Component {
public:
  int section = 0;            // 1..8
  int level = 0;              // floor within its section, 1..10
  int difficultyLevel = 0;    // enemy budget
  int difficultyLevelMax = 0; // the budget regrows up to this
  hb::Ref<hb::TerrainShape> map;
  hb::Ref<hb::TerrainShape> mapC; // the ground's renderer (the terrain draws itself)
  int posStart = 25;
  hb::Ref<hb::SceneObject> waterObj;
  std::vector<std::string> TextLab; // three tutorial labels
  std::string ZoneTutoRes;
  std::string Paroi;
  std::vector<poweUpCont> enemyZone; // entry s - 1: the enemies of section s, by cost
  std::string RedStick;
  std::vector<std::string> RedStickP; // 0: tutorial figure, 1: figure of ordinary floors
  std::vector<std::string> Story;     // 0 on P24, 1 and 2 on P28 of floors 20 and 50
  bool Finished = false;

  // Placement and colours.
  std::string Platform;
  std::vector<std::string> Box;
  poweUpCont bossZone; // entry s - 1: the boss of section s
  std::vector<ColorEnv> colorsEnviron;
  hb::Ref<hb::LineStrip> sky;
  hb::Ref<hb::SceneObject> Buildings1;
  hb::Ref<hb::SceneObject> Buildings2;
  hb::Ref<hb::SpriteView> spWater;
  hb::Ref<hb::AreaForceField> waterPhys;
  std::vector<hb::Ref<hb::SpriteView>> spHex;
  hb::Ref<hb::SceneObject> AscenseurSortie;
  // Height (world units) a placed character needs above its feet; a spawn point under a sloping
  // ceiling is lowered until the character fits, and one in the floor is lifted onto it.
  float spawnHeadRoom = 2.3f;

  // Consecutive floor builds that stopped part-way and made the watchdog reload. Past
  // kMaxReloads the watchdog stops reloading (a content fault would otherwise reload forever).
  static inline int failedBuilds = 0;
  static constexpr int kMaxReloads = 3;

  void awake() override;
  void start() override;
  void fixedUpdate() override;

  // Shapers: each works on floor point pos and returns the next one.
  int montagne(int pos, float height);
  int montagneTrapezeRect(int pos, float height);
  int montagnedouble(int pos, float height, bool same);
  int montagneTrapezeRectDouble(int pos, float height);
  int solDetruit(int pos, float height);
  int water(int pos);

  BuildResult section0();
  void section1();
  void section2();
  void section3();
  void section4();
  void section5();
  void section6();
  void sectionCompex();
  void ComplexLayout();
  BuildResult Tuto();
  BuildResult Dream1();
  BuildResult Dream2();
  BuildResult Ending1Part();
  BuildResult instantRedStick(int chance);

  BuildResult InstantPlatform();
  BuildResult InstantParoi();
  BuildResult InstantBloc();
  BuildResult InstantEnemy();

  // The watchdog: reloads the scene unless the build finished.
  void FinalCont();

  // Point i of the terrain (local space). The build checks the terrain and its point count before
  // it shapes anything; the terrain itself rejects an index outside the outline.
  hb::Vec2 P(int i) const;
  void setP(int i, hb::Vec2 v);

private:
  BuildResult build();
  BuildResult runRecipe(int floor);
  void clearance();
  BuildResult finish();
  void showWaterTwoInFive();
  void waterRule(bool flag);
  // Creates template name as a child at local position at, then frees it to the scene root
  // with its own scale and its world placement. Null for an unknown template.
  hb::SceneObject* placeFree(const std::string& name, hb::Vec3 at);
  // A child at local position at with the given local scale, kept under the generator.
  hb::SceneObject* placeChild(const std::string& name, hb::Vec3 at, hb::Vec3 scale);
  // placeFree for a character: the spawn point fitted between floor and ceiling first.
  hb::SceneObject* placeFighter(const std::string& name, hb::Vec2 at);
  hb::Vec2 fitBetweenFloorAndCeiling(hb::Vec2 at) const;
  // Moves a placed object so that its solid pieces start clear of the rock: down from a
  // ceiling that cuts into them, then up onto the highest floor under their width.
  void fitToCave(hb::SceneObject& o) const;
  // fixedToo: also the solid pieces with no moving body (a block fixed where it stands).
  static std::optional<hb::Bounds> solidBounds(const hb::SceneObject& o, bool fixedToo = false);
  // Every object with bodies that the build placed (fitted when it finishes, removed when it
  // falls out of the level).
  std::vector<hb::Ref<hb::SceneObject>> placed_;
  int sweepCount_ = 0;
  // The template index of one enemy bought from a non-empty list, taken from budget.
  int buyEnemy(const poweUpCont& list, int& budget);
  // The checked lookups: null (or a stop) where the content lacks the piece.
  const ColorEnv* palette() const;
  const poweUpCont* sectionEnemies() const;
  BuildResult noPalette() const;
  static BuildResult unknown(const std::string& name);
  static BuildResult named(const std::string& name, const char* what);
  static BuildResult entry(const std::vector<std::string>& list, int i, const char* what);
  // placeFree of entry i of list.
  BuildResult placeEntry(const std::vector<std::string>& list, int i, const char* what,
                         hb::Vec3 at);
};
