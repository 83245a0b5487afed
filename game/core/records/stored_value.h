#pragma once
// A value kept in the platform's key-value store: its key, its default and the range a value read
// back must fall in. The game's table of stored values is game/world/flow/stored_values.h; the
// camera's size is here, below the world, because the camera reads it.
#include <climits>
#include <limits>
#include <string_view>

namespace hb {
class KeyValueStore;
}

struct StoredInt {
  std::string_view key;
  int defaultValue;
  int min = INT_MIN;
  int max = INT_MAX;
  bool clamps = false; // out of range reads as the nearest end, not as the default
};

struct StoredFloat {
  std::string_view key;
  float defaultValue;
  float min = -std::numeric_limits<float>::max();
  float max = std::numeric_limits<float>::max();
  bool clamps = false; // out of range reads as the nearest end; not a number, as the default
};

namespace StoredKey {
// An orthographic size must stay positive.
inline constexpr StoredFloat cameraSizeSetting{"cameraSizeSetting", 13, 0.001f};
} // namespace StoredKey

// The stored value, or the default when it is missing, of the other type, non-finite or out of
// range (the last case is logged once per key).
int readStored(const hb::KeyValueStore& store, const StoredInt& k);
float readStored(const hb::KeyValueStore& store, const StoredFloat& k);
void writeStored(hb::KeyValueStore& store, const StoredInt& k, int value);
void writeStored(hb::KeyValueStore& store, const StoredFloat& k, float value);
