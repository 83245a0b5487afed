#include "engine/platform/ad_placeholder.h"

namespace hb {

std::unique_ptr<AdPlaceholder> makeCanvasAdPlaceholder(Engine&, LocalAdProvider&) {
  return nullptr;
}

} // namespace hb
