#pragma once
// Shot pools: a list of rigid bodies whose element 0 is the authored shot. Filling the pool
// detaches element 0 from its parent and puts a new copy of it in every other slot; a shot is
// taken by picking the first member whose object is inactive, and goes back to the pool when
// its own components deactivate it. An active shot is never taken.
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hb {
class RigidBody;
}

namespace attack {

// Detaches pool[0] to the scene root keeping its world placement (its local scale becomes
// (x, x, 0) when squareScale, x its local x scale) and replaces every further slot with a new
// copy of it. False (logged for `owner`) when element 0 is missing; the pool is then left as is.
bool fillShotPool(std::vector<hb::Ref<hb::RigidBody>>& pool, bool squareScale,
                  std::string_view owner);
// The first member whose object is inactive; null when every member is busy or missing.
hb::RigidBody* freeShot(std::span<const hb::Ref<hb::RigidBody>> pool);
// Destroys every member's object (deferred).
void destroyShotPool(std::span<const hb::Ref<hb::RigidBody>> pool);
// Puts every member away (inactive, so free for the next use), shots in flight included.
void stowShotPool(std::span<const hb::Ref<hb::RigidBody>> pool);
// Starts an inactive shot from rest (a reused shot does not keep the speed it had when it was
// spent), then gives it the layer, position (z 0) and rotation and activates it.
void launchShot(hb::RigidBody& shot, int layer, hb::Vec2 pos, float rotationDeg);

} // namespace attack
