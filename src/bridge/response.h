// The answer to one page request and the JSON text the page receives.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace talvora::bridge {

class Response {
 public:
  static Response success(nlohmann::json value) { return Response(std::move(value), {}, true); }
  static Response failure(std::string error) { return Response(nullptr, std::move(error), false); }

  bool ok() const { return ok_; }
  const nlohmann::json& value() const { return value_; }
  const std::string& error() const { return error_; }

  // What the page's promise receives: {"ok": value} or {"error": text}. The
  // backend hands this text to the page as a value (not as an error message),
  // so the page side can tell a null result from a failure.
  std::string page_json() const;

 private:
  Response(nlohmann::json value, std::string error, bool ok)
      : value_(std::move(value)), error_(std::move(error)), ok_(ok) {}

  nlohmann::json value_;
  std::string error_;
  bool ok_;
};

// Receives the answer to one request. The bridge calls it exactly once, on
// the main thread.
using Reply = std::function<void(Response)>;

// JSON text for page scripts and answers: ASCII only and never throwing on
// text that is not valid UTF-8 (launch arguments can be anything), so it is
// safe to embed in a script as a literal.
std::string json_text(const nlohmann::json& value);

}  // namespace talvora::bridge
