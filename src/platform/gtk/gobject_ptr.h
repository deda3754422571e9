// Move-only owners for GObject references.
#pragma once

#include <glib-object.h>

#include <memory>

namespace talvora::platform::gtk {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};

// Adopts the reference it is given (for objects returned with a full
// reference, such as the results of *_new functions).
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

template <typename T>
GObjectPtr<T> adopt(T* object) {
  return GObjectPtr<T>(object);
}

// Adds a reference of its own (for objects borrowed from someone else).
template <typename T>
GObjectPtr<T> retain(T* object) {
  return GObjectPtr<T>(object ? static_cast<T*>(g_object_ref(object)) : nullptr);
}

}  // namespace talvora::platform::gtk
