// From the path of a request to the private origin to the table keys that
// may answer it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace talvora::assets {

// Removes one trailing "/", percent-decodes, and drops the leading "/";
// the origin's root ("/" or "") becomes "index.html".
std::string normalize_request_path(std::string_view request_path);

// The keys to try for a normalized path, first match wins: the file itself,
// the file with ".html", the folder's "index.html", then "/index.html" so
// that the web UI's own routes ("/board", "/reports/generated") load the page.
std::array<std::string, 4> lookup_keys(std::string_view normalized_path);

}  // namespace talvora::assets
