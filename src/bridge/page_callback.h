// The scripts by which the host calls back into a page: events and channel
// messages reach a callback the page registered with transformCallback.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace talvora::bridge {

// A script that hands `payload` to the page's callback `callback_id`. The
// payload travels as a JSON literal, never as spliced text.
std::string callback_script(std::uint32_t callback_id, const nlohmann::json& payload);
// The same with a payload that is already JSON text made by `json_text`.
std::string callback_script_from_json(std::uint32_t callback_id, std::string_view payload_json);

}  // namespace talvora::bridge
