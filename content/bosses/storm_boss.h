#pragma once
// The storm boss: a big fighter that fires charged shots from its head, throws electric balls
// from a pool and, close up, curls into a charge field and bursts out in an explosion that
// blasts its opponents away (templates "boss_storm", "boss_storm_shot", "boss_storm_ball").
namespace content {

inline constexpr const char* StormBossTemplate = "boss_storm";
inline constexpr const char* StormShotTemplate = "boss_storm_shot";
inline constexpr const char* StormBallTemplate = "boss_storm_ball";
inline constexpr int StormShotPool = 3;
inline constexpr int StormBallPool = 3;
inline constexpr int StormShotSteps = 150;  // a shot that meets nothing goes back after 3 s
inline constexpr float StormBurstPush = 90; // the burst's push on the opponents

void registerStormBoss();

} // namespace content
