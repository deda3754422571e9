// Addresses of the program's own scheme ("talvora:...") that arrive among a
// launch's arguments, the first launch's or a later one's forwarded to the
// running program. The latest such list is the current deep link.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace talvora::bridge {

class DeepLinks {
 public:
  explicit DeepLinks(std::string scheme) : scheme_(std::move(scheme)) {}

  // The arguments that are addresses of the scheme, in order. The scheme is
  // matched without regard to case, as address schemes are.
  std::vector<std::string> scan(const std::vector<std::string>& args) const;

  // Scans a launch's arguments; when any address is found it becomes the
  // current deep link. Answers what was found.
  std::vector<std::string> take_launch_arguments(const std::vector<std::string>& args);

  // The current deep link, or nothing when no launch carried one.
  std::optional<std::vector<std::string>> current() const;

 private:
  const std::string scheme_;
  mutable std::mutex mutex_;
  std::optional<std::vector<std::string>> current_;
};

}  // namespace talvora::bridge
