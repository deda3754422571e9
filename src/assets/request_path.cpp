#include "assets/request_path.h"

#include "common/percent_decode.h"

namespace talvora::assets {

std::string normalize_request_path(std::string_view request_path) {
  if (request_path.ends_with('/')) request_path.remove_suffix(1);
  std::string path = percent_decode(request_path);
  if (path.empty()) return "index.html";
  // Only a leading "/" is dropped: a path given without one keeps its first
  // character instead of losing a letter of the file name.
  if (path.front() == '/') path.erase(0, 1);
  return path;
}

std::array<std::string, 4> lookup_keys(std::string_view normalized_path) {
  const std::string key = "/" + std::string(normalized_path);
  return {key, key + ".html", key + "/index.html", "/index.html"};
}

}  // namespace talvora::assets
