// The manifest's publication time. The updater only passes the text on, but a
// value that is not a real RFC 3339 date-time means the manifest is broken,
// and a broken manifest must not be acted on.
#pragma once

#include <string_view>

namespace talvora::updater {

// True for "2024-02-29T12:30:00Z", "2024-02-29t12:30:00.5+03:00" and the
// like, with every field range-checked (leap years, leap second 60).
bool is_rfc3339_date_time(std::string_view text);

}  // namespace talvora::updater
