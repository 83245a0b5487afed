#pragma once
// The canvas view of the local provider's shown ad: a full-screen panel with a close button.
#include <memory>

#include "engine/platform/local_ads.h"

namespace hb {

// Null when there is no canvas to draw on.
std::unique_ptr<AdPlaceholder> makeCanvasAdPlaceholder(Engine& engine, LocalAdProvider& provider);

} // namespace hb
