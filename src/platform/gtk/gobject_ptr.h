// Move-only owners for GObject references and other GLib-style values.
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

// Adopts one reference of a value released with `Free` (boxed types such
// as WebKitScriptMessageReply, which are no GObjects).
template <auto Free>
struct FreeWith {
  template <typename T>
  void operator()(T* value) const {
    if (value) Free(value);
  }
};
template <typename T, auto Free>
using OwnedPtr = std::unique_ptr<T, FreeWith<Free>>;

// A GDestroyNotify for data handed to GLib as `std::unique_ptr<T>::release()`;
// it takes the data back and deletes it.
template <typename T>
void destroy_owned(gpointer data) {
  std::unique_ptr<T> owned(static_cast<T*>(data));
}

// The same, for signal handler data (a GClosureNotify).
template <typename T>
void destroy_owned_closure(gpointer data, GClosure*) {
  std::unique_ptr<T> owned(static_cast<T*>(data));
}

}  // namespace talvora::platform::gtk
