/*
 * Checks a date-time in one pass from left to right: Reader keeps a position in the text, and each
 * successful step moves it past what was read. is_rfc3339_date_time chains those steps and returns
 * false at the first mismatch, testing ranges as soon as a group of fields is complete. Text left
 * over at the end also fails.
 */
#include "updater/rfc3339.h"

namespace talvora::updater {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Exactly `count` digits, or false.
  bool digits(int count, int& out) {
    // `out` and the position change only on success, so a failed read consumes nothing.
    if (pos_ + static_cast<std::size_t>(count) > text_.size()) return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
      const char c = text_[pos_ + static_cast<std::size_t>(i)];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    pos_ += static_cast<std::size_t>(count);
    out = value;
    return true;
  }

  bool literal(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool one_of(std::string_view choices, char& out) {
    if (pos_ < text_.size() && choices.find(text_[pos_]) != std::string_view::npos) {
      out = text_[pos_++];
      return true;
    }
    return false;
  }

  // False when no digit follows, which is how "12:30:00.Z" is refused.
  bool skip_digits() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    return pos_ > start;
  }

  bool at_end() const { return pos_ == text_.size(); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, since it indexes the table; the caller tests that first in the same
// condition. For February, 2000 gives 29 and 1900 gives 28.
int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool is_rfc3339_date_time(std::string_view text) {
  Reader r(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char separator = 0;
  if (!r.digits(4, year) || !r.literal('-') || !r.digits(2, month) || !r.literal('-') || !r.digits(2, day)) {
    return false;
  }
  if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return false;
  // RFC 3339 allows a lower-case "t" and, by its own note, a space.
  if (!r.one_of("Tt ", separator)) return false;
  if (!r.digits(2, hour) || !r.literal(':') || !r.digits(2, minute) || !r.literal(':') || !r.digits(2, second)) {
    return false;
  }
  if (hour > 23 || minute > 59 || second > 60) return false;
  if (r.literal('.') && !r.skip_digits()) return false;

  char zone = 0;
  if (!r.one_of("Zz+-", zone)) return false;
  // Z takes no offset, while a sign needs the full hh:mm, so "+0300" fails at the colon.
  if (zone == '+' || zone == '-') {
    int offset_hour = 0, offset_minute = 0;
    if (!r.digits(2, offset_hour) || !r.literal(':') || !r.digits(2, offset_minute)) return false;
    if (offset_hour > 23 || offset_minute > 59) return false;
  }
  return r.at_end();
}

}  // namespace talvora::updater
