#pragma once
// The shared, read-only data records of the abilities: `Punch` (the tunable numbers of one
// ability), `ArmeSO` (a weapon's carried values) and `SpList` (a list of sprites). Their values
// live in content/records/punch*.json and armeso*.json; fromJson checks one record and names
// the file and key of the first fault.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/attack/records.h"

namespace hb {
class SpriteView;
}

// Timings are in physics steps, counted from 1 in the set-up step of a use.
struct Punch {
  int PrepTime = 0;          // the wind-up ends; the wind-up sound plays
  int AttackTime = 0;        // resolution step
  int HitboxTime = 0;        // the hit box or weapon becomes active
  float DashForce = 0;       // main push of the move along the aim
  float ReculForce = 0;      // counter-push during the wind-up
  float knockbackCenter = 0; // speed given to a whole victim's torso along the aim
  float knockbackTouch = 0;  // speed given to the touched body along the aim
  float SizeMax = 0;         // ability-specific size, spread or limit
  float Damage = 0;
  float StunTime = 0;
  int RecoveryTime = 0;            // recovery steps after a hit (at least 2)
  float PowerCheck = 0;            // camera shake amplitude
  float CheckTime = 0;             // camera shake length in steps
  std::vector<hb::ClipPtr> sounds; // 0: wind-up, 1: impact
  int otherParam = 0;
  hb::Color color{0, 0, 0, 0}; // like every field, 0 until authored

  // The clip at index i; null when the list is shorter.
  hb::ClipPtr sound(size_t i) const { return i < sounds.size() ? sounds[i] : nullptr; }

  // Every field is required; `sounds` names clips through the lookup. Refused (null, fault
  // logged as "<where>.<key>: ...") on an unknown or missing field, a wrong type, a negative
  // timing, a `RecoveryTime` below 2 or a `HitboxTime` after `AttackTime`.
  static std::optional<Punch> fromJson(const nlohmann::json& j, std::string_view where,
                                       const ClipLookup& clips);
};

struct ArmeSO {
  float pushTouchBody = 0;
  float pushCentreBody = 0;
  float stunTime = 0;
  int tranchant = 0;
  float damage = 0;
  float resistance = 0;
  bool parry = false;
  bool Handled = false;

  static std::optional<ArmeSO> fromJson(const nlohmann::json& j, std::string_view where);
};

struct SpList {
  std::vector<hb::Ref<hb::SpriteView>> sp;
};

using PunchPtr = std::shared_ptr<const Punch>;
using ArmeSOPtr = std::shared_ptr<const ArmeSO>;
