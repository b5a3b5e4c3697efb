// The dotted address an IP box holds: how a text becomes the box's four fields and how the box
// shows them, in both backends.
#pragma once

#include <array>
#include <optional>

#include "runtime/text.h"

namespace rt {

using IpFields = std::array<int, 4>;

// Four decimal fields of 1 to 3 digits, each 0..255, separated by dots, nothing else; no value
// for any other text (the box is then emptied).
std::optional<IpFields> ParseIpAddress(const Text& text);
// The fields in decimal without leading zeros, dot-separated.
Text FormatIpAddress(const IpFields& fields);
// What an IP box shows after the text was written to it: the address, normalised, or "".
Text IpBoxText(const Text& written);

}  // namespace rt
