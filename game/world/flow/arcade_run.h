#pragma once
// The arcade's endless run: a line of zones, each one room deeper. It opens each zone's way on
// when the player's fighter walks past it (the zone trigger then places the next zone), sets the
// floor the next zone builds for (so its rooms take that stage's enemies, boss list and colours)
// and lets go of the zones left far behind.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/records/shared_records.h"

namespace hb {
class Camera;
class SceneObject;
} // namespace hb
class GenLevel;
class TriggerNewZone;
class ZoneCont;

class ArcadeRun : public hb::Component {
public:
  // Stages of a lap: the first three sections, the ones whose rooms have their own enemies and
  // bosses.
  static constexpr int kStages = 3;
  // Name of each zone's way on: an inactive object carrying the trigger that places the next
  // zone, standing where that zone begins.
  static constexpr const char* kWayOn = "NextZone";
  // Name of a corridor's end, a child of its room moved to where the corridor finishes.
  static constexpr const char* kCorridorEnd = "CorridorEnd";

  hb::Ref<ZoneCont> zones;            // the zones of the run, oldest first
  hb::Ref<TriggerNewZone> entry;      // the start hall's trigger: places the first zone
  hb::Ref<hb::SceneObject> player;    // the player's torso, whose x opens the way on
  std::vector<std::string> RoomZones; // zones of a stage before its boss
  // A stage's last zone: one boss room per lap, in turn, each with its own bosses.
  std::vector<std::string> BossZones;
  int roomsPerStage = 2;
  int keptZones = 3; // zones kept alive, the newest ones
  // Sky colour (colour 1) of each section's palette, shown behind its rooms.
  std::vector<ColorEnv> colorsEnviron;
  hb::Ref<hb::Camera> cam;
  hb::Ref<GenLevel> music; // the scene's bootstrap, for the stage's track
  int made = 0;            // zones placed so far

  // The floor index zone n builds for, and whether it is its stage's boss zone.
  int floorOf(int n) const;
  bool bossAt(int n) const;
  // Zones of one lap over the stages.
  int lapLength() const { return kStages * zonesPerStage(); }

  void start() override;
  void fixedUpdate() override;

  // The way on of the newest zone, waiting for the player (null while a zone is being placed).
  hb::SceneObject* wayOn() const { return wayOn_.get(); }

private:
  int zonesPerStage() const { return std::max(1, roomsPerStage) + 1; }
  // Readies trigger t to place zone `made`: its floor, its list and the stage's look.
  void prepare(TriggerNewZone& t);
  void record(hb::SceneObject& zone);
  void prune();
  hb::Ref<TriggerNewZone> waiting_;
  hb::Ref<hb::SceneObject> wayOn_;
  float runStart_ = 0; // x of the first room's origin
};
