/*
 * Reads named values of a required type out of a call's JSON arguments. The readers share one
 * lookup that treats an absent name, a null value and arguments that are not an object alike, then
 * check the type and return the value or an error naming the argument.
 */
#include "bridge/arguments.h"

#include <cmath>
#include <limits>

namespace talvora::bridge {

Error missing_argument(std::string_view name) { return make_error("missing argument \"" + std::string(name) + "\""); }

Error wrong_argument(std::string_view name, std::string_view expected) {
  return make_error("argument \"" + std::string(name) + "\" must be " + std::string(expected));
}

// The pointer leads into `args_`, so it is good only while that JSON stays alive and unchanged.
// Values such as 0, false or "" count as present.
const nlohmann::json* Arguments::find(std::string_view name) const {
  if (!args_.is_object()) return nullptr;
  auto it = args_.find(name);
  if (it == args_.end() || it->is_null()) return nullptr;
  return &*it;
}

Result<std::string> Arguments::string(std::string_view name) const {
  const nlohmann::json* value = find(name);
  if (value == nullptr) return missing_argument(name);
  if (!value->is_string()) return wrong_argument(name, "a string");
  return value->get<std::string>();
}

// Absent or null gives an empty optional, but a value of another type is still an error, so a
// page's mistake is not taken for an omission.
Result<std::optional<std::string>> Arguments::optional_string(std::string_view name) const {
  const nlohmann::json* value = find(name);
  if (value == nullptr) return std::optional<std::string>();
  if (!value->is_string()) return wrong_argument(name, "a string");
  return std::optional<std::string>(value->get<std::string>());
}

Result<std::int64_t> Arguments::integer(std::string_view name, std::int64_t min, std::int64_t max) const {
  const nlohmann::json* value = find(name);
  if (value == nullptr) return missing_argument(name);
  const std::string expected = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
  std::int64_t number = 0;
  // The unsigned case comes first because is_number_integer() is true for unsigned values too.
  // Without the limit check, a value above the signed maximum would turn negative in the cast and
  // might pass as in range.
  if (value->is_number_unsigned()) {
    const auto unsigned_number = value->get<std::uint64_t>();
    if (unsigned_number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return wrong_argument(name, expected);
    }
    number = static_cast<std::int64_t>(unsigned_number);
  } else if (value->is_number_integer()) {
    number = value->get<std::int64_t>();
  } else {
    // Pages send every number as a JavaScript double; 3.0 is still 3.
    if (!value->is_number_float()) return wrong_argument(name, expected);
    const double real = value->get<double>();
    constexpr double kLargestExact = 9007199254740992.0;  // 2^53
    // Written as a negated comparison so that NaN, which fails every ordering test, is refused
    // too. The limit also keeps the cast below within range, and 2.5 is refused because trunc
    // gives 2.
    if (!(std::fabs(real) <= kLargestExact) || std::trunc(real) != real) {
      return wrong_argument(name, expected);
    }
    number = static_cast<std::int64_t>(real);
  }
  if (number < min || number > max) return wrong_argument(name, expected);
  return number;
}

Result<std::uint32_t> Arguments::id(std::string_view name) const {
  // The range makes the narrowing cast lossless: 4294967295 is accepted and 4294967296 is refused.
  auto number = integer(name, 0, std::numeric_limits<std::uint32_t>::max());
  if (!number) return Error{number.error()};
  return static_cast<std::uint32_t>(number.value());
}

Result<const nlohmann::json*> Arguments::object(std::string_view name) const {
  const nlohmann::json* value = find(name);
  if (value == nullptr) return missing_argument(name);
  if (!value->is_object()) return wrong_argument(name, "an object");
  return value;
}

}  // namespace talvora::bridge
