// The floors' authored objects met as a player meets them: on real floors the player is placed
// at each kind of object the generator put down and the object does its part.
#include <functional>
#include <string>
#include <vector>

#include "content/effects/damage_area.h"
#include "content/enemies/enemy_kinds.h"
#include "content/levelgen/floor_map.h"
#include "content/objects/crate.h"
#include "content/objects/hazard_projectile.h"
#include "content/objects/pickups.h"
#include "content/weapons/loose_weapon.h"
#include "engine/physics/collider.h"
#include "game/world/objects/energy_caisse.h"
#include "game/world/objects/power_up.h"
#include "tests/reach/reach_fixture.h"

namespace {

using namespace reachtest;

struct ObjectCase {
  const char* name;    // the object's template, as the generator names what it places
  int firstFloor;      // floors tried from here, seeds 1 up
  bool walk;           // the player walks there from the entry (else it is placed)
  hb::Vec2 feetOffset; // where the player is placed, from the object
  int steps;           // how long it is given
  // What the object did, checked on it and the player's life.
  std::function<bool(hb::SceneObject& object, UnitLife& player, float healthBefore)> done;
};

class FloorSearch : public ReachTest {
protected:
  // The first object named `name` on floors from firstFloor on, seeds 1 up; null when none.
  hb::SceneObject* findOnFloors(const char* name, int firstFloor) {
    for (int seed = 1; seed <= 6; ++seed)
      for (int f = firstFloor; f < firstFloor + 8; ++f) {
        load(content::FloorSceneName, f, uint64_t(seed));
        if (auto all = e().findAllByName(name, true); !all.empty()) return all.front();
      }
    return nullptr;
  }
};

class FloorObjects : public FloorSearch, public ::testing::WithParamInterface<ObjectCase> {};
class FloorObjectsPickUp : public FloorSearch {};

TEST_P(FloorObjects, DoesItsPartWhenThePlayerComes) {
  const ObjectCase& c = GetParam();
  hb::Ref<hb::SceneObject> object = findOnFloors(c.name, c.firstFloor);
  ASSERT_TRUE(object) << "no floor holds a " << c.name;
  killEnemies();
  step(70); // pick-ups and hazards are ready
  hb::SceneObject* p = player();
  ASSERT_NE(p, nullptr);
  auto* life = p->getComponent<UnitLife>();
  ASSERT_NE(life, nullptr);
  const float before = life->MaxHp;
  if (c.walk)
    holdKey(hb::Key::Right, true);
  else
    movePlayerTo(object->position2() + c.feetOffset);
  bool ok = false;
  for (int i = 0; i < c.steps && !ok; ++i) {
    step(1);
    ok = object && c.done(*object, *life, before);
  }
  holdKey(hb::Key::Right, false);
  EXPECT_TRUE(ok) << c.name;
}

// Each of the released group's fighters woke and joined the enemies.
bool ambushReleased(hb::SceneObject& ambush, UnitLife&, float) {
  hb::SceneObject* group = ambush.findChild("AmbushGroup");
  return group && group->activeSelf() && !ambush.findChild("SpawnTrigger");
}

const ObjectCase kCases[] = {
    {"ambush", 11, true, {}, 3000, ambushReleased},
    {content::EnergyBoxTemplate,
     1,
     false,
     {-0.6f, 0},
     100,
     [](hb::SceneObject& box, UnitLife&, float) {
       auto* ec = box.getComponent<EnergyCaisse>();
       return ec && ec->barrier && !ec->barrier->activeSelf();
     }},
    {content::HazardBlastTemplate,
     1,
     false,
     {0, -0.5f},
     100,
     [](hb::SceneObject&, UnitLife& player, float before) { return player.MaxHp < before; }},
    {content::DamageZoneTemplate,
     1,
     false,
     {0, 0},
     100,
     [](hb::SceneObject&, UnitLife& player, float before) { return player.MaxHp < before; }},
    // Reaching one of a cache's pick-ups takes it and removes the other.
    {content::PowerCacheTemplate,
     1,
     false,
     {-content::kCacheSpacing / 2, 0},
     100,
     [](hb::SceneObject& cache, UnitLife&, float) {
       int gone = 0;
       for (PowerUp* pu : cache.getComponentsInChildren<PowerUp>(true))
         gone += !pu->object().activeSelf() || !pu->cl->enabled();
       return gone == 2;
     }},
};

// A loose weapon lying on a floor, between the player and an enemy of the first kind: the
// enemy's kicks at the player touch it and hang it from its foot.
TEST_F(FloorObjectsPickUp, ALooseWeaponIsTakenUpByAKick) {
  hb::Ref<hb::SceneObject> weapon = findOnFloors(content::LooseWeaponTemplate, 1);
  ASSERT_TRUE(weapon) << "no floor holds a loose weapon";
  killEnemies();
  step(30);
  hb::SceneObject* p = player();
  ASSERT_NE(p, nullptr);
  if (auto* life = p->getComponent<UnitLife>()) life->DamageRes = 1e6f;
  const hb::Vec2 stand = content::kFloorEntry + hb::Vec2{-8, 0};
  bool taken = false;
  for (int round = 0; round < 40 && !taken; ++round) {
    movePlayerTo(stand);
    weapon->setPosition(stand + hb::Vec2{1.2f, 0.1f});
    weapon->setRotation(90);
    hb::Ref<hb::SceneObject> kicker =
        e().instantiate("fighter_enemy", stand + hb::Vec2{2.2f, 0.05f});
    ASSERT_TRUE(kicker);
    for (int i = 0; i < 150 && !taken; ++i) {
      step(1);
      auto* body = kicker ? kicker->getComponent<PlayerDirection>() : nullptr;
      taken = body && body->arme && &body->arme->object() == weapon.get();
    }
    if (kicker && !taken) e().destroy(kicker.get());
  }
  EXPECT_TRUE(taken);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FloorObjects, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
