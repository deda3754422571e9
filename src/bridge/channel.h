// The host's end of a page channel: numbered messages {index, message} and a
// final {index, end}. The page puts them back in order, so messages may be
// sent from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "bridge/host_seams.h"
#include "common/result.h"

namespace talvora::bridge {

// A channel argument is the text "__CHANNEL__:" followed by the page's
// callback id.
inline constexpr std::string_view kChannelPrefix = "__CHANNEL__:";
Result<std::uint32_t> parse_channel_argument(const nlohmann::json& value);

class Channel {
 public:
  Channel(HostLoop& host, std::string window_label, std::uint32_t callback_id);

  // Sends one message; ignored once the channel has ended.
  void send(const nlohmann::json& message) const;
  // Tells the page that no message follows. When every copy of the channel
  // is gone without it, the end is sent then, so the page always lets go of
  // its callback.
  void end() const;

  std::uint32_t callback_id() const { return state_->callback_id; }

 private:
  struct State {
    State(HostLoop& host, std::string window_label, std::uint32_t callback_id)
        : host(host), window_label(std::move(window_label)), callback_id(callback_id) {}
    ~State();
    void end_locked();

    HostLoop& host;
    const std::string window_label;
    const std::uint32_t callback_id;
    std::mutex mutex;
    std::uint64_t next_index = 0;
    bool ended = false;
  };
  std::shared_ptr<State> state_;
};

}  // namespace talvora::bridge
