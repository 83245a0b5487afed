/*
 * Reads and writes single settings, checking ranges only on reading: a write passes its value
 * through, and a rejected value is replaced for the caller but left in the store.
 */
#include "game/core/records/stored_value.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"

namespace {

// Logged once per key.
template <class K, class V> V rejected(const K& k, V value) {
  // For a range of 1 to 10 and default 5, a stored 12 reads as 10 with clamps and 5 without.
  const V use = k.clamps && std::isfinite(double(value)) ? std::clamp<V>(value, k.min, k.max)
                                                         : k.defaultValue;
  hb::log::warnOnce(hb::log::concat("stored-range:", k.key), "stored value ", k.key, " = ", value,
                    " is out of range; using ", use);
  return use;
}

} // namespace

int readStored(const hb::KeyValueStore& store, const StoredInt& k) {
  int v = store.getInt(k.key, k.defaultValue);
  if (v < k.min || v > k.max) return rejected(k, v);
  return v;
}

float readStored(const hb::KeyValueStore& store, const StoredFloat& k) {
  float v = store.getFloat(k.key, k.defaultValue);
  // NaN fails both range comparisons, so it needs the isfinite test.
  if (!std::isfinite(v) || v < k.min || v > k.max) return rejected(k, v);
  return v;
}

void writeStored(hb::KeyValueStore& store, const StoredInt& k, int value) {
  store.setInt(k.key, value);
}

void writeStored(hb::KeyValueStore& store, const StoredFloat& k, float value) {
  store.setFloat(k.key, value);
}
