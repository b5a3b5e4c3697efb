// The progress text of the computer-name and MAC-address changes: pieces written to standard
// output, each result inside a colour bracket that ends back at the console's default colour.
#pragma once

#include <optional>

#include "runtime/text.h"

namespace korvane {

struct Program;

// Console character attributes: bright green and bright red on black.
inline constexpr int kSuccessColour = 0x0A;
inline constexpr int kFailureColour = 0x0C;

// Sets the text colour of the console that shows standard output; without an attribute, back to
// that console's default. Has no visible effect when standard output is not a console.
void SetConsoleColour(Program& program, std::optional<int> attribute = std::nullopt);

// SetConsoleColour(colour), the text, then the default colour again.
void WriteResult(Program& program, int colour, const rt::Text& text);

}  // namespace korvane
