// Google sign-in through the user's own browser. The program opens the API
// server's sign-in start page with a redirect to a one-shot listener on
// 127.0.0.1; the API server sends the browser back there with a sign-in
// token, the listener answers with a confirmation page and the token goes
// to the page that asked.
//
// How the bridge calls it: the bare command "google_login" with `apiBase`
// (text; the bridge rejects a missing or non-text value) becomes
//   signin::google_login(api_base, open_in_browser, [reply](Result<std::string> token) { ... });
// where `open_in_browser` hands an address to the desktop's default browser.
// `done` runs exactly once: on the calling thread when the listener or the
// browser could not be started, otherwise on the login's own blocking
// worker thread (up to three minutes later), so no bridge worker is held
// while the user is in the browser. The result is the token, or one of the
// error texts "bind: …", "open browser: …", "join: …", "accept: …",
// "timeout", "oauth_error".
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
using LoginDone = std::function<void(Result<std::string>)>;

// `api_base` without its trailing "/"s + "/auth/oauth/google/start?redirect="
// + the percent-encoded address of the listener's root path.
std::string start_address(std::string_view api_base, std::uint16_t port);

void google_login(std::string_view api_base, const UrlOpener& open, LoginDone done, const LoginTiming& timing = {});

// The same, waiting for the result on the calling thread (no thread of its own).
Result<std::string> google_login_blocking(std::string_view api_base, const UrlOpener& open,
                                          const LoginTiming& timing = {});

}  // namespace talvora::signin
