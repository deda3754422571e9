#include "updater/version_note.h"

#include <algorithm>

namespace talvora::updater {
namespace {

// Kept in two halves so that the reader's own copy of the marker is not a
// whole note; a note is also framed by NULs, which the halves are not.
constexpr std::string_view kMarkerHead = "TALVORA-VERSION";
constexpr std::string_view kMarkerTail = "-NOTE=";
constexpr std::size_t kMaxVersionLength = 64;

}  // namespace

std::string version_note(std::string_view version) {
  std::string note(1, '\0');
  note.append(kMarkerHead).append(kMarkerTail).append(version);
  note.push_back('\0');
  return note;
}

std::optional<Version> embedded_version(std::span<const std::uint8_t> program) {
  std::string marker(1, '\0');
  marker.append(kMarkerHead).append(kMarkerTail);
  auto at = program.begin();
  while (true) {
    at = std::search(at, program.end(), marker.begin(), marker.end());
    if (at == program.end()) return std::nullopt;
    const auto text = at + static_cast<std::ptrdiff_t>(marker.size());
    const auto limit = text + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                  kMaxVersionLength, static_cast<std::size_t>(program.end() - text)));
    const auto end = std::find(text, limit, std::uint8_t{0});
    if (end != limit && end != text) {
      if (auto version = parse_version(std::string(text, end))) return std::move(version).value();
    }
    ++at;
  }
}

}  // namespace talvora::updater
