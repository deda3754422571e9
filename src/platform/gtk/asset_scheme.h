// Serves the embedded UI to WebKit under the private origin.
#pragma once

#include <webkit2/webkit2.h>

namespace talvora::platform::gtk {

// Registers the asset scheme on `context` and marks it secure and
// CORS-enabled, so pages on it are secure contexts that may call the API.
void register_asset_scheme(WebKitWebContext* context, const char* scheme);

}  // namespace talvora::platform::gtk
