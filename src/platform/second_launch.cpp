/*
 * Turns a working directory and arguments into one "|"-separated text and back, so that a second
 * launch can travel as a single message.
 */
#include "platform/second_launch.h"

namespace talvora::platform {

std::string encode_second_launch(const std::string& cwd, const std::vector<std::string>& args) {
  std::string text = cwd;
  text += '|';
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += '|';
    text += args[i];
  }
  text += '\0';
  return text;
}

SecondLaunch decode_second_launch(std::string_view data) {
  if (const auto nul = data.find('\0'); nul != std::string_view::npos) data = data.substr(0, nul);
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const auto bar = data.find('|', start);
    // With "/w|a|b" the pieces are "/w", "a" and "b"; empty input still yields one empty piece, so
    // front() below is valid.
    pieces.emplace_back(data.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  SecondLaunch launch;
  launch.cwd = std::move(pieces.front());
  launch.args.assign(std::make_move_iterator(pieces.begin() + 1), std::make_move_iterator(pieces.end()));
  return launch;
}

}  // namespace talvora::platform
