// What a browser (or anything else on this machine) sends to the sign-in
// listener: the request line and its query parameters must be read without
// a crash, and decoding must always give valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/percent_decode.h"
#include "signin/query.h"

namespace {

bool valid_utf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view received(reinterpret_cast<const char*>(data), size);
  const std::string line = talvora::signin::request_line(received);
  if (!valid_utf8(line) || line.find('\n') != std::string::npos) std::abort();
  for (const char* name : {"token", "oauth_error"}) {
    const auto value = talvora::signin::query_parameter(line, name);
    if (value && !valid_utf8(*value)) std::abort();
  }
  if (!valid_utf8(talvora::percent_decode(received, talvora::Plus::Space))) std::abort();
  return 0;
}
