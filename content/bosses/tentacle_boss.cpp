#include "content/bosses/bossw_bosses.h"
#include "engine/core/engine.h"

namespace content {
std::span<const AbilitySlot> tentacleBossMoves() { return {}; }
void registerTentacleBoss() {}
} // namespace content
