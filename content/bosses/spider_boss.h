#pragma once
// The spider boss: a big fighter that shoots its first hand out on a tether, grapples on to the
// ground, objects or its opponents and reels itself in; hurt, it throws its bomb every 4 s and
// raises a repelling shield (template "boss_spider").
namespace content {

inline constexpr const char* SpiderBossTemplate = "boss_spider";
inline constexpr float SpiderReel = 12;        // the grapple's reeling strength
inline constexpr int SpiderShieldSteps = 90;   // a shield stands this many steps
inline constexpr float SpiderShieldPush = 110; // the shield's push on the opponents
inline constexpr float SpiderShieldRadius = 2.4f;

void registerSpiderBoss();

} // namespace content
