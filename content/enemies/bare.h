#pragma once
// Two plain enemy kinds: the bare striker, whose controller lists only the bare ability (a fist
// hit box switched on for its window, template "fighter_bare"), and the coward, who flees from
// its target when it comes close (template "fighter_coward").
namespace hb {
class SceneObject;
}
class PlayerDirection;
class exempleAbiltiy;
class FearRun;

namespace content {

// The bare ability with its hit box on a built rig; the controller lists only it.
exempleAbiltiy& addBareStrike(hb::SceneObject& root, PlayerDirection& body);

// The flight with its hit box on a built rig; the controller lists only it.
FearRun& addFearRun(hb::SceneObject& root, PlayerDirection& body);

// Templates "fighter_bare" and "fighter_coward".
void registerBareStriker();

} // namespace content
