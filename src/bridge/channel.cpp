/*
 * Sends numbered messages from the host to one page callback. Copies of a Channel share one State,
 * whose mutex guards the counter and the ended flag, so the end goes out once, either by end() or
 * when the last copy is destroyed.
 */
#include "bridge/channel.h"

#include <charconv>

#include "bridge/page_callback.h"
#include "bridge/response.h"

namespace talvora::bridge {

Result<std::uint32_t> parse_channel_argument(const nlohmann::json& value) {
  if (value.is_string()) {
    std::string_view text = value.get_ref<const std::string&>();
    if (text.starts_with(kChannelPrefix)) {
      text.remove_prefix(kChannelPrefix.size());
      std::uint32_t id = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
      // "__CHANNEL__:7" gives 7. An empty number, a sign, trailing text as in "7x", or 4294967296,
      // which overflows 32 bits, is refused.
      if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return id;
    }
  }
  return make_error("not a channel");
}

Channel::Channel(HostLoop& host, std::string window_label, std::uint32_t callback_id)
    : state_(std::make_shared<State>(host, std::move(window_label), callback_id)) {}

void Channel::send(const nlohmann::json& message) const {
  std::lock_guard lock(state_->mutex);
  if (state_->ended) return;
  // The index is taken and the script handed over under one lock, so the
  // scripts of one channel reach the loop in index order.
  const std::string packet =
      "{\"index\":" + std::to_string(state_->next_index++) + ",\"message\":" + json_text(message) + "}";
  state_->host.eval_in_page(state_->window_label, callback_script_from_json(state_->callback_id, packet));
}

void Channel::end() const {
  std::lock_guard lock(state_->mutex);
  state_->end_locked();
}

// The caller must hold the mutex. The end takes an index too: after messages 0 and 1 it is sent
// with index 2.
void Channel::State::end_locked() {
  if (ended) return;
  ended = true;
  const std::string packet = "{\"index\":" + std::to_string(next_index++) + ",\"end\":true}";
  host.eval_in_page(window_label, callback_script_from_json(callback_id, packet));
}

Channel::State::~State() {
  std::lock_guard lock(mutex);
  end_locked();
}

}  // namespace talvora::bridge
