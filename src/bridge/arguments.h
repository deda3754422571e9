// Reads the named arguments of a request. A missing or mistyped argument is
// refused with a text the page receives; nothing here throws.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"

namespace talvora::bridge {

class Arguments {
 public:
  explicit Arguments(const nlohmann::json& args) : args_(args) {}

  // The argument's value, or nullptr when it is absent or null.
  const nlohmann::json* find(std::string_view name) const;

  Result<std::string> string(std::string_view name) const;
  Result<std::optional<std::string>> optional_string(std::string_view name) const;
  Result<std::int64_t> integer(std::string_view name, std::int64_t min, std::int64_t max) const;
  Result<std::uint32_t> id(std::string_view name) const;  // 0 to 2^32-1
  Result<const nlohmann::json*> object(std::string_view name) const;

 private:
  const nlohmann::json& args_;
};

Error missing_argument(std::string_view name);
Error wrong_argument(std::string_view name, std::string_view expected);

}  // namespace talvora::bridge
