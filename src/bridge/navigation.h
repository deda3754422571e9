// Where an address the page asks for may be shown. The window must always
// show one of the program's own pages (title bar and bridge included); web,
// mail and telephone addresses go to the desktop's opener, as "_blank"
// links do, and everything else (a dropped file, an unknown scheme) is
// refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvora::bridge {

enum class NavigationVerdict { Load, HandToOpener, Refuse };

// For the window's own page (the top frame).
NavigationVerdict top_level_navigation(std::string_view address, const std::vector<std::string>& own_origins);

// For a frame inside the page: it may show the web and in-page documents
// (about:, data:, blob:), but never a local file.
NavigationVerdict frame_navigation(std::string_view address, const std::vector<std::string>& own_origins);

// http, https, mailto or tel, without spaces or control characters: what
// the desktop's opener may receive.
bool openable_address(std::string_view address);

}  // namespace talvora::bridge
