#include "content/visuals/environment_visuals.h"

namespace content {

void registerEnvironmentVisuals() {}

} // namespace content
