// The capability that says which operations a page may call. It is data: the
// permitted operations, the windows and the origin it applies to. Every
// request passes the check before it reaches a service.
#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "bridge/host_seams.h"
#include "common/result.h"

namespace talvora::bridge {

// Limits an operation to addresses that begin with one of `prefixes`, read
// from the string argument `argument`.
struct UrlScope {
  std::string_view argument;
  std::span<const std::string_view> prefixes;
};

struct PermittedOperation {
  std::string_view name;
  const UrlScope* scope = nullptr;  // nullptr: any arguments
};

struct CapabilityDescription {
  std::string_view identifier;
  std::string_view description;
  std::span<const std::string_view> windows;
  std::span<const PermittedOperation> operations;
  // The program's own bare commands, permitted to the same pages.
  std::span<const std::string_view> commands;
};

// "talvora-desktop": what the main window's page may do.
const CapabilityDescription& talvora_desktop_capability();

class Capability {
 public:
  // `allowed_origin` is the origin of the program's own pages: the private
  // scheme's, or the development server's in development builds.
  Capability(const CapabilityDescription& description, std::string_view allowed_origin);

  // Success when the page may call `cmd` with `args`; otherwise the refusal.
  Status check(std::string_view cmd, const nlohmann::json& args, const PageContext& page) const;

  const std::string& allowed_origin() const { return allowed_origin_; }

 private:
  const CapabilityDescription& description_;
  std::string allowed_origin_;
  std::unordered_map<std::string_view, const PermittedOperation*> operations_;
};

}  // namespace talvora::bridge
