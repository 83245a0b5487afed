#include "content/content.h"

#include <cstdlib>

namespace content {

void registerAll() {
  static bool done = false;
  if (done) return;
  done = true;
}

std::string dir() {
  if (const char* e = std::getenv("HINGEBORN_CONTENT"); e && *e) return e;
  return HB_CONTENT_DIR;
}

} // namespace content
