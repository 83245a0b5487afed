#pragma once
// Registers every scene and template builder with the engine's registry (idempotent).
#include <string>

namespace content {

void registerAll();
// Folder holding records, clips and other files (HB_CONTENT_DIR unless overridden by the
// HINGEBORN_CONTENT environment variable).
std::string dir();

} // namespace content
