// The asset table packed into this executable from the web UI's build output.
#pragma once

#include "assets/asset_table.h"

namespace talvora::assets {

// Built on first use, then constant for the life of the process. Empty (every
// request fails) only if the packed index does not match its blob, which the
// tests of the build rule out.
const AssetTable& embedded_table();

}  // namespace talvora::assets
