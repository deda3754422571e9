// The scripts the host adds to every page before the page's own scripts run.
// Each is a real .js file beside this one, embedded at build time.
//
// Backend: add each script of `page_scripts` in order as a user script of the
// top frame, injected at document start (webkit_user_script_new with
// WEBKIT_USER_CONTENT_INJECT_TOP_FRAME and
// WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START), with `script_allow_list` as
// the allow list so pages of other origins do not get them. Register the
// message handler `kMessageHandlerName` with reply; its messages go to
// Bridge::handle_message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvora::bridge {

// window.webkit.messageHandlers.talvora in the page.
inline constexpr std::string_view kMessageHandlerName = "talvora";

// The bridge script (with its settings for this window), the drag-region
// script, the link script and the notification script, in that order.
std::vector<std::string> page_scripts(std::string_view window_label, std::string_view invoke_key);

// The URI pattern that limits the scripts to the program's own pages
// ("talvora-ui://host.localhost/*"; "http://localhost/*" for a development
// server on port 1420).
std::string script_allow_list(std::string_view allowed_origin);

}  // namespace talvora::bridge
