// Update addresses: filling an endpoint's placeholders, and the rule that
// update traffic goes over HTTPS only.
#pragma once

#include <string>
#include <string_view>

#include "common/result.h"

namespace talvora::updater {

struct PlaceholderValues {
  std::string current_version;
  std::string os;    // "linux", "windows", ...
  std::string arch;  // "x86_64", ...
  std::string installer_kind;
};

// Replaces "{{current_version}}", "{{target}}", "{{arch}}" and
// "{{bundle_type}}", also written percent-encoded ("%7B%7B" ... "%7D%7D",
// hex digits in either case, as an address parser leaves them).
std::string fill_placeholders(std::string_view url, const PlaceholderValues& values);

enum class TransportPolicy {
  HttpsOnly,
  // Development builds only: also plain http to 127.0.0.1, localhost or
  // [::1], so the program can update from the local development server.
  HttpsOrLoopbackHttp,
  // A build that trusts a key made on the build machine (no release key was
  // set): only this machine's addresses, http or https, and no redirects,
  // so nothing signed with a key that left no trace can come from elsewhere.
  LoopbackOnly,
};

// Refuses any address the policy does not allow, before a request is made.
Status check_transport(std::string_view url, TransportPolicy policy);

}  // namespace talvora::updater
