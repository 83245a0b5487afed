#pragma once
// The bare striker: an enemy kind whose controller lists only the bare ability, a fist hit box
// switched on for its window (template "fighter_bare").
namespace hb {
class SceneObject;
}
class PlayerDirection;
class exempleAbiltiy;

namespace content {

// The bare ability with its hit box on a built rig; the controller lists only it.
exempleAbiltiy& addBareStrike(hb::SceneObject& root, PlayerDirection& body);

// Template "fighter_bare".
void registerBareStriker();

} // namespace content
