// Runs a function on a new thread with a stack of a chosen size.
#pragma once

#include <cstddef>
#include <functional>

#include "common/result.h"

namespace talvora::app {

// Runs `work` on a fresh thread whose stack is `stack_bytes` large and waits
// for it to finish. Fails if the thread cannot be created.
Status run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& work);

}  // namespace talvora::app
