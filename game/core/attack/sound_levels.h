#pragma once
// Volumes (0..1) and distance ratios of the game's one-shot sounds, one block per family. A
// distance-scaled sound plays at clamp(1 - d² / ratio, 0, volume), d from where it starts to the
// camera: the larger the ratio, the further it carries (1000 falls silent about 32 units away).
// A world object's own levels stay beside its shared code (object_sound.h, doors.h).

namespace sound {

// Every family.
inline constexpr float kFull = 1;          // hits, impacts and launches
inline constexpr float kWindUp = 0.2f;     // the quiet set-up before a strike
inline constexpr float kNoWindUp = 0;      // an ability that plays no wind-up sound
inline constexpr float kRatio = 1000;      // the usual reach of a fighter's sounds
inline constexpr float kInaudible = 0.01f; // at or below this volume nothing is played

// Punches and arm strikes: enemy punches, elbows, stretching arms, the player's punch and claw.
namespace punch {
inline constexpr float kPlayerRatio = 3000;  // the player's punch is heard across the floor
inline constexpr float kStretchRatio = 2000; // the stretching arms' wind-up
inline constexpr float kChargeVolume = 0.1f; // the gauntlet charging
} // namespace punch

// Kicks, rolls and dashes.
namespace kick {
inline constexpr float kPlayerHitRatio = 2200; // the hit clip of the player's dash and rage kick
inline constexpr float kThrowVolume = 0.4f;    // the flying kick throwing what it carries
inline constexpr float kBounceScale = 20;      // flying kick bounce volume: dash power / this
// Flying kick take-off volume: clamp(hip speed² / kTakeOffSpeed2, 0, kTakeOffCap) / kBounceScale.
inline constexpr float kTakeOffSpeed2 = 100;
inline constexpr float kTakeOffCap = 10;
inline constexpr float kRollVolume = 0.7f; // the enemy roll's jump
inline constexpr float kDashRatio = 3000;  // the enemy dash's whoosh
} // namespace kick

// Blades, whips and tentacles.
namespace slash {
inline constexpr float kQuietVolume = 0.1f;      // gauntlet slash set-up and hit box, spike set-up
inline constexpr float kWhipHitBoxVolume = 0.5f; // the whip slash's hit box opening
inline constexpr float kLaunchVolume = 0.4f;     // the loudest launch of a thrown slash
inline constexpr float kEchoRatio = 3000;        // the thrown slash's second hit sound
inline constexpr float kLashVolume = 0.4f;       // the player's whip lashing out
inline constexpr float kGroundSpeed2 = 250;      // tentacle ground clip volume: head speed² / this
inline constexpr float kSpikeHitRatio = 3000;    // a spiked tentacle striking
} // namespace slash

// Shots and projectiles.
namespace shot {
inline constexpr float kChargeVolume = 0.6f; // a small shot charging
inline constexpr float kPlayerVolume = 0.5f; // the player's shot
inline constexpr float kBossRatio = 3000;    // a boss shot's launch
// A projectile or a thought striking something.
inline constexpr float kProjectileRatio = 500;
inline constexpr float kProjectileVolume = 0.3f;
} // namespace shot

// Toxic spit, leaps and the toxic boss.
namespace toxic {
inline constexpr float kVolleyRatio = 2000;    // a fan of toxic shots
inline constexpr float kLandingVolume = 0.1f;  // a toxic leap touching the ground
inline constexpr float kSetUpVolume = 0.4f;    // the toxic leap winding up and setting off
inline constexpr float kDiveVolume = 0.8f;     // the toxic jump diving
inline constexpr float kBossSpitVolume = 0.3f; // each shot of the toxic boss
} // namespace toxic

// Electric zones and balls, magnets, brain rays, bursts and energy balls.
namespace energy {
inline constexpr float kElectricVolume = 0.4f;  // an electric ball winding up and thrown
inline constexpr float kFieldVolume = 0.3f;     // a magnet field switching on
inline constexpr float kRayChargeVolume = 0.3f; // a brain ray charging
inline constexpr float kBurstVolume = 0.5f;     // the electric boss's burst
// An energy ball bursting on something.
inline constexpr float kBlastRatio = 1000;
inline constexpr float kBlastVolume = 0.4f;
} // namespace energy

// Boss moves.
namespace boss {
inline constexpr float kHeavyVolume = 0.5f;     // a boss lifting off, or falling onto the ground
inline constexpr float kDashStartVolume = 0.3f; // the dashing boss setting off
inline constexpr float kDashBounceRatio = 3000; // the dashing boss bouncing off something
inline constexpr float kGrabRatio = 3000;       // the spider's hand shooting out and back
// The spider's hand striking.
inline constexpr float kGrabHitVolume = 0.5f;
inline constexpr float kGrabHitRatio = 500;
} // namespace boss

// Bodies: footsteps, deaths and thrown characters.
namespace body {
// Footstep volume: clamp(foot slip² x |hip speed| / kStepSlip2, 0, 1) x clamp(1 - d² /
// kStepNear2, 0, kStepVolume), d from the foot to the character's sound source; only above
// kStepSpeed of hip speed.
inline constexpr float kStepSlip2 = 300;
inline constexpr float kStepNear2 = 100;
inline constexpr float kStepVolume = 0.05f;
inline constexpr float kStepSpeed = 5;
// A character's death cry.
inline constexpr float kDeathRatio = 2500;
inline constexpr float kDeathVolume = 0.4f;
inline constexpr float kThrownRatio = 3000; // a thrown character hitting someone or the ground
} // namespace body

// Menus and buttons.
namespace ui {
inline constexpr float kStrongClick = 0.2f; // menu choices and the combat buttons
inline constexpr float kLightClick = 0.03f; // menu moves
} // namespace ui

} // namespace sound
