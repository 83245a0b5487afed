/*
 * Fills level pieces with randomly drawn content, once, from each component's start(). The two
 * chain builders, DefaultChambre and RoomType2, keep a moving cursor, posSpawn, in the room's
 * local space: each step places pieces there and then shifts it to where the next begins, so the
 * order of draws and shifts decides the shape. Pieces placed through placeLocal() become children
 * of the room, while enemy groups and the randomly picked room are created without that parent.
 */
#include "game/world/flow/rooms.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/world/flow/game_instance.h"

namespace rooms {

// Both branches keep a and leave out b: (0, 3) draws 0 to 2, and (0, -3) draws -2 to 0.
int drawFirstIncluded(hb::Random& r, int a, int b) {
  if (a == b) return a;
  if (a < b) return r.rangeExclusive(a, b);
  return r.range(b + 1, a);
}

hb::SceneObject* placeLocal(hb::Engine& e, const std::string& name, hb::SceneObject& parent,
                            hb::Vec3 at) {
  hb::SceneObject* o =
      e.instantiate(name, parent.transformPoint(at.xy()), parent.rotation(), &parent);
  if (!o) return nullptr;
  o->setLocalPosition(at);
  o->setLocalRotation(0);
  return o;
}

const std::string* pick(hb::Random& r, const std::vector<std::string>& names, const char* who) {
  if (names.empty()) {
    hb::log::warnOnce(std::string("room-empty:") + who, who,
                      ": empty template list; nothing placed");
    return nullptr;
  }
  return &names[size_t(r.range(0, int(names.size()) - 1))];
}

} // namespace rooms

// Multi-storey room ----------------------------------------------------------------------------

const poweUpCont* DefaultChambre::stageList() const {
  switch (Etape) {
  case 1:
    return &enemyZone1;
  case 2:
    return &enemyZone2;
  case 3:
    return &enemyZone3;
  default:
    return nullptr;
  }
}

void DefaultChambre::start() {
  hb::Random& r = engine().random();
  const int s = GameInstance::sectionOf(GameInstance::levelData);
  // Sections above 3 match no branch and keep the authored Etape.
  if (s <= 1)
    Etape = 1;
  else if (s == 2)
    Etape = 2;
  else if (s == 3)
    Etape = 3;

  // Bounds below the smallest counts would draw from reversed ranges.
  if (MAX_HEIGHT < 3 || MAX_LENGHT < 5) {
    hb::log::warn("DefaultChambre: MAX_HEIGHT ", MAX_HEIGHT, " / MAX_LENGHT ", MAX_LENGHT,
                  " below 3 / 5; raised");
    MAX_HEIGHT = std::max(MAX_HEIGHT, 3);
    MAX_LENGHT = std::max(MAX_LENGHT, 5);
  }
  // A random head start for the count that spaces enemy groups: with numNumberPC 4, starting at 3
  // puts a group at the first storey built, starting at 0 at the fourth.
  EnnmyInstant = r.range(0, numNumberPC - 1);
  numEtage = r.range(2, MAX_HEIGHT - 1);
  LenghtEtage = r.range(4, MAX_LENGHT - 1);
  // The first column may start below the origin but still spans it: one of 4 storeys starts 0 to 3
  // storeys down.
  delta = r.range(-(numEtage - 1), 0);
  posSpawn.y += float(delta) * kStorey;

  CreateSegment();

  for (auto& o : RemoveExit)
    if (o) o->setParent(&object());
}

void DefaultChambre::CreateSegment() {
  hb::Engine& e = engine();
  hb::Random& r = e.random();
  hb::SceneObject& self = object();

  // Both slabs sit five storeys from the nearest piece: 61.35 is 5 x 12.27 below the lowest;
  // above, 49.08 is only 4 x 12.27 because the cursor is by then one storey past the top.
  auto slab = [&](float dy) {
    hb::SceneObject* o =
        rooms::placeLocal(e, Bordure, self, {posSpawn.x, posSpawn.y + dy, posSpawn.z});
    if (!o) return;
    const hb::Vec3 sc = o->localScale();
    o->setLocalScale({sc.x, sc.y * 9, 0});
  };

  for (int i = 0; i < LenghtEtage; ++i) {
    slab(-kSlabBelow);
    for (int j = 0; j < numEtage; ++j) {
      if (numEtage > 1) {
        if (const std::string* piece =
                rooms::pick(r, j == 0 ? EtageBas : EtageHaut, "DefaultChambre pieces"))
          rooms::placeLocal(e, *piece, self, posSpawn);
      }
      ++EnnmyInstant;
      // The count runs on across columns. After a group is placed, the next comes 2 or 3 storeys
      // later; a numNumberPC at or above MAX_ENEMIES would never meet this test.
      if (EnnmyInstant >= numNumberPC && EnnmyInstant < MAX_ENEMIES) {
        EnnmyInstant = 0;
        if (const poweUpCont* list = stageList(); list && list->size() > 0) {
          const int k = r.range(0, list->size() - 1);
          // Free-standing, so the fighters are not moved with the room.
          list->instantiate(e, k, self.transformPoint(posSpawn.xy()));
          numNumberPC = r.range(2, 3);
          hb::log::info("DefaultChambre: enemy group ", k, " of stage ", Etape, " placed");
        } else {
          hb::log::info("DefaultChambre: no enemy group for stage ", Etape);
        }
      }
      posSpawn.y += kStorey;
    }
    slab(kSlabAbove);
    posSpawn.x += kColumn;
    posSpawn.y -= kStorey;

    if (i == LenghtEtage - 1 && !Exit.empty() && Exit.front()) {
      // Finds the last column's lowest storey. x has already moved on, so one column is taken off
      // again, and this must run before numEtage is redrawn below.
      const hb::Vec2 foot{posSpawn.x - kColumn, posSpawn.y - float(numEtage - 1) * kStorey};
      Exit.front()->setPosition(hb::Vec3{self.transformPoint(foot), posSpawn.z});
    }

    // In 26 of 30 draws the lower limit is 2 storeys. A height of 4 becomes 3 or 4; a height of 1
    // goes up to 2 when the limit is 2.
    const int lo = r.range(0, 29) < 26 ? 2 : 1;
    const int from = hb::clamp(numEtage - 1, lo, 10);
    const int next = from > numEtage ? from : r.range(from, numEtage);
    // Measured from the top storey, this keeps neighbouring columns overlapping: going from 4
    // storeys to 3, delta is -4 to -2, so the new lowest storey lies between -1 and 1, against the
    // old column's 0 to 3.
    delta = rooms::drawFirstIncluded(r, hb::clamp(2 - numEtage, -10, 0), 2 - numEtage - next);
    posSpawn.y += float(delta) * kStorey;
    numEtage = next;
  }
}

// Corridor of tilted bars ----------------------------------------------------------------------

void RoomType2::start() {
  hb::Random& r = engine().random();
  rotation = float(r.range(-30, 29));
  Hauteur = float(r.range(20, 39));
  CreateSegment();
}

// Each segment starts at posSpawn and hands its far end to the next through Point2. posSpawn
// serves as local position for helpers and bars alike, so Point and Point2 must share the room's
// local space.
void RoomType2::CreateSegment() {
  // A divisor of 0 would put the bars at infinity.
  if (!(vars != 0) || !std::isfinite(vars)) {
    hb::log::error("RoomType2: vars must be a non-zero number (it is ", vars,
                   "); no corridor built");
    return;
  }
  if (!Point || !Point2) {
    hb::log::error("RoomType2: the pivot helpers Point and Point2 are missing; no corridor built");
    return;
  }
  hb::Engine& e = engine();
  hb::Random& r = e.random();
  hb::SceneObject& self = object();
  // Moves o along its own x axis by d world units.
  auto alongX = [](hb::SceneObject& o, float d) { o.setPosition(o.position2() + o.right() * d); };
  auto up = [](hb::SceneObject& o, float d) { o.setPosition(o.position2() + hb::Vec2{0, d}); };

  for (int s = 0; s < Segment; ++s) {
    Point->setLocalPosition(posSpawn);
    Point->setLocalRotation(rotation);

    hb::SceneObject* floorBar = rooms::placeLocal(e, Bordure, self, posSpawn);
    if (!floorBar) return;
    floorBar->setRotation(Point->rotation());
    const float length = r.range(10.0f, 20.0f);
    floorBar->setLocalScale({length, floorBar->localScale().y, 1});
    // With vars 2 and vars2 1, a bar scaled to 12 is shifted 6 along its tilt, and Point2 later
    // moves the full 12.
    alongX(*floorBar, length / vars);
    bar = floorBar;

    hb::SceneObject* ceiling = rooms::placeLocal(e, Bordure, self, floorBar->localPosition());
    if (!ceiling) return;
    ceiling->setRotation(floorBar->rotation());
    ceiling->setLocalScale(floorBar->localScale());
    up(*ceiling, Hauteur);

    Point2->setLocalPosition(posSpawn);
    Point2->setRotation(Point->rotation());
    alongX(*Point2, bar->localScale().x * vars2);

    rooms::placeLocal(e, Arrondi, self, posSpawn);
    posSpawn = Point2->localPosition();
    rooms::placeLocal(e, Arrondi, self, posSpawn);

    // This second lift leaves the ceiling 2 x Hauteur above the floor bar: 50 for a Hauteur of 25.
    up(*ceiling, Hauteur);
    // From a tilt of 60 the draw spans 15 to 105 and is cut at 70, so no segment stands upright.
    rotation = hb::clamp(r.range(rotation - 45, rotation + 45), -70.0f, 70.0f);
  }
}

// Boss room ------------------------------------------------------------------------------------

const poweUpCont* BossRoom::listFor(int floor) const {
  // With a bossModulo of 10, floor 9 gives 10 / 10 = 1 and floor 19 gives 2; floors before the
  // first boss also get BossList1.
  const int k = (floor + 1) / GameInstance::bossModulo;
  if (k <= 1) return &BossList1;
  if (k == 2) return &BossList2;
  if (k == 3) return &BossList3;
  return nullptr;
}

void BossRoom::start() {
  const int floor = GameInstance::levelData;
  hb::log::info("BossRoom: floor ", floor, ", boss stage ", (floor + 1) / GameInstance::bossModulo);
  const poweUpCont* list = listFor(floor);
  if (!list) {
    hb::log::info("BossRoom: no boss list past the third section; no boss placed");
    return;
  }
  if (list->size() == 0) {
    hb::log::warn("BossRoom: empty boss list; no boss placed");
    return;
  }
  const int k = engine().random().range(0, list->size() - 1);
  placed = rooms::placeLocal(engine(), *list->at(k), object(), posSpawn);
}

// Random room ----------------------------------------------------------------------------------

void randomRoom::start() {
  if (const std::string* name = rooms::pick(engine().random(), room, "randomRoom"))
    engine().instantiate(*name, object().position2());
}
