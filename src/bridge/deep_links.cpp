/*
 * Picks the program's own addresses out of launch arguments and keeps the latest list for the page
 * to ask for. The list is guarded by a mutex and handed out as a copy, because the page's query
 * runs on a worker.
 */
#include "bridge/deep_links.h"
#include "bridge/services.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace talvora::bridge {
namespace {

bool has_scheme(std::string_view arg, std::string_view scheme) {
  // The length test comes first and keeps both the index and the comparison inside arg. For scheme
  // "talvora", "TALVORA:open" passes and "talvora" alone does not.
  if (arg.size() <= scheme.size() || arg[scheme.size()] != ':') return false;
  return std::equal(scheme.begin(), scheme.end(), arg.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

std::vector<std::string> DeepLinks::scan(const std::vector<std::string>& args) const {
  std::vector<std::string> found;
  for (const std::string& arg : args) {
    if (has_scheme(arg, scheme_)) found.push_back(arg);
  }
  return found;
}

std::vector<std::string> DeepLinks::take_launch_arguments(const std::vector<std::string>& args) {
  std::vector<std::string> found = scan(args);
  // A launch without links leaves the earlier list in place.
  if (!found.empty()) {
    std::lock_guard lock(mutex_);
    current_ = found;
  }
  return found;
}

std::optional<std::vector<std::string>> DeepLinks::current() const {
  std::lock_guard lock(mutex_);
  return current_;
}

// The page's operation on the links.
void add_deep_link_commands(CommandTable& table, const DeepLinks& links) {
  table.add("plugin:deep-link|get_current", Runs::OnWorker, [&links](const Call&) -> Result<nlohmann::json> {
    auto current = links.current();
    if (!current) return nlohmann::json(nullptr);
    return nlohmann::json(*current);
  });
}

}  // namespace talvora::bridge
