#pragma once
// Extra fields of the executable's --report line. Content registers fillers (the player's body
// and health, the enemies alive...) in its registration; the app runs them all at exit, after
// writing "steps", "seconds" (game time), "wallSeconds" and "seed". A filler adds nothing when its
// scene lacks its objects. fillReport always adds "bodies" and "bodyHash", a hash of every rigid
// body's position and rotation (equal reports mean equal worlds).
#include <functional>

#include <nlohmann/json.hpp>

namespace hb {
class Engine;
}

namespace content {

using ReportFiller = std::function<void(hb::Engine&, nlohmann::json&)>;

void addReportFiller(ReportFiller filler);
// Runs every filler in registration order.
void fillReport(hb::Engine& engine, nlohmann::json& report);

} // namespace content
