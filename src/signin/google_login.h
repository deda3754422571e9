// Google sign-in through the user's own browser. The program opens the API
// server's sign-in start page with a redirect to a one-shot listener on
// 127.0.0.1; the API server sends the browser back there with a sign-in
// token, the listener answers with a confirmation page and the token goes
// to the page that asked.
//
// How the bridge calls it: the bare command "google_login" with `apiBase`
// (text; the bridge rejects a missing or non-text value) runs
//   signin::google_login_blocking(api_base, open_in_browser, timing)
// on one of the host's own workers, where `open_in_browser` hands an address
// to the desktop's default browser and `timing.cancel` ends the wait when the
// program quits. The result is the token, or one of the error texts
// "bind: …", "open browser: …", "join: …", "accept: …", "timeout",
// "oauth_error", "cancelled".
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "common/result.h"

namespace talvora::signin {

struct LoginTiming {
  std::chrono::milliseconds deadline{180'000};
  std::chrono::milliseconds poll_interval{150};
  // How long one accepted connection may take to send its request; a client
  // that connects and stays silent is answered and dropped after this (and
  // never past the deadline), so it cannot hold up the real redirect.
  std::chrono::milliseconds read_window{2'000};
  // Set when the program quits: the wait ends with "cancelled" within one
  // poll interval.
  std::stop_token cancel;
};

using UrlOpener = std::function<Status(const std::string& url)>;

// `api_base` without its trailing "/"s + "/auth/oauth/google/start?redirect="
// + the percent-encoded address of the listener's root path.
std::string start_address(std::string_view api_base, std::uint16_t port);

// Waits for the result on the calling thread (up to the deadline).
Result<std::string> google_login_blocking(std::string_view api_base, const UrlOpener& open,
                                          const LoginTiming& timing = {});

}  // namespace talvora::signin
