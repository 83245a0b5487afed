#include "content/report.h"

#include <vector>

namespace content {

namespace {
std::vector<ReportFiller>& fillers() {
  static std::vector<ReportFiller> f;
  return f;
}
} // namespace

void addReportFiller(ReportFiller filler) {
  if (filler) fillers().push_back(std::move(filler));
}

void fillReport(hb::Engine& engine, nlohmann::json& report) {
  for (auto& f : fillers()) f(engine, report);
}

} // namespace content
