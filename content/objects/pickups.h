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
