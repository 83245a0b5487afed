#pragma once
// Every value the game keeps in the platform's key-value store, with its default and the range a
// value read back must fall in. A stored value outside its range (a damaged or hand-edited file)
// reads as the default, or, for an amount (a floor, a bar, a position), as the nearest end of the
// range; so no later step sees an impossible slot, floor or stamina.
#include <climits>
#include <limits>
#include <string_view>

#include "game/world/flow/floors.h"

namespace hb {
class KeyValueStore;
}

struct StoredInt {
  std::string_view key;
  int defaultValue;
  int min = INT_MIN;
  int max = INT_MAX;
  bool clamps = false; // out of range reads as the nearest end, not as the default
};

struct StoredFloat {
  std::string_view key;
  float defaultValue;
  float min = -std::numeric_limits<float>::max();
  float max = std::numeric_limits<float>::max();
  bool clamps = false; // out of range reads as the nearest end; not a number, as the default
};

namespace StoredKey {

// Life is stored as the player's health, never above the player's full health; stamina is 0..1.
inline constexpr float kMaxStoredLife = 100;
inline constexpr float kMaxStoredEnergy = 1;
// A control's anchored canvas position stays within the largest screen (3840 x 2160) of its
// anchor.
inline constexpr float kControlReachX = 3840;
inline constexpr float kControlReachY = 2160;

// Progress and the player's carried state.
inline constexpr StoredInt maxLevelSetting{"maxLevelSetting", 0, 0, floors::kEnding, true};
inline constexpr StoredInt abilitySlot1Setting{"abilitySlot1Setting", 1, 0, 9};
inline constexpr StoredInt abilitySlot2Setting{"abilitySlot2Setting", 5, 0, 9};
inline constexpr StoredFloat energySetting{"energySetting", 0, 0, kMaxStoredEnergy, true};
inline constexpr StoredFloat lifeSetting{"lifeSetting", 50, 0, kMaxStoredLife, true};
inline constexpr StoredInt selectedSlotSetting{"selectedSlotSetting", 0, 0, 1};

// Switches and options (1 = on; any other value = off).
inline constexpr StoredInt soundEffectSetting{"soundEffectSetting", 1};
inline constexpr StoredInt musicSetting{"musicSetting", 1};
inline constexpr StoredInt aimIndicatorSetting{"aimIndicatorSetting", 1};
// An orthographic size must stay positive.
inline constexpr StoredFloat cameraSizeSetting{"cameraSizeSetting", 13, 0.001f};

// Control layout: anchored canvas positions of the joystick and the three buttons.
inline constexpr StoredFloat joystickPosXSetting{"joystickPosXSetting", 348, -kControlReachX,
                                                 kControlReachX, true};
inline constexpr StoredFloat joystickPosYSetting{"joystickPosYSetting", -73, -kControlReachY,
                                                 kControlReachY, true};
inline constexpr StoredFloat buttonMainXSetting{"buttonMainXSetting", -46.377f, -kControlReachX,
                                                kControlReachX, true};
inline constexpr StoredFloat buttonMainYSetting{"buttonMainYSetting", 48.23f, -kControlReachY,
                                                kControlReachY, true};
inline constexpr StoredFloat button1XSetting{"button1XSetting", -34.002f, -kControlReachX,
                                             kControlReachX, true};
inline constexpr StoredFloat button1YSetting{"button1YSetting", 189, -kControlReachY,
                                             kControlReachY, true};
inline constexpr StoredFloat button2XSetting{"button2XSetting", -188, -kControlReachX,
                                             kControlReachX, true};
inline constexpr StoredFloat button2YSetting{"button2YSetting", 35.855f, -kControlReachY,
                                             kControlReachY, true};

// Read by GameManag only; nothing writes it.
inline constexpr StoredInt levelMaxSetting{"levelMaxSetting", 1};
} // namespace StoredKey

// The stored value, or the default when it is missing, of the other type, non-finite or out of
// range (the last case is logged once per key).
int readStored(const hb::KeyValueStore& store, const StoredInt& k);
float readStored(const hb::KeyValueStore& store, const StoredFloat& k);
void writeStored(hb::KeyValueStore& store, const StoredInt& k, int value);
void writeStored(hb::KeyValueStore& store, const StoredFloat& k, float value);
