#include "game/core/body/un_stuck_player.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

namespace {
constexpr float kStill2 = 0.001f; // squared distance: about 0.032 units in a second
constexpr float kHighHead = 20;
constexpr float kPeriod = 1;
} // namespace

void UnStuckPlayer::awake() {
  active = true;
  bindMethod("CheckPos", &UnStuckPlayer::CheckPos);
  // Only the six parts are ever recorded: a longer list would hold entries that never change
  // and so look stuck on every check, lifting a body that moves; a shorter one has no room.
  if (PartPos.size() > kParts)
    hb::log::warn("UnStuckPlayer on '", object().name(), "': PartPos has ", PartPos.size(),
                  " entries, only the first ", kParts, " are checked");
  PartPos.resize(kParts);
  // The checks run from creation, whether the component is enabled or not.
  invokeRepeating("CheckPos", kPeriod, kPeriod);
}

void UnStuckPlayer::onEnable() {
  // Delayed calls die with a deactivation, so a character that comes back restarts its checks.
  if (!isInvoking("CheckPos")) invokeRepeating("CheckPos", kPeriod, kPeriod);
}

void UnStuckPlayer::CheckPos() {
  if (!active || !CharStat || !CharStat->playDir) return;
  // A corpse lies still by nature: lifting it would raise it a few units every second for good.
  if (CharStat->InstantDeath || !(CharStat->MaxHp > 0)) return;
  PlayerDirection& pd = *CharStat->playDir;
  if (CharStat->stun || pd.state != 0 || pd.Combat) return;
  const hb::Ref<hb::RigidBody>* parts[kParts] = {&pd.Pied1,  &pd.Pied2,  &pd.tete,
                                                 &pd.main_1, &pd.main_2, &pd.rb};
  for (int i = 0; i < kParts; ++i)
    if (*parts[i]) PartPos[size_t(i)] = (*parts[i])->position();

  // Every part that has not moved since the last check moves the body once, so a body whose six
  // parts are all still moves six units. The first check only records: there is nothing to
  // compare with yet.
  if (haveOld_ && PartPosOld.size() >= kParts)
    for (size_t i = 0; i < kParts; ++i)
      if ((PartPosOld[i] - PartPos[i]).sqrMagnitude() < kStill2) PlayerStuck();

  PartPosOld = PartPos;
  haveOld_ = true;
}

void UnStuckPlayer::PlayerStuck() {
  if (!CharStat) return;
  hb::SceneObject& root = CharStat->object();
  const float dy = PartPos.size() > 2 && PartPos[2].y > kHighHead ? -1.0f : 1.0f;
  root.setPosition(root.position() + hb::Vec3{0, dy, 0});
}
