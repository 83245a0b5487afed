#pragma once
// Frees a body stuck in the level: once a second it records where the feet, head, hands and
// torso are; for each of them that has not moved since the last check, the whole character is
// moved one unit up (down when its head is above height 20). Stunned, lying, fighting and dead
// characters are left alone.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class UnitLife;

class UnStuckPlayer : public hb::Component {
public:
  std::vector<hb::Vec2> PartPos;    // this check's part positions (the first six are recorded)
  std::vector<hb::Vec2> PartPosOld; // the previous check's
  hb::Ref<UnitLife> CharStat;
  bool active = false;

  void CheckPos();
  void PlayerStuck();

  void awake() override;
  void onEnable() override;

  static constexpr int kParts = 6;

private:
  bool haveOld_ = false; // a first check has been recorded
};
