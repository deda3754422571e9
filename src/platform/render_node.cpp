/*
 * Looks through a directory's entries by name, stopping at the first match or error.
 */
#include "platform/render_node.h"

#include <string>
#include <system_error>

namespace talvora::platform {

bool has_render_node(const std::filesystem::path& dri_dir) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dri_dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().starts_with("renderD")) return true;
  }
  // A missing or unreadable directory ends here too, as `ec` takes the error instead of a throw.
  return false;
}

}  // namespace talvora::platform
