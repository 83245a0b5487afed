#pragma once
// The electrician: an enemy kind that holds an electric zone out ahead of its hands and throws
// electric balls from a small pool (templates "fighter_electric" and "electric_ball").
namespace content {

inline constexpr const char* ElectricTemplate = "fighter_electric";
inline constexpr const char* ElectricBallTemplate = "electric_ball";
inline constexpr int ElectricBallPool = 3;

void registerElectrician();

} // namespace content
