#include "runtime/win32/gbk.h"

#include <utility>
#include <vector>

#include "runtime/gbk_characters.h"

namespace rt::win32 {

namespace {

constexpr wchar_t kReplacementCharacter = 0xFFFD;

// Converts well-formed GBK bytes; false (and nothing appended) when the code page rejects any
// of them (a code it does not assign).
bool AppendWellFormed(const char* bytes, int length, std::wstring& out) {
  if (length <= 0) return true;
  const int needed =
      MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, bytes, length, nullptr, 0);
  if (needed <= 0) return false;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(needed));
  const int written =
      MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, bytes, length, out.data() + at, needed);
  if (written <= 0) {
    out.resize(at);
    return false;
  }
  out.resize(at + static_cast<std::size_t>(written));
  return true;
}

}  // namespace

std::wstring ToWide(const Text& text) {
  std::wstring wide;
  wide.reserve(text.size());
  const std::vector<GbkCharacter> characters = SplitGbkCharacters(text);
  // Runs of well-formed characters go to Windows at once; a run it rejects goes again one
  // character at a time, so that only the characters it rejects are replaced.
  std::size_t run = 0;
  auto flush = [&](std::size_t end) {
    if (run == end) return;
    const std::size_t from = characters[run].offset;
    const std::size_t to = characters[end - 1].offset + characters[end - 1].length;
    if (!AppendWellFormed(text.data() + from, static_cast<int>(to - from), wide)) {
      for (std::size_t i = run; i < end; ++i) {
        const GbkCharacter& c = characters[i];
        if (!AppendWellFormed(text.data() + c.offset, static_cast<int>(c.length), wide)) {
          wide += kReplacementCharacter;
        }
      }
    }
    run = end;
  };
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (characters[i].kind != GbkCharacterKind::IllFormed) continue;
    flush(i);
    wide += kReplacementCharacter;
    run = i + 1;
  }
  flush(characters.size());
  return wide;
}

std::wstring ToWide(const char* text) { return text == nullptr ? std::wstring() : ToWide(Text(text)); }

Text ToGbk(const wchar_t* text, int length) {
  if (text == nullptr || length <= 0) return {};
  // No best fit: a character outside the code page becomes "?", never a look-alike (a command
  // line or path would read a look-alike as what it looks like).
  constexpr DWORD kFlags = WC_NO_BEST_FIT_CHARS;
  const char kDefault[] = "?";
  const int needed = WideCharToMultiByte(kGbkCodePage, kFlags, text, length, nullptr, 0, kDefault,
                                         nullptr);
  if (needed <= 0) return {};
  Text bytes(static_cast<std::size_t>(needed), '\0');
  const int written = WideCharToMultiByte(kGbkCodePage, kFlags, text, length, bytes.data(), needed,
                                          kDefault, nullptr);
  bytes.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return bytes;
}

Text ToGbk(const std::wstring& text) { return ToGbk(text.data(), static_cast<int>(text.size())); }

bool ToGbkExactly(const std::wstring& text, Text& gbk) {
  Text converted = ToGbk(text);
  // A character the page lacks came back as "?": the text no longer converts back to itself.
  if (ToWide(converted) != text) return false;
  gbk = std::move(converted);
  return true;
}

bool ToGbkPath(const std::wstring& path, Text& gbk) {
  if (ToGbkExactly(path, gbk)) return true;
  const DWORD needed = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (needed == 0) return false;
  std::wstring shortPath(needed, L'\0');
  const DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), needed);
  if (length == 0 || length >= needed) return false;
  shortPath.resize(length);
  return ToGbkExactly(shortPath, gbk);
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

std::wstring WithCrLf(const std::wstring& text) {
  std::wstring result;
  result.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\r') {
      result += L"\r\n";
      if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    } else if (c == L'\n') {
      result += L"\r\n";
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace rt::win32
