// The message a second launch sends to the running instance: the working
// directory, then the arguments, joined by "|" and ended by a NUL byte,
// marked with message id 1542.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace talvora::platform {

inline constexpr std::uint32_t kSecondLaunchMessageId = 1542;

std::string encode_second_launch(const std::string& cwd, const std::vector<std::string>& args);

// Splits the text at every "|": the first piece is the working directory, the
// rest are the arguments. A trailing NUL is dropped.
SecondLaunch decode_second_launch(std::string_view data);

}  // namespace talvora::platform
