#pragma once
// The player's energy blast (power 8, template "energy_blast"): a glow in the right hand that
// shows while the blast is ready and a pool of energy balls ("energy_ball": the hazard energy
// ball on the player's hit layer, with a fuse that bursts it when its flight runs out). Its
// record is "energyBlast" in records/punch_energy_blast.json.
namespace content {

inline constexpr const char* EnergyBlastTemplate = "energy_blast";
inline constexpr const char* EnergyBallTemplate = "energy_ball";
inline constexpr int EnergyBallPool = 3;
inline constexpr int EnergyBallFlightSteps = 60;
inline constexpr float EnergyBallDamage = 12;
inline constexpr float EnergyBallStun = 2;

void registerEnergyBlastContent();

} // namespace content
