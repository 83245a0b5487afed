#pragma once
// The toxic enemies: the spitter, who fans out toxic shots, leaps head first and dives on its
// target (templates "fighter_toxic" and "toxic_shot"), and the bomber, who spreads its arms and
// blows itself up (template "fighter_bomber"), with its two cousins whose blast only stuns and
// swells what it touches ("fighter_gasbag") or turns it to the player's side
// ("fighter_turncoat").
namespace content {

inline constexpr const char* ToxicTemplate = "fighter_toxic";
inline constexpr const char* ToxicShotTemplate = "toxic_shot";
inline constexpr const char* BomberTemplate = "fighter_bomber";
inline constexpr const char* GasbagTemplate = "fighter_gasbag";
inline constexpr const char* TurncoatTemplate = "fighter_turncoat";
inline constexpr int ToxicShotPool = 3;

void registerToxicEnemies();

} // namespace content
