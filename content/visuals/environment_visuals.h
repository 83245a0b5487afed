#pragma once
// A floor's background and effect visuals.
//
// For the floor scene: call content::addEnvironmentVisuals(engine) once while building it,
// after the camera object (named "Main Camera") and its follow component exist (the layers
// read the camera in the late update, which runs in creation order, so after it has moved). It places caps carrying the floor's sky
// gradient (the line named "Sky") past its ends, far hills following the camera, drifting
// clouds, a tiled facade behind the play area and a frame-rate label, coloured by the section
// of the floor about to start.
// Templates: "red_apparition" (a red mark that bursts when the player's side touches it),
// "infinite_orb" (an orb that grows without end), "inside_backdrop" (an interior wall snapped
// to a grid around the camera) and "mesh_quad" (a quad mesh rebuilt each frame).
namespace hb {
class Engine;
class SceneObject;
} // namespace hb

namespace content {

void registerEnvironmentVisuals();

// Returns the root object holding every placed visual.
hb::SceneObject& addEnvironmentVisuals(hb::Engine& engine);

} // namespace content
