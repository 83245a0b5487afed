/*
 * Hands out table slots and takes them back, raising a slot's generation on release so handles to
 * its former owner read dead.
 */
#include "engine/core/ref.h"

namespace hb::detail {

Handle HandleTable::acquire() {
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = uint32_t(generations.size());
    generations.push_back(1);
  }
  return Handle{index, generations[index]};
}

void HandleTable::release(Handle h) {
  if (!alive(h)) return;
  ++generations[h.index];
  free.push_back(h.index);
}

} // namespace hb::detail
