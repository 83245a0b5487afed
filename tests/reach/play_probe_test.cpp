// Play probes on the real floors: a scripted player takes each of the nine powers from a power
// cache of a section that offers it and fires it with the real buttons; and every enemy kind of
// the floors' lists, placed beside the player on a floor of its section, starts each ability of
// its controller's list.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/levelgen/floor_map.h"
#include "content/objects/pickups.h"
#include "engine/physics/collider.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/attack_class.h"
#include "game/core/records/shared_records.h"
#include "game/world/objects/power_up.h"
#include "tests/reach/reach_fixture.h"

namespace {

using namespace reachtest;

class PowerProbe : public ReachTest, public ::testing::WithParamInterface<int> {
protected:
  // A floor of a section offering `power` whose power cache holds it: floors and seeds are tried
  // in order; null when none within the tries.
  PowerUp* findPowerOnFloor(int power) {
    for (int section = 1; section <= 8; ++section) {
      const std::vector<int> offer = content::sectionPowers(section);
      if (std::find(offer.begin(), offer.end(), power) == offer.end()) continue;
      for (int seed = 1; seed <= 12; ++seed)
        for (int f = 1; f <= 8; ++f) {
          load(content::FloorSceneName, (section - 1) * 10 + f, uint64_t(seed));
          for (PowerUp* p : e().findAll<PowerUp>())
            if (p->NumPower == power) return p;
        }
    }
    return nullptr;
  }
  void keepPlayerAlive() {
    if (hb::SceneObject* p = player())
      if (auto* life = p->getComponent<UnitLife>()) life->DamageRes = 1e6f;
  }
};

TEST_P(PowerProbe, TakenFromAFloorAndFiredWithItsButton) {
  const int power = GetParam();
  PowerUp* pickup = findPowerOnFloor(power);
  ASSERT_NE(pickup, nullptr) << "no floor's power cache offers power " << power;
  killEnemies();
  step(70); // collectable after 1.2 s
  // Placed on it.
  movePlayerTo(pickup->object().position2() - hb::Vec2{0, content::kCacheHeight});
  combatControl* cc = controller();
  ASSERT_NE(cc, nullptr);
  int slot = -1;
  for (int i = 0; i < 100 && slot < 0; ++i) {
    step(1);
    keepPlayerAlive();
    for (int s = 0; s < 2; ++s)
      if (cc->AbilitiesNum[size_t(s)] == power && !pickup->cl->enabled()) slot = s;
  }
  ASSERT_GE(slot, 0) << "power " << power << " was not taken";
  step(10); // the slot selection settles
  // Fire it: the slot's button with the joystick held (the cache's other pick-up went when this
  // one was reached).
  const hb::Key away = hb::Key::Right;
  const hb::Key button = slot == 0 ? hb::Key::Button0 : hb::Key::Button1;
  holdKey(away, true);
  step(2);
  holdKey(button, true);
  bool fired = false;
  for (int i = 0; i < 40 && !fired; ++i) {
    step(1);
    keepPlayerAlive();
    fired = cc->SecondPowerValue == power && cc->secAbility && cc->secAbility->enabled();
  }
  holdKey(button, false);
  holdKey(away, false);
  EXPECT_TRUE(fired) << "power " << power << " did not fire from button " << slot;
}

INSTANTIATE_TEST_SUITE_P(EveryPower, PowerProbe, ::testing::Range(1, 10));

// Every enemy kind and boss the floors place (their enemy lists and the section bosses), with
// the first section that places it.
std::vector<std::pair<std::string, int>> floorKinds() {
  std::vector<std::pair<std::string, int>> out;
  std::set<std::string> seen;
  auto add = [&](const std::string& kind, int section) {
    const bool character = kind.rfind("fighter_", 0) == 0 || kind.rfind("boss_", 0) == 0;
    if (character && seen.insert(kind).second) out.emplace_back(kind, section);
  };
  const auto& lists = content::enemyZoneRecords();
  for (size_t s = 0; s < lists.size(); ++s)
    for (const std::string& kind : lists[s].PowerUp) add(kind, int(s) + 1);
  const auto& bosses = content::bossZoneRecord().PowerUp;
  for (int s : {1, 2, 4, 5, 7}) // the sections with a boss floor
    if (size_t(s) <= bosses.size()) add(bosses[size_t(s - 1)], s);
  return out;
}

using Kind = std::pair<std::string, int>;
class KindProbe : public ReachTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(KindProbe, StartsEachOfItsAbilities) {
  const auto& [kind, section] = GetParam();
  load(content::FloorSceneName, (section - 1) * 10 + 3, 5);
  killEnemies();
  step(60);
  hb::SceneObject* p = player();
  ASSERT_NE(p, nullptr);
  // On the flat floor of the entry chamber the player stands still and a fresh one of the kind
  // is placed beside it at one distance after another, so each range of its list comes up.
  // Held by reference: a kind that blows itself up is gone at once.
  constexpr float kDistances[] = {1.5f, 2.5f, 3.5f, 5, 8};
  constexpr int kLegs = 120, kLeg = 150;
  const hb::Vec2 stand = content::kFloorEntry + hb::Vec2{-8, 0};
  hb::Ref<hb::SceneObject> foe;
  hb::Ref<ennemyManag> ai;
  std::vector<std::string> names;
  std::vector<bool> started;
  // The player shrugs off the probe's blows (a blast would end the floor).
  hb::Ref<UnitLife> life = p->getComponent<UnitLife>();
  if (life) life->DamageRes = 1e6f;
  for (int leg = 0; leg < kLegs; ++leg) {
    if (foe) e().destroy(foe.get());
    movePlayerTo(stand);
    const float d = kDistances[size_t(leg) % std::size(kDistances)];
    foe = e().instantiate(kind, stand + hb::Vec2{d, 0.05f});
    ai = foe ? foe->getComponent<ennemyManag>() : nullptr;
    ASSERT_TRUE(ai);
    if (names.empty())
      for (const auto& a : ai->abilities) names.push_back(a ? typeid(*a).name() : "");
    started.resize(names.size(), false);
    // A start is an ability seen resting, then running.
    std::vector<bool> rested(names.size(), false);
    for (int i = 0; i < kLeg && ai; ++i) {
      if (auto* l = foe->getComponent<UnitLife>()) l->MaxHp = l->MAXHPt;
      step(1);
      for (size_t a = 0; ai && a < started.size() && a < ai->abilities.size(); ++a) {
        const hb::Component* c = ai->abilities[a].get();
        if (!c) continue;
        if (!c->enabled())
          rested[a] = true;
        else if (rested[a])
          started[a] = true;
      }
    }
    if (std::count(started.begin(), started.end(), true) == std::ptrdiff_t(started.size())) break;
  }
  std::string never;
  for (size_t a = 0; a < started.size(); ++a)
    if (!started[a]) never += " " + names[a];
  EXPECT_EQ(never, "") << kind << ": abilities never started";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindProbe, ::testing::ValuesIn(floorKinds()),
                         [](const auto& info) { return info.param.first; });

} // namespace
