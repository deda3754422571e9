// What the window does when its web process dies (out of memory, a driver
// fault): reload the page in place, unless it died a moment ago already, in
// which case a reload would only loop.
#pragma once

#include <chrono>
#include <optional>

namespace talvora::platform {

enum class CrashResponse { Reload, ShowMessage };

class CrashGuard {
 public:
  using Clock = std::chrono::steady_clock;
  explicit CrashGuard(std::chrono::seconds window = std::chrono::seconds(60)) : window_(window) {}

  CrashResponse on_crash(Clock::time_point now) {
    const bool again = last_ && now - *last_ < window_;
    last_ = now;
    return again ? CrashResponse::ShowMessage : CrashResponse::Reload;
  }

 private:
  std::chrono::seconds window_;
  std::optional<Clock::time_point> last_;
};

}  // namespace talvora::platform
