#pragma once
// Power-up pick-ups: the floating pick-up ("power_up"), the icon templates of the nine powers
// that it shows ("power_up_icon_1" to "power_up_icon_9", listed in
// content/records/power_ups.json) and the start zone that removes pick-ups ("power_up_zone").
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace hb {
class Engine;
class SceneObject;
} // namespace hb
class ColStart;
class PowerUp;
struct poweUpCont;

namespace content {

inline constexpr const char* PowerUpTemplate = "power_up";
inline constexpr const char* PowerUpZoneTemplate = "power_up_zone";
inline constexpr float kPowerUpRadius = 0.6f;
inline constexpr hb::Vec2 kPowerUpZoneSize{2, 6};
inline constexpr int kPowerUpImpactSteps = 30;
// A floor's power cache ("power_cache", one of the generator's blocks): two pick-ups a few steps
// apart, their powers drawn from the floor's section (kSectionPowers), each inside a start zone
// that removes the other: walking on takes the first, jumping over it takes the second.
inline constexpr const char* PowerCacheTemplate = "power_cache";
inline constexpr float kCacheSpacing = 3.2f; // between the two pick-ups
inline constexpr float kCacheHeight = 0.9f;  // pick-ups above the cache's foot
inline constexpr hb::Vec2 kCacheZoneSize{1.6f, 1.8f};
// The powers each section offers, a new one or two per section after the first floors' claw;
// the last section offers them all. The player starts with the flying kick (1) and gun (5).
inline constexpr int kSectionPowers[8][9] = {
    {3}, {3, 4}, {4, 6}, {6, 8}, {8, 9}, {9, 7}, {7, 2, 6}, {1, 2, 3, 4, 5, 6, 7, 8, 9},
};
// The powers of section s (1 to 8; others clamped).
std::vector<int> sectionPowers(int section);
// The sandbox's pick-up: the whip, floating past the crate.
inline constexpr hb::Vec2 SandboxPowerUpAt{8, 1.4f};
inline constexpr int SandboxPowerUpPower = 9;

// The icon record (records/power_ups.json), read once; an empty list (logged) when the file is
// missing or wrong.
std::shared_ptr<const poweUpCont> powerUpIcons();

// A pick-up giving `power` (1 to 9) at pos. Null (logged) for another number.
PowerUp* placePowerUp(hb::Engine& engine, hb::Vec2 pos, int power);
// A start zone at pos that removes the given pick-ups when the player's side enters it.
ColStart& placePowerUpZone(hb::Engine& engine, hb::Vec2 pos, std::vector<PowerUp*> pickups);

void registerPickupContent();

} // namespace content
