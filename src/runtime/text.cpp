#include "runtime/text.h"

#include <algorithm>
#include <climits>

namespace rt {
namespace {

int Size(const Text& text) { return text.size() > INT_MAX ? INT_MAX : static_cast<int>(text.size()); }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `sought` stands at byte offset `at` of `text`. Ignoring case folds ASCII letters only:
// the bytes of a double-byte character (whose trail byte may look like a letter) must be equal.
bool MatchesAt(const Text& text, std::size_t at, const Text& sought, bool ignoreCase) {
  if (at + sought.size() > text.size()) return false;
  for (std::size_t i = 0; i < sought.size(); ++i) {
    const char a = text[at + i];
    const char b = sought[i];
    if (GbkCharacterLength(sought, i) == 2) {
      if (a != b || text[at + i + 1] != sought[i + 1]) return false;
      ++i;
      continue;
    }
    if (ignoreCase ? LowerAscii(a) != LowerAscii(b) : a != b) return false;
  }
  return true;
}

// Offset of the next character after the one starting at `at`.
std::size_t NextChar(const Text& text, std::size_t at) { return at + GbkCharacterLength(text, at); }

// Offset of the first match at a character boundary at or after offset `from`, or npos.
std::size_t FindFrom(const Text& text, const Text& sought, std::size_t from, bool ignoreCase) {
  if (sought.empty()) return Text::npos;
  // The walk starts at 0 even when `from` is larger, since starting at `from` could land inside a
  // character. In the bytes B0 61 61, a search for "a" (61) visits offsets 0 and 2 and matches at
  // 2, not at the trail byte 1.
  for (std::size_t at = 0; at < text.size(); at = NextChar(text, at)) {
    if (at >= from && MatchesAt(text, at, sought, ignoreCase)) return at;
  }
  return Text::npos;
}

}  // namespace

int TextLength(const Text& text) { return Size(text); }

Text TextLeft(const Text& text, int count) {
  if (count <= 0) return {};
  return text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(count), text.size()));
}

Text TextMiddle(const Text& text, int start, int count) {
  if (count <= 0) return {};
  long long first = start < 1 ? 1 : start;
  // A start before 1 uses up part of the count: start -1 with count 4 gives last 2, so bytes 1 to
  // 2 are returned. The sum is made in long long because start + count may overflow an int.
  long long last = static_cast<long long>(start) + count - 1;  // inclusive, 1-based
  if (last > Size(text)) last = Size(text);
  if (first > last) return {};
  return text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

int FindText(const Text& text, const Text& sought, int start, bool ignoreCase) {
  if (start < 1) start = 1;
  std::size_t at = FindFrom(text, sought, static_cast<std::size_t>(start - 1), ignoreCase);
  return at == Text::npos ? -1 : static_cast<int>(at) + 1;
}

int FindTextLast(const Text& text, const Text& sought, int start, bool ignoreCase) {
  if (sought.empty()) return -1;
  // A negative start sets no limit, while 0 gives the limit -1, so the loop never runs and the
  // result is -1.
  long long limit = start < 0 ? LLONG_MAX : static_cast<long long>(start) - 1;  // last offset allowed
  int found = -1;
  for (std::size_t at = 0; at < text.size() && static_cast<long long>(at) <= limit;
       at = NextChar(text, at)) {
    // Each later match replaces the earlier one, and overlapping matches count: "aa" in "aaa"
    // gives 2.
    if (MatchesAt(text, at, sought, ignoreCase)) found = static_cast<int>(at) + 1;
  }
  return found;
}

Text ReplaceSubText(const Text& text, const Text& sought, const Text& replacement, int start,
                    int count, bool ignoreCase) {
  if (sought.empty() || count == 0) return text;
  std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
  Text out;
  std::size_t copied = 0;
  int done = 0;
  // The search resumes after the match in the original text, so matches never overlap and inserted
  // text is not searched again: replacing "aa" by "b" in "aaa" gives "ba".
  for (std::size_t at = FindFrom(text, sought, from, ignoreCase); at != Text::npos;
       at = FindFrom(text, sought, at + sought.size(), ignoreCase)) {
    out.append(text, copied, at - copied);
    out += replacement;
    copied = at + sought.size();
    // `done` is counted only for a positive count; a negative one never stops the loop.
    if (count > 0 && ++done == count) break;
  }
  // Adds the rest after the last match, or the whole text when nothing matched.
  out.append(text, copied, Text::npos);
  return out;
}

std::vector<Text> SplitText(const Text& text, const Text& separator, int maxCount) {
  std::vector<Text> parts;
  if (text.empty() || maxCount == 0) return parts;
  const Text sep = separator.empty() ? Text(",") : separator;
  std::size_t begin = 0;
  for (;;) {
    std::size_t at = FindFrom(text, sep, begin, false);
    parts.push_back(text.substr(begin, at == Text::npos ? Text::npos : at - begin));
    // Reaching maxCount drops the remainder rather than joining it to the last part: "a,b,c" with
    // 2 gives "a" and "b". Without a limit, a separator at the end yields a last empty part.
    if (at == Text::npos || (maxCount > 0 && static_cast<int>(parts.size()) == maxCount)) break;
    begin = at + sep.size();
  }
  return parts;
}

Text TrimText(const Text& text) {
  static const Text kFullWidthSpace = "\xA1\xA1";
  std::size_t begin = 0;
  std::size_t end = text.size();
  auto blankAt = [&](std::size_t at) -> std::size_t {  // length of the blank at `at`, or 0
    char c = text[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return 1;
    // On the last byte compare sees one byte against two and reports a difference, so it never
    // reads past the end.
    if (text.compare(at, 2, kFullWidthSpace) == 0) return 2;
    return 0;
  };
  while (begin < end) {
    std::size_t n = blankAt(begin);
    if (n == 0) break;
    begin += n;
  }
  // Trailing blanks: walk characters so that a trail byte is never taken for a blank.
  std::size_t lastKeep = begin;
  for (std::size_t at = begin; at < end; at = NextChar(text, at)) {
    // Marks the end of the last character that is not blank, so inner blanks stay: " a b " has
    // begin 1 and lastKeep 4, giving "a b". If all is blank, lastKeep stays at begin and the
    // result is empty.
    if (blankAt(at) == 0) lastKeep = NextChar(text, at);
  }
  return text.substr(begin, lastKeep - begin);
}

Text FoldTextCase(const Text& text, bool toUpper) {
  Text out = text;
  // Only the first byte of a character is looked at, so a trail byte in the letter range keeps its
  // value.
  for (std::size_t at = 0; at < out.size(); at = NextChar(out, at)) {
    char& c = out[at];
    if (toUpper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!toUpper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

Text RepeatText(int count, const Text& text) {
  Text out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

Text ToText(long long value) { return std::to_string(value); }

Text ToText(const ByteArray& bytes) {
  auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  return Text(bytes.begin(), end);
}

// Only the low eight bits count: 321 gives the same text as 65, "A".
Text CharFromCode(int code) { return Text(1, static_cast<char>(code & 0xFF)); }

ByteArray TextToBytes(const Text& text) { return ByteArray(text.begin(), text.end()); }

Text TextBeforeZero(const Text& text) { return text.substr(0, text.find('\0')); }

int BytesLength(const ByteArray& bytes) {
  return bytes.size() > INT_MAX ? INT_MAX : static_cast<int>(bytes.size());
}

ByteArray BytesLeft(const ByteArray& bytes, int count) {
  if (count <= 0) return {};
  return ByteArray(bytes.begin(), bytes.begin() + std::min<std::size_t>(static_cast<std::size_t>(count), bytes.size()));
}

ByteArray ZeroBytes(int count) { return ByteArray(count > 0 ? static_cast<std::size_t>(count) : 0, 0); }

Text BytesToValue(const ByteArray& bytes) { return ToText(bytes); }

int IntegerDivide(int dividend, int divisor) {
  if (divisor == 0) return 0;
  // This quotient does not fit an int and dividing would be undefined behaviour, so the largest
  // int stands in for it.
  if (dividend == INT_MIN && divisor == -1) return INT_MAX;
  return dividend / divisor;
}

}  // namespace rt
