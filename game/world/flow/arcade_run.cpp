#include "game/world/flow/arcade_run.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/gen_level.h"
#include "game/world/flow/rooms.h"
#include "game/world/flow/zones.h"
#include "game/world/objects/power_up.h"

namespace {
// A stage's boss stands on the last floor of its section, as on the story floors.
constexpr int kBossFloorInSection = 9;
} // namespace

int ArcadeRun::floorOf(int n) const {
  const int perStage = zonesPerStage(), rooms = perStage - 1;
  const int i = n % lapLength();
  const int stage = i / perStage, j = i % perStage;
  const int first = stage * GameInstance::bossModulo;
  if (j == rooms) return first + kBossFloorInSection;
  // The rooms spread over the section's other floors, from its second one.
  return first + 1 + j * (kBossFloorInSection - 1) / rooms;
}

bool ArcadeRun::bossAt(int n) const {
  return GameInstance::floorInSection(floorOf(n)) == kBossFloorInSection + 1;
}

void ArcadeRun::start() {
  // The game state's floor is the story's; a death saves it as reached, so it must not stand
  // past the stored highest floor (as the first floor does before any is played).
  if (GameInstance* gi = GameInstance::get()) gi->Level = std::min(gi->Level, gi->storedMaxLevel());
  if (!zones || !entry || !player)
    hb::log::error("ArcadeRun: needs its zone holder, the start hall's trigger and the player; "
                   "the run stops here");
  if (entry) {
    prepare(*entry);
    waiting_ = entry;
  }
}

void ArcadeRun::prepare(TriggerNewZone& t) {
  const int floor = floorOf(made);
  GameInstance::levelData = floor;
  if (!bossAt(made))
    t.NewZone = RoomZones;
  else if (BossZones.empty())
    t.NewZone.clear(); // the trigger logs it
  else
    t.NewZone = {BossZones[size_t(made / lapLength()) % BossZones.size()]};
  const int s = GameInstance::sectionOf(floor);
  if (cam && s >= 1 && size_t(s) <= colorsEnviron.size())
    cam->backgroundColor = colorsEnviron[size_t(s - 1)].at(1);
  if (music) {
    music->choiceLevel = floor;
    music->section = s; // read by its own start-up call on the first zone
    music->ChangeMusic(GenLevel::trackOf(s));
  }
}

void ArcadeRun::fixedUpdate() {
  if (waiting_) {
    if (hb::SceneObject* zone = waiting_->lastZone.get()) {
      waiting_ = nullptr;
      record(*zone);
    }
    return;
  }
  if (!wayOn_ || wayOn_->activeSelf() || !player) return;
  if (player->position2().x < wayOn_->position2().x) return;
  auto* t = wayOn_->getComponent<TriggerNewZone>();
  if (!t) {
    hb::log::error("ArcadeRun: the way on '", wayOn_->name(), "' has no zone trigger");
    wayOn_ = nullptr;
    return;
  }
  prepare(*t);
  waiting_ = t;
  wayOn_->setActive(true); // its trigger places the next zone in its first frame
}

void ArcadeRun::record(hb::SceneObject& zone) {
  if (made == 0) runStart_ = zone.position2().x;
  if (zones) zones->ZoneCreated.emplace_back(&zone);
  ++made;
  // A corridor ends where its last bar does, known once it is built.
  if (RoomType2* c = zone.getComponentInChildren<RoomType2>())
    if (hb::SceneObject* end = c->object().findDescendant(kCorridorEnd))
      end->setLocalPosition(c->posSpawn);
  wayOn_ = zone.findDescendant(kWayOn);
  if (!wayOn_)
    hb::log::error("ArcadeRun: zone '", zone.name(), "' has no way on ('", kWayOn,
                   "'); the run ends there");
  prune();
}

void ArcadeRun::prune() {
  if (!zones) return;
  auto& list = zones->ZoneCreated;
  std::erase_if(list, [](const hb::Ref<hb::SceneObject>& z) { return !z; });
  if (list.size() <= size_t(std::max(1, keptZones))) return;
  while (list.size() > size_t(std::max(1, keptZones))) {
    engine().destroy(list.front().get());
    list.erase(list.begin());
  }
  // What the removed rooms placed loose (pick-ups, emptied enemy groups, their fighters, a
  // corpse still rolling on a floor that is gone) goes with them: the rooms run left to right,
  // so it stands between the first room and the oldest room kept.
  const float from = runStart_, to = list.front()->position2().x;
  const hb::SceneObject* own = player ? &player->root() : nullptr;
  auto sweep = [&](hb::SceneObject& o) {
    hb::SceneObject& r = o.root();
    const float x = r.position2().x;
    if (&r != own && x >= from && x < to) engine().destroy(&r);
  };
  for (PowerUp* p : engine().findAll<PowerUp>(true)) sweep(p->object());
  for (UnitLife* l : engine().findAll<UnitLife>(true)) sweep(l->object());
  for (unparent* u : engine().findAll<unparent>(true))
    if (u->object().childCount() == 0) sweep(u->object());
}
