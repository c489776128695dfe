// Objects handed out as opaque handles whose value is the object's address: the set of live
// ones, so that a stale or foreign handle is recognised and never dereferenced.
#pragma once

#include <mutex>
#include <set>

namespace gdi {

template <class Obj>
class LiveHandles {
 public:
  // The object of a live handle, else null.
  Obj* Lookup(const void* h) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_live.count(h) ? static_cast<Obj*>(const_cast<void*>(h)) : nullptr;
  }
  // Takes ownership of a new object; returns it (its address is its handle).
  Obj* Add(Obj* o) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_live.insert(o);
    return o;
  }
  // Deletes the object of a live handle; false when the handle is not live.
  bool Delete(const void* h) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_live.erase(h)) return false;
    }
    delete static_cast<Obj*>(const_cast<void*>(h));
    return true;
  }

 private:
  std::mutex m_mutex;
  std::set<const void*> m_live;
};

}  // namespace gdi
