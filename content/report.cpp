#include "content/report.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"

namespace content {

namespace {
std::vector<ReportFiller>& fillers() {
  static std::vector<ReportFiller> f;
  return f;
}

// FNV-1a over the exact bits of every body's position and rotation, in scene order: two runs
// hash alike only when every body ends where the other run's does, to the last bit.
void fillBodyHash(hb::Engine& engine, nlohmann::json& report) {
  uint64_t h = 14695981039346656037ull;
  auto mix = [&](float v) {
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
  };
  const auto bodies = engine.findAll<hb::RigidBody>(true);
  for (const hb::RigidBody* b : bodies) {
    const hb::Vec2 p = b->position();
    mix(p.x);
    mix(p.y);
    mix(b->rotation());
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  report["bodies"] = bodies.size();
  report["bodyHash"] = hex;
}
} // namespace

void addReportFiller(ReportFiller filler) {
  if (filler) fillers().push_back(std::move(filler));
}

void fillReport(hb::Engine& engine, nlohmann::json& report) {
  for (auto& f : fillers()) f(engine, report);
  fillBodyHash(engine, report);
}

} // namespace content
