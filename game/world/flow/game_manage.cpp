/*
 * Maintains the two side lists that targeting and the exit door depend on. Changes go through add
 * and remove, which first clear out destroyed objects and keep a torso on one side at most, while
 * the const queries change nothing and pass over dead entries.
 */
#include "game/world/flow/game_manage.h"

#include <algorithm>

namespace {

void dropDead(GameManage::List& l) {
  std::erase_if(l, [](const hb::Ref<hb::SceneObject>& r) { return !r; });
}

bool dropOne(GameManage::List& l, const hb::SceneObject& o) {
  auto it = std::find_if(l.begin(), l.end(), [&](const auto& r) { return r.get() == &o; });
  if (it == l.end()) return false;
  l.erase(it);
  return true;
}

} // namespace

void GameManage::add(hb::SceneObject& torso, bool isAlly) {
  prune();
  if (contains(torso, isAlly)) return;
  dropOne(side(!isAlly), torso);
  side(isAlly).emplace_back(&torso);
}

bool GameManage::remove(const hb::SceneObject& torso) {
  prune();
  // Both lists are searched before the results are combined; a single || expression would skip the
  // second after a hit.
  bool a = dropOne(ally, torso);
  bool e = dropOne(ennemy, torso);
  return a || e;
}

bool GameManage::contains(const hb::SceneObject& torso, bool isAlly) const {
  const List& l = side(isAlly);
  return std::any_of(l.begin(), l.end(), [&](const auto& r) { return r.get() == &torso; });
}

int GameManage::count(bool isAlly) {
  List& l = side(isAlly);
  dropDead(l);
  return int(l.size());
}

hb::SceneObject* GameManage::nearest(bool isAlly, hb::Vec2 from) const {
  hb::SceneObject* best = nullptr;
  float bestD = 0;
  forEach(isAlly, [&](hb::SceneObject& o) {
    float d = (o.position2() - from).sqrMagnitude();
    if (!best || d < bestD) {
      best = &o;
      bestD = d;
    }
  });
  return best;
}

void GameManage::prune() {
  dropDead(ally);
  dropDead(ennemy);
}
