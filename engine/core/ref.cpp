#include "engine/core/ref.h"

namespace hb::detail {

Handle HandleTable::acquire(void* p) {
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = uint32_t(slots.size());
    slots.push_back(Slot{});
  }
  slots[index].ptr = p;
  return Handle{index, slots[index].generation};
}

void HandleTable::release(Handle h) {
  if (!alive(h)) return;
  Slot& s = slots[h.index];
  s.ptr = nullptr;
  ++s.generation;
  free.push_back(h.index);
}

} // namespace hb::detail
