// Whether this machine has a GPU that WebKit's renderer could use.
#pragma once

#include <filesystem>

namespace talvora::platform {

// True when `dri_dir` holds a DRM render node ("renderD128", …). Without
// one, WebKit's DMA-BUF renderer falls back to software GL (Mesa's llvmpipe)
// and only costs memory and start-up time: about 95 MB and a dozen threads
// more in the web process than plain software painting on the same machine.
bool has_render_node(const std::filesystem::path& dri_dir = "/dev/dri");

}  // namespace talvora::platform
