#pragma once
// Physics layers and tags shared by every character part and by the code that tests them.
#include <string_view>

// Layer numbers are fixed in code; which pairs collide is authored (content/physics_layers).
inline constexpr int DeadBodyLayer = 1;
inline constexpr int LooseObjectLayer = 8;
inline constexpr int PlayerSideLayer = 9;
inline constexpr int EnemySideLayer = 10;
inline constexpr int PlayerSideHitboxLayer = 11;
inline constexpr int EnemySideHitboxLayer = 12;

// Tag strings.
inline constexpr std::string_view BodyPartTag = "BodyPart";
inline constexpr std::string_view ObjectTag = "Object";
inline constexpr std::string_view GroundTag = "Ground";
inline constexpr std::string_view WeaponTag = "Weapon";

// Names of the two dust objects that AI feet share (the player's feet carry their own).
inline constexpr std::string_view DustParticleName0 = "DustParticle0";
inline constexpr std::string_view DustParticleName1 = "DustParticle1";
