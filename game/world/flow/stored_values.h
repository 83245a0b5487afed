#pragma once
// Every value the game keeps in the platform's key-value store, with its default and the range a
// value read back must fall in. A stored value outside its range (a damaged or hand-edited file)
// reads as the default, or, for an amount (a floor, a bar, a position), as the nearest end of the
// range; so no later step sees an impossible slot, floor or stamina.
#include "game/core/records/stored_value.h"
#include "game/world/flow/floors.h"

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
// cameraSizeSetting sits with the store's types (game/core/records/stored_value.h): the camera
// reads it.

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
