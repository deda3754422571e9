/*
 * Hands the caller's function by address to a new pthread and joins that thread before returning,
 * so the function object outlives its use without being copied.
 */
#include "app/stack_thread.h"

#include <pthread.h>

#include <cstring>
#include <string>

namespace talvora::app {
namespace {

void* trampoline(void* arg) {
  (*static_cast<const std::function<void()>*>(arg))();
  return nullptr;
}

}  // namespace

Status run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& work) {
  // std::thread cannot choose its stack size; pthreads can.
  pthread_attr_t attr;
  if (int rc = pthread_attr_init(&attr); rc != 0) return make_error(std::strerror(rc));
  int rc = pthread_attr_setstacksize(&attr, stack_bytes);
  pthread_t thread{};
  if (rc == 0) {
    // pthread_create passes a plain void*, hence the const_cast; the trampoline puts the const
    // back before it calls the function.
    rc = pthread_create(&thread, &attr, trampoline, const_cast<std::function<void()>*>(&work));
  }
  pthread_attr_destroy(&attr);
  if (rc != 0) return make_error(std::string("thread: ") + std::strerror(rc));
  pthread_join(thread, nullptr);
  return Status::success();
}

}  // namespace talvora::app
