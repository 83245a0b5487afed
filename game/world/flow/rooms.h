#pragma once
// Room builders carried by authored level pieces, each acting once when its object starts: a
// multi-storey room of random columns with enemy groups, a corridor of tilted bars, a boss
// room and a room chosen at random.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/records/shared_records.h"

namespace hb {
class Random;
class SceneObject;
} // namespace hb

namespace rooms {
// An integer between a (included) and b (excluded), whichever is larger; a when they are equal.
int drawFirstIncluded(hb::Random& r, int a, int b);
// A copy of template `name` as a child of `parent` at local `at` with identity rotation. Null
// (logged) for an unknown template.
hb::SceneObject* placeLocal(hb::Engine& e, const std::string& name, hb::SceneObject& parent,
                            hb::Vec3 at);
// A random entry of `names`; null (logged with `who`) for an empty list.
const std::string* pick(hb::Random& r, const std::vector<std::string>& names, const char* who);
} // namespace rooms

class DefaultChambre : public hb::Component {
public:
  static constexpr float kStorey = 12.27f;
  static constexpr float kColumn = 27.102f;
  static constexpr float kSlabBelow = 61.35f;
  static constexpr float kSlabAbove = 49.08f;

  hb::Vec3 posSpawn{};
  int numEtage = 5;
  int LenghtEtage = 7;
  std::vector<std::string> EtageBas;
  std::vector<std::string> EtageHaut;
  std::string Bordure;
  int delta = 0;
  int MAX_HEIGHT = 6;
  int MAX_LENGHT = 8;
  std::vector<hb::Ref<hb::SceneObject>> Exit;
  std::vector<hb::Ref<hb::SceneObject>> RemoveExit;
  poweUpCont enemyZone1, enemyZone2, enemyZone3;
  int numNumberPC = 4;
  int EnnmyInstant = 0;
  int MAX_ENEMIES = 5;
  int Etape = 3;

  void start() override;
  void CreateSegment();

private:
  const poweUpCont* stageList() const;
};

class RoomType2 : public hb::Component {
public:
  int Segment = 6;
  float Hauteur = 20;
  float rotation = 0;
  hb::Vec3 posSpawn{};
  std::string Bordure;
  std::string Arrondi;
  hb::Ref<hb::SceneObject> Point, Point2, bar;
  float vars = 2;
  float vars2 = 1;

  void start() override;
  void CreateSegment();
};

class BossRoom : public hb::Component {
public:
  poweUpCont BossList1, BossList2, BossList3;
  hb::Vec3 posSpawn{};

  void start() override;
  // The list for a floor index (null above the third section's boss).
  const poweUpCont* listFor(int floor) const;
  hb::Ref<hb::SceneObject> placed;
};

class randomRoom : public hb::Component {
public:
  std::vector<std::string> room;

  void start() override;
};
