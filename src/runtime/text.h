// Texts and byte blocks as the program counts them.
//
// A Text is a string of GBK (code page 936) bytes. Positions and lengths count bytes from 1, so a
// Chinese character counts two; "not found" is -1. A start or count that lies partly or wholly
// outside a text is clipped to what lies inside: the result is then the part inside or the empty
// text, never undefined behaviour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using Text = std::string;
using ByteArray = std::vector<std::uint8_t>;

// True when the byte can open a GBK double-byte character.
constexpr bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
// True when the byte can close a GBK double-byte character.
constexpr bool IsGbkTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// The number of bytes (1 or 2) of the character that begins at byte offset `at` of `text`: a lead
// byte and a trail byte after it make one character; every other byte, a lead byte before a
// byte that cannot close a character (a quote, a line break, ASCII punctuation) among them, stands
// alone. Every text routine walks characters by this one rule. `at` lies inside the text.
constexpr std::size_t GbkCharacterLength(std::string_view text, std::size_t at) {
  return IsGbkLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() &&
                 IsGbkTrailByte(static_cast<unsigned char>(text[at + 1]))
             ? 2
             : 1;
}

int TextLength(const Text& text);
Text TextLeft(const Text& text, int count);
// `count` bytes from the 1-based `start`.
Text TextMiddle(const Text& text, int start, int count);

// 1-based position of `sought` in `text` at or after `start`, or -1. A match only begins on a
// character boundary, so a trail byte of a Chinese character never matches an ASCII letter.
// With `ignoreCase` ASCII letters match either case. An empty `sought` is never found.
int FindText(const Text& text, const Text& sought, int start = 1, bool ignoreCase = false);
// Like FindText, but the last match that begins at or before `start` (-1: the whole text).
int FindTextLast(const Text& text, const Text& sought, int start = -1, bool ignoreCase = false);

// Replaces occurrences of `sought` by `replacement`, beginning the search at `start` and
// replacing at most `count` of them (-1: all). An empty `sought` leaves the text unchanged.
Text ReplaceSubText(const Text& text, const Text& sought, const Text& replacement, int start = 1,
                    int count = -1, bool ignoreCase = false);

// The parts between separators, in order; an empty text gives no part. `maxCount` limits the
// number of parts returned (-1: no limit). An empty separator splits at ",".
std::vector<Text> SplitText(const Text& text, const Text& separator, int maxCount = -1);

// Removes blanks (ASCII space, tab, CR, LF and the full-width space) at both ends.
Text TrimText(const Text& text);

// ASCII letters to lower case (toUpper: upper case); Chinese characters are left alone.
Text FoldTextCase(const Text& text, bool toUpper = false);

Text RepeatText(int count, const Text& text);
Text ToText(long long value);
// Bytes up to the first zero byte.
Text ToText(const ByteArray& bytes);
// The one-byte text of a character code (0..255).
Text CharFromCode(int code);

ByteArray TextToBytes(const Text& text);
// The text as Windows and the registry take it, NUL-terminated: the bytes before its first zero.
Text TextBeforeZero(const Text& text);
int BytesLength(const ByteArray& bytes);
ByteArray BytesLeft(const ByteArray& bytes, int count);
ByteArray ZeroBytes(int count);

// The bytes read as a value of type text: the bytes up to the first zero byte.
Text BytesToValue(const ByteArray& bytes);

// The whole part of the quotient, rounded toward zero; division by zero gives 0.
int IntegerDivide(int dividend, int divisor);

}  // namespace rt
