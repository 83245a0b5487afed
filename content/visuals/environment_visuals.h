#pragma once
// Background and effect visuals of a floor.
namespace hb {
class Engine;
}

namespace content {

void registerEnvironmentVisuals();

} // namespace content
