/*
 * Finds one query parameter in the raw bytes of an HTTP request. The bytes are first repaired to
 * valid UTF-8 and cut to one line; the search then takes that line's second word, walks the pieces
 * after its "?" and decodes only the value that matched.
 */
#include "signin/query.h"

#include "common/percent_decode.h"

namespace talvora::signin {
namespace {

bool is_ascii_whitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The second whitespace-separated word, if any.
std::optional<std::string_view> second_word(std::string_view line) {
  std::size_t pos = 0;
  for (int word = 0; word < 2; ++word) {
    while (pos < line.size() && is_ascii_whitespace(line[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && !is_ascii_whitespace(line[pos])) ++pos;
    // An empty word means the line ran out before its second word.
    if (start == pos) return std::nullopt;
    if (word == 1) return line.substr(start, pos - start);
  }
  return std::nullopt;
}

}  // namespace

std::string request_line(std::string_view received) {
  std::string text = repair_utf8(received);
  if (const std::size_t newline = text.find('\n'); newline != std::string::npos) text.resize(newline);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

std::optional<std::string> query_parameter(std::string_view line, std::string_view name) {
  const std::optional<std::string_view> target = second_word(line);
  if (!target) return std::nullopt;
  const std::size_t question = target->find('?');
  if (question == std::string_view::npos) return std::nullopt;
  std::string_view query = target->substr(question + 1);
  while (true) {
    // Splitting comes before decoding, so an encoded "&" or "=" stays part of its value: in "GET
    // /?a=1&token=x%26y HTTP/1.1" the pieces are a=1 and token=x%26y, and the token is "x&y".
    const std::size_t amp = query.find('&');
    const std::string_view piece = query.substr(0, amp);
    if (const std::size_t eq = piece.find('='); eq != std::string_view::npos && piece.substr(0, eq) == name) {
      return percent_decode(piece.substr(eq + 1), Plus::Space);
    }
    if (amp == std::string_view::npos) return std::nullopt;
    query.remove_prefix(amp + 1);
  }
}

}  // namespace talvora::signin
