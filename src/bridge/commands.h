// The operations the bridge can run, by name, with the thread each runs on.
// A name the capability permits but that has no entry here is refused like
// one it does not permit.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "bridge/arguments.h"
#include "bridge/channel.h"
#include "bridge/host_seams.h"
#include "common/result.h"

namespace talvora::bridge {

enum class Runs {
  OnMainThread,  // window operations: they touch the GUI
  OnWorker,      // everything else: a slow one never holds the window
};

// One request as a command sees it.
class Call {
 public:
  Call(const nlohmann::json& args, const PageContext& page, HostLoop& host) : args_(args), page_(page), host_(host) {}

  const nlohmann::json& json() const { return args_; }
  Arguments args() const { return Arguments(args_); }
  const PageContext& page() const { return page_; }

  // The channel passed in argument `name` ("__CHANNEL__:" + callback id),
  // whose messages go to the calling page.
  Result<Channel> channel(std::string_view name) const;

 private:
  const nlohmann::json& args_;
  const PageContext& page_;
  HostLoop& host_;
};

// Answers the JSON result (null for none) or the error text for the page.
using CommandHandler = std::function<Result<nlohmann::json>(const Call&)>;

struct Command {
  Runs runs;
  CommandHandler handler;
};

class CommandTable {
 public:
  // A later entry for the same name replaces the earlier one.
  void add(std::string name, Runs runs, CommandHandler handler);
  const Command* find(std::string_view name) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, Command, Hash, std::equal_to<>> commands_;
};

}  // namespace talvora::bridge
