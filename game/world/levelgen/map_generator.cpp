/*
 * Bends a terrain outline into a floor, fills it with bodies and colours it, all within one
 * frame's start. build derives section and level from the floor index, lets that section's recipe
 * move the outline points, then widens tight spots, places content and finishes collider, tints
 * and exit. Each stage reads the points left by the stage before, so their order matters. The
 * shaping and placing code pairs floor point p with ceiling point 39 - p. A failure travels up as
 * a stopped BuildResult, Finished stays false, and FinalCont then reloads the scene for another
 * random try.
 */
#include "game/world/levelgen/map_generator.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/effectors.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "engine/render/sprite_view.h"
#include "engine/render/terrain_shape.h"
#include "engine/render/tilemap.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/world/flow/floors.h"
#include "game/world/flow/game_instance.h"
#include "game/world/services/in_game_sound_manag.h"

using hb::Vec2;
using hb::Vec3;

namespace {

// Indices 0 to 41, the highest being the one ComplexLayout shifts. build refuses a shorter
// terrain, so the shapers index points without checking.
constexpr int kPointsUsed = 42;
// The outline runs a placed body is fitted between: the floor (with the left chamber and the
// exit landing) and the ceiling with the shaft's left side.
constexpr int kFloorFirst = 23, kFloorLast = 38;
// The scans read points i and i + 1, so the last index of a run is the end of its last segment.
constexpr int kCeilingFirst = 3, kCeilingLast = 16;
constexpr float kClearance = 0.02f; // world units between a fitted body and the rock
constexpr float kFallDepth = 50;    // world units below the lowest floor point: out of the level
constexpr int kSweepSteps = 50;     // steps between two looks for bodies out of the level

Vec2 mid(Vec2 a, Vec2 b) { return (a + b) * 0.5f; }

// Alpha is multiplied along with the colour, so a caller that needs an opaque result sets it
// afterwards, as tintAll does in finish.
hb::Color scaled(hb::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

} // namespace

// start schedules the method by this string, so the two spellings have to match.
void MapGenerator::awake() { bindMethod("FinalCont", &MapGenerator::FinalCont); }

void MapGenerator::start() {
  invoke("FinalCont", 0.1f);
  // A stopped build is logged where it stopped and leaves Finished unset: the watchdog takes it
  // from here.
  (void)build();
}

// A finished floor clears the failure count. An unfinished one reloads the scene until the count
// reaches kMaxReloads, so a floor that cannot be built does not reload forever; that works only as
// long as the count outlives the reload.
void MapGenerator::FinalCont() {
  if (Finished) {
    failedBuilds = 0;
    return;
  }
  // failedBuilds holds the earlier failures here, not the present one, hence the + 1 in the
  // message: with a limit of 3, the fourth failure is reported as 4 and no reload follows.
  if (failedBuilds >= kMaxReloads) {
    hb::log::error("floor build failed ", failedBuilds + 1,
                   " times in a row; the floor is left as it stands");
    return;
  }
  ++failedBuilds;
  if (InGameSoundManag* music = InGameSoundManag::instanceMusic.get()) music->FollowCam = false;
  engine().reloadScene();
}

// Build --------------------------------------------------------------------------------------

BuildResult MapGenerator::build() {
  // Dropped first, so an early return at any later step leaves it false for FinalCont.
  Finished = false;
  placed_.clear();
  // Tested once here; the recipes and ComplexLayout use waterObj without a check.
  if (!waterObj) return BuildResult::stop("no water object");
  // Hidden by default: the two-in-five rule leaves the water as it is on a failed draw, so
  // otherwise its authored state would show through.
  waterObj->setActive(false);
  posStart = 25;
  if (!map) return BuildResult::stop("no terrain");
  if (map->pointCount() < kPointsUsed)
    return BuildResult::stop("the terrain has ", map->pointCount(), " points, ", kPointsUsed,
                             " needed");

  // Used as a divisor below, so 0 or less counts as 1.
  const int modulo = std::max(1, GameInstance::bossModulo);
  int floor = GameInstance::levelData;
  if (floor < 0 || floor >= floors::kCount) {
    hb::log::warn("floor index ", floor, " is outside 0..", floors::kEnding, "; clamped");
    // Clamping to 0 or more also means the floor can never equal -1, which a recipe uses for "no
    // fixed floor".
    floor = std::clamp(floor, 0, floors::kEnding);
  }
  // With a modulo of 10, floor 23 gives section 23 / 10 + 1 = 3 and level 23 % 10 + 1 = 4.
  section = floor / modulo + 1;
  level = floor % modulo + 1;
  // difficultyLevel is the enemy budget: it takes the recipe's bonus and is spent on purchases.
  // difficultyLevelMax keeps the bare level, the limit up to which InstantEnemy lets the budget
  // recover.
  difficultyLevel = difficultyLevelMax = level;

  if (BuildResult r = runRecipe(floor); r.stopped()) return r;
  // Fixed floors have placed their content in runRecipe. On the others clearance comes first,
  // because the four placers compute positions from the points and would be off if these moved
  // later.
  if (!floors::isFixed(floor)) {
    clearance();
    for (auto place : {&MapGenerator::InstantPlatform, &MapGenerator::InstantParoi,
                       &MapGenerator::InstantBloc, &MapGenerator::InstantEnemy})
      if (BuildResult r = (this->*place)(); r.stopped()) return r;
  }
  return finish();
}

namespace {

// How a section's recipe shows the water after shaping.
enum class WaterShown {
  TwoInFive,         // shown on two draws in five, else left as it is
  TwoInFiveOrHidden, // the same, else hidden on one draw in nine; always shown on waterFloor
  OneInThree         // shown on one draw in three, else hidden; never shown on waterFloor
};

// The recipe of one section: its story floor (built by its own routine), the budget bonus, the
// shapers drawn from (one draw picks the entry), the water and the watcher's chance.
using Shaper = void (MapGenerator::*)();
constexpr int kMaxShapers = 5;

// On fixedFloor, fixedBuild replaces everything else in the row; bonus, shapers, water and watcher
// apply to the section's other floors.
struct Recipe {
  int fixedFloor;                            // -1: none
  BuildResult (MapGenerator::*fixedBuild)(); // builds fixedFloor
  int budgetBonus;
  std::array<Shaper, kMaxShapers> shapers; // the first entries; the rest null
  WaterShown water;
  int waterFloor;    // -1: none
  int watcherChance; // one in this many floors has a watcher; 0: never
};

using G = MapGenerator;
// Row order is section order. Repeating an entry weights the draw: in the sixth row section4
// stands twice among four, so it comes up half the time.
const Recipe kRecipes[floors::kSections] = {
    {floors::kTutorial, &G::section0, 0, {&G::section2}, WaterShown::TwoInFive, -1, 0},
    {-1, nullptr, 1, {&G::section1}, WaterShown::TwoInFive, -1, 0},
    {floors::kFirstDream,
     &G::Dream1,
     5,
     {&G::section1, &G::section2},
     WaterShown::TwoInFive,
     -1,
     30},
    {-1, nullptr, 2, {&G::section3, &G::section4}, WaterShown::TwoInFiveOrHidden, 39, 0},
    {-1, nullptr, 3, {&G::section6}, WaterShown::TwoInFive, -1, 0},
    {floors::kSecondDream,
     &G::Dream2,
     3,
     {&G::section3, &G::section6, &G::section4, &G::section4},
     WaterShown::TwoInFiveOrHidden,
     -1,
     10},
    {-1, nullptr, 1, {&G::section5}, WaterShown::OneInThree, 69, 0},
    {floors::kEnding,
     &G::Ending1Part,
     30,
     {&G::section1, &G::section2, &G::section3, &G::section5, &G::section6},
     WaterShown::TwoInFiveOrHidden,
     -1,
     2},
};

} // namespace

BuildResult MapGenerator::runRecipe(int floor) {
  // The section depends on bossModulo, and a small modulo can carry it past the table; the index
  // below relies on this test.
  if (section < 1 || section > floors::kSections)
    return BuildResult::stop("no recipe for section ", section);
  const Recipe& recipe = kRecipes[section - 1];
  if (floor == recipe.fixedFloor) return (this->*recipe.fixedBuild)();

  hb::Random& rnd = engine().random();
  difficultyLevel += recipe.budgetBonus;
  // Shapers fill the array from the front, so the number of non-null entries is also the range of
  // the draw. With a single shaper no random number is drawn.
  const int n = int(std::count_if(recipe.shapers.begin(), recipe.shapers.end(),
                                  [](Shaper s) { return s != nullptr; }));
  (this->*recipe.shapers[size_t(n > 1 ? rnd.range(0, n - 1) : 0)])();
  sectionCompex();
  switch (recipe.water) {
  case WaterShown::TwoInFive:
    showWaterTwoInFive();
    break;
  case WaterShown::TwoInFiveOrHidden:
    waterRule(rnd.range(0, 4) < 2 || floor == recipe.waterFloor);
    break;
  case WaterShown::OneInThree:
    waterObj->setActive(rnd.range(0, 2) == 0 && floor != recipe.waterFloor);
    break;
  }
  if (section == floors::kSections)
    hb::log::info("floor ", floor, ": last section, budget ", difficultyLevel);
  return recipe.watcherChance > 0 ? instantRedStick(recipe.watcherChance) : BuildResult::done();
}

void MapGenerator::showWaterTwoInFive() {
  if (engine().random().range(0, 4) <= 1) waterObj->setActive(true);
}

// Matters most after section4, which has already shown the water: it then stays unless the flag
// fails and the one-in-nine draw hits, 3/5 * 1/9, or one floor in 15 where no waterFloor applies.
void MapGenerator::waterRule(bool flag) {
  if (flag)
    waterObj->setActive(true);
  else if (engine().random().range(0, 8) == 3)
    waterObj->setActive(false);
}

// Points -------------------------------------------------------------------------------------

Vec2 MapGenerator::P(int i) const { return map ? map->getPosition(i) : Vec2{}; }

// Points are in the generator's local space; world positions need object().transformPoint. Without
// a terrain this does nothing and P returns the origin.
void MapGenerator::setP(int i, Vec2 v) {
  if (map) map->setPosition(i, v);
}

// Recipes ------------------------------------------------------------------------------------

BuildResult MapGenerator::section0() { return Tuto(); }

// One height factor serves the whole floor, while montagne draws a fresh lift per call. Shapers
// return a larger index than they got, so these loops end; steps of 2 or 4 from 25 never start
// past 33.
void MapGenerator::section1() {
  const float h = engine().random().range(0.4f, 0.9f);
  while (posStart < 35) posStart = montagne(posStart, h);
}

void MapGenerator::section2() {
  const float h = engine().random().range(0.5f, 1.0f);
  hb::log::info("floor shape: terraces of height ", h);
  while (posStart < 35) posStart = montagneTrapezeRect(posStart, h);
}

void MapGenerator::section3() {
  const float a = engine().random().range(0.6f, 1.0f);
  hb::log::info("floor shape: broken ground ", a);
  while (posStart < 35) posStart = solDetruit(posStart, a);
}

void MapGenerator::section4() {
  waterObj->setActive(true);
  while (posStart < 35) posStart = water(posStart);
}

void MapGenerator::section5() {
  hb::Random& rnd = engine().random();
  const float h = rnd.range(0.4f, 0.9f);
  // True on four draws in ten (6 to 9) and kept for the whole floor; the ceiling then copies the
  // floor's shifts and the passage keeps its height.
  const bool same = rnd.range(0, 9) > 5;
  while (posStart < 35) posStart = montagnedouble(posStart, h, same);
}

void MapGenerator::section6() {
  const float h = engine().random().range(0.4f, 0.9f);
  while (posStart < 35) posStart = montagneTrapezeRectDouble(posStart, h);
}

void MapGenerator::sectionCompex() { ComplexLayout(); }

// Shapers ------------------------------------------------------------------------------------

int MapGenerator::montagne(int p, float h) {
  hb::Random& rnd = engine().random();
  // Moves segment p to p + 1 as one piece, by up to 2 * 0.9 = 1.8 at the largest h. The ceiling
  // stays, so the gap may shrink until clearance runs.
  const float r = rnd.range(-2.0f, 2.0f);
  for (int i : {p, p + 1}) setP(i, P(i) + Vec2{0, r * h});
  return rnd.range(0, 1) == 0 ? p + 4 : p + 2;
}

// Moves the segment by whole steps of h and pushes one of its ends outward by 2. A step of 0 is
// taken as 1, so the terrace always changes height and 1 comes up twice as often as the other
// steps. Going on at p + 4 leaves two unmoved points between terraces.
int MapGenerator::montagneTrapezeRect(int p, float h) {
  hb::Random& rnd = engine().random();
  int k = rnd.range(-2, 2);
  if (k == 0) {
    k = 1;
    hb::log::info("terrace step of 0 taken as 1");
  }
  if (rnd.range(0, 1) == 0)
    setP(p, P(p) - Vec2{2, 0});
  else
    setP(p + 1, P(p + 1) + Vec2{2, 0});
  for (int i : {p, p + 1}) setP(i, P(i) + Vec2{0, float(k) * h});
  return p + 4;
}

int MapGenerator::montagnedouble(int p, float h, bool same) {
  hb::Random& rnd = engine().random();
  const int k = rnd.range(-2, 2);
  for (int i : {p, p + 1}) setP(i, P(i) + Vec2{0, float(k) * h});
  // The facing ceiling segment is 39 - p to 38 - p, so 14 and 13 for p = 25. When it does not copy
  // the floor it draws from -4 to 2, which leans towards a lower ceiling.
  const float c = same ? float(k) * h : float(rnd.range(-4, 2)) * h;
  for (int i : {39 - p, 38 - p}) setP(i, P(i) + Vec2{0, c});
  return rnd.range(0, 1) == 0 ? p + 4 : p + 2;
}

int MapGenerator::montagneTrapezeRectDouble(int p, float h) {
  hb::Random& rnd = engine().random();
  // Ceiling and floor steps are drawn independently, each taken as 1 when it comes out 0.
  int kc = rnd.range(-4, 2);
  int kf = rnd.range(-2, 2);
  if (kc == 0) kc = 1;
  if (kf == 0) kf = 1;
  if (rnd.range(0, 1) == 0)
    setP(p, P(p) - Vec2{2, 0});
  else
    setP(p + 1, P(p + 1) + Vec2{2, 0});
  for (int i : {p, p + 1}) setP(i, P(i) + Vec2{0, float(kf) * h});
  // Ceiling indices run against the floor's: 39 - p faces p and moves left, 38 - p faces p + 1 and
  // moves right, so this widens the segment too.
  if (rnd.range(0, 1) == 0)
    setP(39 - p, P(39 - p) - Vec2{2, 0});
  else
    setP(38 - p, P(38 - p) + Vec2{2, 0});
  for (int i : {39 - p, 38 - p}) setP(i, P(i) + Vec2{0, float(kc) * h});
  return p + 4;
}

int MapGenerator::solDetruit(int p, float) {
  hb::Random& rnd = engine().random();
  const float r = rnd.range(-1.0f, 1.0f);
  // Subtracting this step puts point p at the height of p - 1 plus r: with heights 3 and 5, d is
  // 2, and r = 0.5 gives 5 + 0.5 - 2 = 3.5. As p - 1 may itself have just moved, the heights
  // wander from point to point.
  const float d = P(p).y - P(p - 1).y;
  hb::log::info("broken ground at ", p, ": step ", d);
  const float fx = rnd.range(-1.0f, 1.0f);
  setP(p, P(p) + Vec2{fx, r - d});
  const float cx = rnd.range(-1.0f, 1.0f);
  // The facing ceiling point gets the same vertical shift, so the gap at p is unchanged.
  setP(39 - p, P(39 - p) + Vec2{cx, r - d});
  return rnd.range(0, 1) == 0 ? p + 2 : p + 1;
}

// Sets the height from the previous point rather than from its own. With r between -1 and 0.8 the
// ground tends to sink over the ten points 25 to 34.
int MapGenerator::water(int p) {
  hb::Random& rnd = engine().random();
  const float r = rnd.range(-1.0f, 0.8f);
  const float dx = rnd.range(-1.0f, 1.0f);
  setP(p, {P(p).x + dx, P(p - 1).y + r});
  return p + 1;
}

void MapGenerator::ComplexLayout() {
  hb::Random& rnd = engine().random();
  const int i0 = rnd.range(24, 32);
  const float r = rnd.range(-4.0f, 0.1f);
  // Everything from i0 to the end moves together, so the floor gets a single step at i0 and the
  // exit part keeps its shape.
  for (int i = i0; i <= 41; ++i) setP(i, P(i) + Vec2{0, r});
  // Point 2 has to follow the end of the outline that was just shifted; the 0.02 keeps the two
  // points from coinciding.
  setP(2, P(41) + Vec2{0, 0.02f});
  const float dy = rnd.range(-15.0f, -5.0f);
  Vec3 w = waterObj->position();
  waterObj->setPosition(Vec3{w.x, w.y + dy, w.z});
  // Lowers ceiling points in pairs on half the draws. Skipping 2 after a lowered pair means no
  // point drops twice here; the highest index touched is 16, when i is 15.
  for (int i = rnd.range(3, 14); i < 16;) {
    if (rnd.range(0, 1) == 0) {
      setP(i, P(i) - Vec2{0, 2});
      setP(i + 1, P(i + 1) - Vec2{0, 2});
      i += 2;
    } else {
      i += 1;
    }
  }
}

// Visits the facing pairs from 25 and 14 to 34 and 5 and pushes down floor points that leave less
// than 1 of height. The ceiling is not raised: with top at 3, a floor point at 2.5 lands at 2,
// give or take 0.1.
void MapGenerator::clearance() {
  hb::Random& rnd = engine().random();
  for (int k = 0; k <= 9; ++k) {
    const int p = 25 + k, q = 14 - k;
    const float top = P(q).y;
    // Both neighbours are held against the same ceiling point, so a low one also clears the ground
    // on either side of it.
    const int pts[3] = {p, p + 1, p - 1};
    float ys[3];
    for (int j = 0; j < 3; ++j) ys[j] = P(pts[j]).y;
    for (int j = 0; j < 3; ++j) {
      if (ys[j] <= top - 1) continue;
      const float x = P(pts[j]).x + rnd.range(-0.1f, 0.1f);
      setP(pts[j], {x, top - 1 + rnd.range(-0.1f, 0.1f)});
    }
    // Points closer than about 0.03 are pulled apart, so the segment between them keeps some
    // length.
    if ((P(p) - P(p + 1)).sqrMagnitude() < 0.001f) setP(p, P(p) - Vec2{0.1f, 0});
    if ((P(q) - P(q - 1)).sqrMagnitude() < 0.001f) setP(q, P(q) - Vec2{0.1f, 0});
  }
}

// Fixed floors -------------------------------------------------------------------------------

BuildResult MapGenerator::Tuto() {
  // Part of the layout shifts authored points and part sets absolute coordinates, so it counts on
  // the authored outline. Labels, walls and fighters read the points afterwards and depend on
  // these moves being done.
  for (int i : {19, 18}) setP(i, P(i) + Vec2{0, 0.5f});
  for (int i : {17, 16, 15, 14}) setP(i, P(i) - Vec2{0, 3.5f});
  setP(13, P(13) + Vec2{-2, -2});
  setP(12, {8.64f, 2.4f});
  setP(11, {8.64f, -1.3f});
  setP(10, {8.88f, -1.3f});
  setP(9, {8.88f, -1.18f});
  setP(8, {13.07007f, -1.18f});
  setP(7, {13.07007f, 2});
  setP(25, P(25) + Vec2{2, 0});
  for (int i : {26, 27}) setP(i, P(i) + Vec2{0, 1});
  for (int i = 28; i <= 32; ++i) setP(i, P(i) + Vec2{-2, -2});
  for (int i : {33, 34, 35}) setP(i, P(i) - Vec2{0, 2});

  const Vec2 labelAt[3] = {P(17) + Vec2{-0.3f, 0.3f}, P(8) + Vec2{-0.7f, 0.1f},
                           P(28) + Vec2{-0.7f, 0.1f}};
  for (int i = 0; i < 3; ++i) {
    if (BuildResult r = entry(TextLab, i, "TextLab"); r.stopped()) return r;
    if (!placeFree(TextLab[size_t(i)], Vec3{labelAt[i], -0.49f}))
      return unknown(TextLab[size_t(i)]);
  }

  if (BuildResult r = named(Paroi, "Paroi"); r.stopped()) return r;
  const hb::Vec3 wallScale{0.1f, 0.44f, 0};
  for (Vec2 at : {P(11) + Vec2{0.1f, -0.5f}, P(8) + Vec2{-0.1f, -0.55f}}) {
    // placeChild makes no entry in placed_, so finish leaves these walls exactly where the layout
    // puts them.
    hb::SceneObject* wall = placeChild(Paroi, Vec3{at, 0}, wallScale);
    if (!wall) return unknown(Paroi);
    wall->setParent(nullptr, true);
    wall->setLocalRotation(wall->localRotation() + 90);
  }
  if (BuildResult r = named(ZoneTutoRes, "ZoneTutoRes"); r.stopped()) return r;
  if (!placeChild(ZoneTutoRes, Vec3{6.83488f, 0.51855f, 0}, Vec3{1.956971f, 0.1302437f, 1}))
    return unknown(ZoneTutoRes);

  if (enemyZone.empty()) return BuildResult::stop("no enemy list for the tutorial");
  // Both fighters use entry 2 of the first list, which therefore needs at least three names.
  if (BuildResult r = entry(enemyZone[0].PowerUp, 2, "enemyZone[0]"); r.stopped()) return r;
  const std::string& pupil = enemyZone[0].PowerUp[2];
  for (Vec2 at : {mid(P(34), P(35)) + Vec2{0, 0.5f}, mid(P(32), P(33)) + Vec2{0, 0.5f}}) {
    hb::SceneObject* e = placeFighter(pupil, at);
    if (!e) return unknown(pupil);
    if (auto* ai = e->getComponentInChildren<ennemyManag>(true))
      std::fill(ai->chanceAbilities.begin(), ai->chanceAbilities.end(), 0);
  }
  return placeEntry(RedStickP, 0, "RedStickP", Vec3{P(27) + Vec2{-0.12f, 0.09f}, 0});
}

// The outline stays as authored; two Story entries are set at points 28 and 24. Dream2 differs
// only in taking entry 2 instead of 1.
BuildResult MapGenerator::Dream1() {
  if (BuildResult r = placeEntry(Story, 1, "Story", Vec3{P(28) + Vec2{0, 0.56f}, 0}); r.stopped())
    return r;
  return placeEntry(Story, 0, "Story", Vec3{P(24), 0});
}

BuildResult MapGenerator::Dream2() {
  if (BuildResult r = placeEntry(Story, 2, "Story", Vec3{P(28) + Vec2{0, 0.56f}, 0}); r.stopped())
    return r;
  return placeEntry(Story, 0, "Story", Vec3{P(24), 0});
}

// Sinks a symmetric hollow around point 29: 0.5 at its rim, then 1.1, then 1.7 at points 28 to 30.
// The body stands at the bottom, so it is placed after the points have moved.
BuildResult MapGenerator::Ending1Part() {
  for (int i : {26, 32}) setP(i, P(i) - Vec2{0, 0.5f});
  for (int i : {27, 31}) setP(i, P(i) - Vec2{0, 1.1f});
  for (int i : {28, 30, 29}) setP(i, P(i) - Vec2{0, 1.7f});
  if (BuildResult r = named(RedStick, "RedStick"); r.stopped()) return r;
  if (!placeFree(RedStick, Vec3{P(29) + Vec2{0, 0.513f}, 0})) return unknown(RedStick);
  return BuildResult::done();
}

// Succeeds on one draw in chance, and a failed draw is a normal result, not a stop. It runs before
// clearance, which may still lower the chosen point; being recorded in placed_, the body can be
// fitted to the final outline in finish.
BuildResult MapGenerator::instantRedStick(int chance) {
  hb::Random& rnd = engine().random();
  const int draw = rnd.range(0, chance - 1);
  hb::log::info("watcher draw ", draw, " of ", chance);
  if (draw != 0) return BuildResult::done();
  const int i = rnd.range(25, 33);
  if (BuildResult r = placeEntry(RedStickP, 1, "RedStickP", Vec3{P(i) + Vec2{0, 0.3f}, 0});
      r.stopped())
    return r;
  hb::log::info("a watcher stands on floor point ", i);
  return BuildResult::done();
}

// Placement ----------------------------------------------------------------------------------

BuildResult MapGenerator::InstantPlatform() {
  hb::Random& rnd = engine().random();
  for (int k = 0; k <= 9; ++k) {
    const int p = 25 + k, q = 14 - k;
    // The gaps at both ends of the segment must pass a test, so the smaller decides. Gaps of 6 and
    // 4.7 miss the first and get n = 6, one chance in six; a gap of 3 or less gives no platform.
    const float a = P(q).y - P(p).y, c = P(q - 1).y - P(p + 1).y;
    int n = 0;
    if (a > 5 && c > 5)
      n = 4;
    else if (a > 4.5f && c > 4.5f)
      n = 6;
    else if (a > 3 && c > 3)
      n = 12;
    if (n == 0 || rnd.range(0, n - 1) != 0) continue;
    // Floor points weigh double, which puts the platform a third of the way up: floor at 0 and
    // ceiling at 6 give (6 + 6) / 6 = 2.
    const Vec2 at = (P(p) * 2 + P(p + 1) * 2 + P(q) + P(q - 1)) / 6;
    hb::Vec3 scale{1.1f, 0.17f, 0};
    if (rnd.range(0, 3) == 0) {
      scale.x = rnd.range(1.1f, 2.2f);
      hb::log::info("a long platform of ", scale.x);
    }
    if (BuildResult r = named(Platform, "Platform"); r.stopped()) return r;
    hb::SceneObject* plat = placeChild(Platform, Vec3{at, 0}, scale);
    if (!plat) return unknown(Platform);
    if (auto* sprite = plat->getComponentInChildren<hb::SpriteView>(true)) {
      const ColorEnv* pal = palette();
      if (!pal) return noPalette();
      sprite->color = pal->at(0);
    }
  }
  return BuildResult::done();
}

BuildResult MapGenerator::InstantParoi() {
  hb::Random& rnd = engine().random();
  for (int k = 0; k <= 9; ++k) {
    const int p = 25 + k;
    if (rnd.range(0, 4) != 0) continue;
    const float dx = rnd.range(-0.5f, 0.5f);
    const float dy = rnd.range(0.1f, 3.0f);
    const Vec2 at = mid(P(p), P(p + 1)) + Vec2{dx, dy};
    if (BuildResult r = named(Paroi, "Paroi"); r.stopped()) return r;
    hb::SceneObject* wall = placeChild(Paroi, Vec3{at, 0}, Vec3{0.1f, 0.44f, 0});
    if (!wall) return unknown(Paroi);
    // Freed with its world placement kept. Walls are not entered in placed_, so neither the
    // fitting nor the fall sweep touches them.
    wall->setParent(nullptr, true);
    if (rnd.range(0, 5) == 0) wall->setLocalRotation(wall->localRotation() + 90);
  }
  return BuildResult::done();
}

BuildResult MapGenerator::InstantBloc() {
  hb::Random& rnd = engine().random();
  for (int k = 0; k <= 9; ++k) {
    const int p = 25 + k;
    if (rnd.range(0, 7) != 0) continue;
    if (Box.empty()) return BuildResult::stop("no block templates");
    const std::string& name = Box[size_t(rnd.range(0, int(Box.size()) - 1))];
    const Vec2 at = mid(P(p), P(p + 1)) + Vec2{rnd.range(-0.5f, 0.5f), 0.1f};
    hb::SceneObject* block = placeChild(name, Vec3{at, 0}, Vec3{0.2f, 0.2f, 0});
    if (!block) return unknown(name);
    if (rnd.range(0, 5) == 0) block->setLocalRotation(block->localRotation() + 90);
    // Entered by hand because placeChild keeps no record; without it a block sunk in the rock
    // would stay there.
    placed_.emplace_back(block);
  }
  return BuildResult::done();
}

// Entry b costs b + 1. With 5 entries and a budget of 3, b is 0 to 2 and 2, 1 or 0 remains. With
// nothing left it still returns entry 0 and the budget goes below zero, which is how the minimum
// number of enemies gets filled. The list must not be empty, since 0 is returned even then.
int MapGenerator::buyEnemy(const poweUpCont& list, int& budget) {
  const int n = budget >= 0 ? std::min(list.size(), budget) : 0;
  const int b = n > 0 ? engine().random().range(0, n - 1) : 0;
  budget -= b + 1;
  return b;
}

BuildResult MapGenerator::InstantEnemy() {
  hb::Random& rnd = engine().random();
  const int floor = std::clamp(GameInstance::levelData, 0, floors::kEnding);
  const int modulo = std::max(1, GameInstance::bossModulo);
  const poweUpCont* found = sectionEnemies();
  if (!found) return BuildResult::stop("no enemy list for section ", section);
  const poweUpCont& list = *found;
  // A reference, so purchases come off difficultyLevel itself.
  int& B = difficultyLevel;

  if (floors::hasBoss(floor, modulo)) {
    if (BuildResult r = entry(bossZone.PowerUp, section - 1, "bossZone"); r.stopped()) return r;
    const std::string& boss = bossZone.PowerUp[size_t(section - 1)];
    const Vec2 at = mid(P(9), P(8)) + Vec2{rnd.range(-0.2f, 0.2f), -0.5f};
    if (!placeFighter(boss, at)) return unknown(boss);
    // Whole division: a budget of 10 leaves 3, and 2 leaves 0. The boss is not added to counted,
    // so a boss floor still gets three other enemies.
    B = B / 3;
  }
  // Every floor buys at least one enemy.
  if (list.size() == 0) return BuildResult::stop("section ", section, " has no enemy templates");

  int counted = 0;
  for (int k = 0; k <= 9; ++k) {
    const int q = 14 - k;
    // Buys on half the draws while the budget lasts. A segment that buys nothing may give one
    // point back, but only below the level: level 4 with a bonus of 5 starts at 9, and recovery
    // begins once 3 or less is left.
    if (rnd.range(0, 1) == 0 && B >= 1) {
      const int b = buyEnemy(list, B);
      // Starts half a unit below the ceiling segment; placeFighter corrects the height where space
      // is tight.
      const Vec2 at = mid(P(q), P(q - 1)) + Vec2{rnd.range(-0.2f, 0.2f), -0.5f};
      const std::string& name = list.PowerUp[size_t(b)];
      if (!placeFighter(name, at)) return unknown(name);
      ++counted;
    } else if (B < difficultyLevelMax && rnd.range(0, 1) == 0) {
      ++B;
    }
  }

  // Tops up to three whatever the budget. Each pass places one enemy or stops the build, so the
  // loop ends.
  while (counted < 3) {
    const int i = rnd.range(26, 32);
    hb::log::info("one more enemy near floor point ", i, ", budget ", B);
    const int b = buyEnemy(list, B);
    Vec2 at;
    // 49 draws in 50 use the ceiling segment facing i; the remaining one starts just above the
    // floor.
    if (rnd.range(0, 49) != 0)
      at = mid(P(39 - i), P(38 - i)) + Vec2{rnd.range(-0.2f, 0.2f), -0.5f};
    else
      at = mid(P(i), P(i + 1)) + Vec2{rnd.range(-0.2f, 0.2f), 0.5f};
    const std::string& name = list.PowerUp[size_t(b)];
    if (!placeFighter(name, at)) return unknown(name);
    ++counted;
  }
  return BuildResult::done();
}

// Finishing ----------------------------------------------------------------------------------

BuildResult MapGenerator::finish() {
  // No point moves from here on, so the collider, the fitting and the exit lift all see the same
  // outline.
  if (!map->rebuildCollider())
    return BuildResult::stop("the terrain collider could not be rebuilt");
  // Every body placed by the build is fitted to the finished outline.
  for (auto& r : placed_)
    if (hb::SceneObject* o = r.get()) fitToCave(*o);
  const ColorEnv* pal = palette();
  if (!pal) return noPalette();
  const hb::Color ground = pal->at(0), skyColour = pal->at(1);

  hb::SceneObject* skyObj = engine().findByName(SkyObjectName, true);
  sky = skyObj ? skyObj->getComponent<hb::LineStrip>() : nullptr;
  if (!sky) return BuildResult::stop("no line renderer named ", SkyObjectName);
  sky->endColor = skyColour;

  if (!mapC) return BuildResult::stop("no ground renderer");
  mapC->color = ground;

  // Alpha is forced to 1 because the scaled sum carries a scaled alpha: two opaque colours summed
  // and divided by 2.5 would leave 0.8.
  auto tintAll = [](hb::SceneObject* layer, hb::Color c, const char* what) {
    if (!layer) return BuildResult::stop("no ", what);
    c.a = 1;
    for (auto* s : layer->getComponentsInChildren<hb::SpriteView>(true)) s->color = c;
    return BuildResult::done();
  };
  const hb::Color sum{ground.r + skyColour.r, ground.g + skyColour.g, ground.b + skyColour.b,
                      ground.a + skyColour.a};
  if (BuildResult r = tintAll(Buildings1.get(), scaled(sum, 1 / 2.5f), "Buildings1"); r.stopped())
    return r;
  if (BuildResult r = tintAll(Buildings2.get(), scaled(sum, 1 / 2.0f), "Buildings2"); r.stopped())
    return r;

  if (!spWater || !waterPhys) return BuildResult::stop("no water sprite or drag zone");
  const bool swamp = section == 4;
  spWater->color = swamp ? hb::Color{0.23f, 0.76f, 0.21f, 0.45f} : hb::Color{0, 0.9f, 0.9f, 0.45f};
  waterPhys->drag = swamp ? 4.12f : 2.0f;

  if (spHex.empty() || !spHex[0]) return BuildResult::stop("no tinted sprite");
  spHex[0]->color = scaled(skyColour, 5);

  hb::SceneObject* tileObj = engine().findByName(TilemapObjectName, true);
  hb::Tilemap* tiles = tileObj ? tileObj->getComponent<hb::Tilemap>() : nullptr;
  if (!tiles) return BuildResult::stop("no tilemap named ", TilemapObjectName);
  tiles->color = scaled(ground, 2);

  if (!AscenseurSortie) return BuildResult::stop("no exit lift");
  // ComplexLayout may have dropped point 37, so the lift takes its place from the point as it now
  // stands.
  const Vec2 p37 = P(37);
  AscenseurSortie->setLocalPosition(Vec3{p37.x, p37.y + 0.44f, AscenseurSortie->position().z});

  // Set after the last check, so FinalCont and the fall sweep treat the floor as built only when
  // nothing stopped.
  Finished = true;
  return BuildResult::done();
}

// Helpers ------------------------------------------------------------------------------------

const ColorEnv* MapGenerator::palette() const {
  // Sections count from 1 and palettes from 0; a section without a palette yields null, which
  // callers turn into noPalette's stop.
  if (section < 1 || section > int(colorsEnviron.size())) return nullptr;
  return &colorsEnviron[size_t(section - 1)];
}

BuildResult MapGenerator::noPalette() const {
  return BuildResult::stop("no palette for section ", section, " (", colorsEnviron.size(),
                           " palettes)");
}

// Null means the section has no list at all; a list that exists but is empty is caught separately
// in InstantEnemy.
const poweUpCont* MapGenerator::sectionEnemies() const {
  if (section < 1 || section > int(enemyZone.size())) return nullptr;
  return &enemyZone[size_t(section - 1)];
}

BuildResult MapGenerator::unknown(const std::string& name) {
  return BuildResult::stop("unknown template '", name, "'");
}

BuildResult MapGenerator::named(const std::string& name, const char* what) {
  if (name.empty()) return BuildResult::stop("no template for ", what);
  return BuildResult::done();
}

// An empty name at a valid index counts as missing too, so after a pass the caller can index the
// list directly.
BuildResult MapGenerator::entry(const std::vector<std::string>& list, int i, const char* what) {
  if (i < 0 || i >= int(list.size()) || list[size_t(i)].empty())
    return BuildResult::stop(what, ": no entry ", i, " (", list.size(), " entries)");
  return BuildResult::done();
}

BuildResult MapGenerator::placeEntry(const std::vector<std::string>& list, int i, const char* what,
                                     Vec3 at) {
  if (BuildResult r = entry(list, i, what); r.stopped()) return r;
  if (!placeFree(list[size_t(i)], at)) return unknown(list[size_t(i)]);
  return BuildResult::done();
}

hb::SceneObject* MapGenerator::placeFree(const std::string& name, Vec3 at) {
  // A child at `at` whose scale is divided by the generator's, freed to the root keeping its
  // world placement: the template's own scale at the world point of `at`.
  hb::SceneObject& gen = object();
  const Vec2 world = gen.transformPoint(at.xy());
  hb::SceneObject* o = nullptr;
  {
    hb::Engine::BuildScope scope(engine());
    o = engine().instantiate(name, world, gen.rotation());
    if (!o) return nullptr;
    Vec3 p = o->localPosition();
    o->setLocalPosition(Vec3{p.x, p.y, gen.position().z + at.z});
  }
  // Recorded for two later uses: finish fits the body to the outline, and fixedUpdate removes it
  // if it falls out.
  placed_.emplace_back(o);
  return o;
}

// Corrects the height before the body exists, from an assumed size; finish fits it again with its
// real colliders.
hb::SceneObject* MapGenerator::placeFighter(const std::string& name, Vec2 at) {
  return placeFree(name, Vec3{fitBetweenFloorAndCeiling(at), 0});
}

namespace {
// A piece solidBounds counts: not a trigger, in the world, on a moving body (or fixed too).
bool solidPiece(const hb::Collider& c, bool fixedToo) {
  if (c.isTrigger() || !c.inWorld()) return false;
  const hb::RigidBody* body = c.attachedRigidbody();
  return fixedToo || (body && body->bodyType() == hb::BodyType::Dynamic);
}

// Whether a solid moving piece of o or below it (as solidBounds finds them) reaches up to y;
// found tells whether there is any (when none reaches). It stops at the first that does: most
// of a fighter that is in the level is. The children go first: a fighter's root carries its
// many controllers and no piece, its first limb a piece among a few components.
bool reachesUpTo(const hb::SceneObject& o, float y, bool& found) {
  // An inactive object hides its whole subtree, so a body that is switched off leaves found false
  // and is kept by the sweep.
  if (!o.activeInHierarchy()) return false;
  for (const hb::SceneObject* child : o.children())
    if (reachesUpTo(*child, y, found)) return true;
  for (const auto& comp : o.components()) {
    const auto* c = dynamic_cast<const hb::Collider*>(comp.get());
    if (!c || c->destroyed() || !solidPiece(*c, false)) continue;
    found = true;
    if (c->bounds().max.y >= y) return true;
  }
  return false;
}
} // namespace

// Empty when no piece counts, in which case fitToCave leaves the object where it is.
std::optional<hb::Bounds> MapGenerator::solidBounds(const hb::SceneObject& o, bool fixedToo) {
  // The world box of the object's solid moving bodies (triggers left out, and static pieces
  // unless fixedToo).
  std::optional<hb::Bounds> box;
  std::vector<hb::Collider*> colliders;
  o.getComponentsInChildren(colliders);
  for (hb::Collider* c : colliders) {
    if (!solidPiece(*c, fixedToo)) continue;
    const hb::Bounds b = c->bounds();
    box = box ? hb::Bounds{{std::min(box->min.x, b.min.x), std::min(box->min.y, b.min.y)},
                           {std::max(box->max.x, b.max.x), std::max(box->max.y, b.max.y)}}
              : b;
  }
  return box;
}

void MapGenerator::fixedUpdate() {
  // A placed body that fell far below the level (through a gap or a seam) is taken away: all of
  // its solid moving pieces are below the limit.
  if (!Finished || ++sweepCount_ < kSweepSteps) return;
  sweepCount_ = 0;
  // The limit follows the shaped floor in world units: with its lowest point at -12, a body goes
  // once its topmost moving piece is under -62.
  float lowest = 1e30f;
  for (int i = kFloorFirst; i <= kFloorLast; ++i)
    lowest = std::min(lowest, object().transformPoint(P(i)).y);
  for (auto& r : placed_) {
    hb::SceneObject* o = r.get();
    if (!o) continue;
    bool found = false;
    // Both conditions are needed: with found still false there is no moving piece to judge, as on
    // a block made of fixed pieces, and the object stays.
    if (!reachesUpTo(*o, lowest - kFallDepth, found) && found) {
      hb::log::info("'", o->name(), "' fell out of the level; removed");
      engine().destroy(o);
      r = nullptr;
    }
  }
}

void MapGenerator::fitToCave(hb::SceneObject& o) const {
  // A fixed block (an energy box) is fitted too: left in the rock, nothing could touch it.
  const std::optional<hb::Bounds> found = solidBounds(o, true);
  if (!found) return;
  const hb::Bounds box = *found;
  // Highest floor and lowest ceiling over the box's width, in world units.
  float floorTop = -1e30f, ceilingBottom = 1e30f;
  // Clips each segment to the box's width and reads the height at both ends of the overlap, where
  // a straight segment has its extremes. From (0, 0) to (4, 2) over a box from x = 1 to 3 it reads
  // 0.5 and 1.5.
  auto scan = [&](int from, int to, bool floorRun) {
    for (int i = from; i < to; ++i) {
      Vec2 a = object().transformPoint(P(i)), b = object().transformPoint(P(i + 1));
      if (a.x > b.x) std::swap(a, b);
      const float lo = std::max(a.x, box.min.x), hi = std::min(b.x, box.max.x);
      if (lo > hi) continue;
      for (float x : {lo, hi}) {
        // A vertical segment would divide by zero, so its stricter end counts: the upper one for
        // the floor, the lower one for the ceiling.
        const float y = b.x - a.x < 1e-6f ? (floorRun ? std::max(a.y, b.y) : std::min(a.y, b.y))
                                          : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        floorTop = floorRun ? std::max(floorTop, y) : floorTop;
        ceilingBottom = floorRun ? ceilingBottom : std::min(ceilingBottom, y);
      }
    }
  };
  scan(kFloorFirst, kFloorLast, true);
  scan(kCeilingFirst, kCeilingLast, false);
  float dy = 0;
  // The floor test comes second and wins where the space is too low. A box from 1 to 3 under a
  // ceiling at 2.5 gets dy = -0.52; with the floor at 1 its bottom, now 0.48, is too low and dy
  // becomes 0.02. Where no segment crosses the box, the 1e30 start values fail both tests.
  if (box.max.y + kClearance > ceilingBottom) dy = ceilingBottom - kClearance - box.max.y;
  if (box.min.y + dy < floorTop + kClearance) dy = floorTop + kClearance - box.min.y;
  if (dy != 0) o.setPosition(o.position() + Vec3{0, dy, 0});
}

// Works in local units, unlike fitToCave. The half-width of 0.5 and spawnHeadRoom are divided by
// the generator's scale, so at scale 2 the half-width is 0.25; the lower bound of 1e-3 keeps a
// zero scale from dividing by zero.
Vec2 MapGenerator::fitBetweenFloorAndCeiling(Vec2 at) const {
  // Extremes of an outline run over the character's width [x - w, x + w].
  const float scale = std::max(1e-3f, std::abs(object().lossyScale().y));
  const float w = 0.5f / std::max(1e-3f, std::abs(object().lossyScale().x));
  auto extreme = [&](int from, int to, bool lowest) {
    float best = lowest ? 1e30f : -1e30f;
    for (int i = from; i < to; ++i) {
      Vec2 a = P(i), b = P(i + 1);
      if (a.x > b.x) std::swap(a, b);
      const float lo = std::max(a.x, at.x - w), hi = std::min(b.x, at.x + w);
      if (lo > hi) continue;
      for (float x : {lo, hi}) {
        const float y = b.x - a.x < 1e-6f ? (lowest ? std::min(a.y, b.y) : std::max(a.y, b.y))
                                          : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        best = lowest ? std::min(best, y) : std::max(best, y);
      }
    }
    return best;
  };
  const float room = spawnHeadRoom / scale;
  const float ceiling = extreme(3, 16, true);
  // Brought down until the head room fits, then lifted if that went below the ground, so the floor
  // wins again.
  if (at.y + room > ceiling) at.y = ceiling - room;
  const float ground = extreme(23, 38, false);
  if (at.y < ground + 0.02f) at.y = ground + 0.02f;
  return at;
}

// Unlike placeFree, keeps the object under the generator with the given local scale and does not
// record it; a caller that wants it fitted adds it to placed_.
hb::SceneObject* MapGenerator::placeChild(const std::string& name, Vec3 at, Vec3 scale) {
  hb::SceneObject* o = nullptr;
  {
    // Placed and scaled before anything on it wakes, so its colliders are built once.
    hb::Engine::BuildScope scope(engine());
    o = engine().instantiate(name, object().transformPoint(at.xy()), object().rotation(),
                             &object());
    if (!o) return nullptr;
    o->setLocalPosition(at);
    o->setLocalScale(scale);
  }
  return o;
}
