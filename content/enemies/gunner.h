#pragma once
// Two enemy kinds: the gunner, who aims one arm, fires small shots from a pool and dashes at
// short range, with a weak spot on its head that opens it to full damage (templates
// "fighter_gunner" and "small_shot"); its cousin the rocketeer, whose shots are homing
// missiles ("fighter_rocketeer"); and the splitter, who copies itself every three seconds
// (template "fighter_splitter").
namespace content {

inline constexpr const char* GunnerTemplate = "fighter_gunner";
inline constexpr const char* SmallShotTemplate = "small_shot";
inline constexpr const char* SplitterTemplate = "fighter_splitter";
inline constexpr const char* RocketeerTemplate = "fighter_rocketeer";
inline constexpr int SmallShotPool = 4;

void registerGunner();

} // namespace content
