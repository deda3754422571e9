// What the browser shows after it is sent back to the program.
#pragma once

#include <string>
#include <string_view>

namespace talvora::signin {

// The page itself (UTF-8 HTML).
std::string_view confirmation_page();

// The complete HTTP answer: status line, headers and the page.
std::string confirmation_response();

}  // namespace talvora::signin
