// Every build carries its own version in a note of its executable, so an
// install can read the version of the file it is about to put in place
// instead of trusting the manifest, which is not signed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "updater/version.h"

namespace talvora::updater {

// The bytes a build embeds: NUL, the marker, the version, NUL.
std::string version_note(std::string_view version);

// The version of the first well-formed note in `program`, or nothing.
std::optional<Version> embedded_version(std::span<const std::uint8_t> program);

}  // namespace talvora::updater
