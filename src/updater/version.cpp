/*
 * Turns version text into a Version, writes one back as text, and puts two of them in order.
 * Parsing cuts the text from the right, first the build part and then the pre-release, so that
 * what is left must be exactly three numbers. A failure at any step gives the same error, quoting
 * the text as it came in. The comparison relies on what parsing has checked: identifiers are not
 * empty, and numeric pre-release identifiers have no leading zeros.
 */
#include "updater/version.h"

#include <algorithm>

namespace talvora::updater {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_identifier_char(char c) { return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'; }

bool all_digits(std::string_view s) { return std::all_of(s.begin(), s.end(), is_digit); }

// Numeric parts carry no leading zeros and must fit 64 bits.
bool parse_number(std::string_view s, std::uint64_t& out) {
  // "0" passes, while "", "01" and "1a" do not; `out` is written only on success.
  if (s.empty() || !all_digits(s) || (s.size() > 1 && s[0] == '0')) return false;
  std::uint64_t value = 0;
  for (char c : s) {
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tests for overflow before multiplying. With value 1844674407370955161 a next digit of 5
    // still fits, giving UINT64_MAX, but a 6 lowers the limit to 1844674407370955160 and is
    // refused.
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  out = value;
  return true;
}

// Empty parts are kept, so "" gives one empty part and "1..2" gives three; the callers reject
// them. The parts are views into the text behind `s` and must not outlive it.
std::vector<std::string_view> split_dots(std::string_view s) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = s.find('.', start);
    parts.push_back(s.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

bool valid_identifiers(std::string_view s, bool numeric_without_leading_zero) {
  for (std::string_view id : split_dots(s)) {
    if (id.empty() || !std::all_of(id.begin(), id.end(), is_identifier_char)) return false;
    // Pre-release "rc.01" is refused here, while the same text as build metadata passes.
    if (numeric_without_leading_zero && all_digits(id) && id.size() > 1 && id[0] == '0') return false;
  }
  return true;
}

// Numeric identifiers have no leading zeros, so length decides before digits.
int compare_identifiers(const std::string& a, const std::string& b) {
  const bool a_num = all_digits(a);
  const bool b_num = all_digits(b);
  if (a_num && b_num) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  }
  // A numeric identifier sorts below one with letters or hyphens: 1.0.0-1 comes before
  // 1.0.0-alpha.
  if (a_num != b_num) return a_num ? -1 : 1;
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compare_numbers(std::uint64_t a, std::uint64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

std::string Version::to_string() const {
  std::string text = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  for (std::size_t i = 0; i < pre_release.size(); ++i) text += (i == 0 ? "-" : ".") + pre_release[i];
  if (!build.empty()) text += "+" + build;
  return text;
}

Result<Version> parse_version(std::string_view text) {
  // Copied first, because `text` shrinks during parsing and the error must quote the whole input.
  const std::string original(text);
  const auto invalid = [&] { return make_error("invalid version \"" + original + "\""); };
  if (!text.empty() && text.front() == 'v') text.remove_prefix(1);

  Version version;
  // Build metadata may contain hyphens, so it is cut off before the search for one; otherwise
  // "1.0.0+a-b" would seem to have a pre-release.
  if (const std::size_t plus = text.find('+'); plus != std::string_view::npos) {
    const std::string_view build = text.substr(plus + 1);
    if (!valid_identifiers(build, false)) return invalid();
    version.build = std::string(build);
    text = text.substr(0, plus);
  }
  // The first hyphen starts the pre-release and later ones belong to it: "1.0.0-rc-1" has the
  // single identifier "rc-1".
  if (const std::size_t dash = text.find('-'); dash != std::string_view::npos) {
    const std::string_view pre = text.substr(dash + 1);
    if (!valid_identifiers(pre, true)) return invalid();
    for (std::string_view id : split_dots(pre)) version.pre_release.emplace_back(id);
    text = text.substr(0, dash);
  }
  const std::vector<std::string_view> core = split_dots(text);
  if (core.size() != 3 || !parse_number(core[0], version.major) || !parse_number(core[1], version.minor) ||
      !parse_number(core[2], version.patch)) {
    return invalid();
  }
  return version;
}

int compare_versions(const Version& a, const Version& b) {
  if (int c = compare_numbers(a.major, b.major)) return c;
  if (int c = compare_numbers(a.minor, b.minor)) return c;
  if (int c = compare_numbers(a.patch, b.patch)) return c;
  // A release outranks any of its pre-releases.
  if (a.pre_release.empty() || b.pre_release.empty()) {
    return compare_numbers(a.pre_release.empty() ? 1 : 0, b.pre_release.empty() ? 1 : 0);
  }
  const std::size_t common = std::min(a.pre_release.size(), b.pre_release.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (int c = compare_identifiers(a.pre_release[i], b.pre_release[i])) return c;
  }
  // With equal leading identifiers the longer list wins, so 1.0.0-alpha comes before
  // 1.0.0-alpha.1.
  return compare_numbers(a.pre_release.size(), b.pre_release.size());
}

}  // namespace talvora::updater
