#pragma once
// Weak handles. Every scene object and component owns a slot in one handle table; a Ref reads
// null as soon as its target has been destroyed (after the deferred destroy at frame end).
#include <cstdint>
#include <type_traits>
#include <vector>

namespace hb {

struct Handle {
  uint32_t index = 0; // 0 is the null handle
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
};

namespace detail {
struct HandleTable {
  // A slot is only its generation: a Ref keeps its own pointer, so a read touches 4 bytes of the
  // table, and handles scattered by slot reuse share cache lines 16 to a line.
  std::vector<uint32_t> generations{1};
  std::vector<uint32_t> free;
  // Inline: every Ref read asks for the table.
  static HandleTable& get() {
    static HandleTable table;
    return table;
  }
  Handle acquire();
  void release(Handle h);
  bool alive(Handle h) const {
    return h.index != 0 && h.index < generations.size() && generations[h.index] == h.generation;
  }
};
} // namespace detail

// Base of everything a Ref can point at.
class Handled {
public:
  Handled() : handle_(detail::HandleTable::get().acquire()) {}
  virtual ~Handled() { detail::HandleTable::get().release(handle_); }
  Handled(const Handled&) = delete;
  Handled& operator=(const Handled&) = delete;
  Handle handle() const { return handle_; }

private:
  Handle handle_;
};

template <class T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), h_(p ? static_cast<const Handled*>(p)->handle() : Handle{}) {}
  Ref(T& p) : Ref(&p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const { return detail::HandleTable::get().alive(h_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

private:
  T* ptr_ = nullptr;
  Handle h_;
};

} // namespace hb
