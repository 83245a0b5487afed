#pragma once
// Extra fields of the executable's --report line. Content registers fillers (the player's body
// and health, the enemies alive...) in its registration; the app runs them all at exit, after
// writing "steps", "seconds" and "seed". A filler adds nothing when its scene lacks its objects.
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
