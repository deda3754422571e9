// The Content-Type sent with an asset.
#pragma once

#include <optional>
#include <string_view>

namespace talvora::assets {

// The type of a common binary format recognised by its leading bytes
// (images, audio, video, fonts, archives, PDF, WebAssembly); nullopt for
// text and for anything unrecognised.
std::optional<std::string_view> sniff_content_type(std::string_view data);

// The type named by the text after the last "." of the path (the whole path
// when it has no "."); "text/html" for anything not in the list.
std::string_view content_type_for_extension(std::string_view path);

// The recognised binary type first, unless the path ends with ".svg" (SVG is
// text and would never be recognised), otherwise the extension's type.
std::string_view choose_content_type(std::string_view path, std::string_view body);

}  // namespace talvora::assets
