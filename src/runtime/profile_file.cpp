#include "runtime/profile_file.h"

#include <cstddef>

namespace rt {
namespace profile {
namespace {

using Size = std::size_t;

constexpr const char* kLineEnd = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// One line of the file: its bytes are [begin, end), its line end runs up to `next`.
struct Line {
  Size begin;
  Size end;
  Size next;
};

enum class LineKind { kBlank, kComment, kSection, kKey };

// What one line says, with blanks at either end of its parts left out.
struct Parsed {
  LineKind kind = LineKind::kBlank;
  Text name;   // the section name or the key
  Text value;  // a key line's value, quotes dropped
};

// Lines in file order; a CR LF pair is one line end.
std::vector<Line> SplitLines(const Text& s) {
  std::vector<Line> lines;
  Size at = 0;
  while (at < s.size()) {
    Size end = at;
    while (end < s.size() && !IsLineBreak(s[end])) ++end;
    Size next = end;
    if (next < s.size() && s[next] == '\r') ++next;
    if (next < s.size() && s[next] == '\n' && (next == end || s[next - 1] == '\r')) ++next;
    lines.push_back({at, end, next});
    at = next;
  }
  return lines;
}

Text Trimmed(const Text& s, Size begin, Size end) {
  while (begin < end && IsBlank(s[begin])) ++begin;
  while (end > begin && IsBlank(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

Text Unquoted(Text value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Offset of the last "]" that is a character of its own (not the second byte of a Chinese
// character) in [begin, end), or npos.
Size LastClosingBracket(const Text& s, Size begin, Size end) {
  Size found = Text::npos;
  const std::string_view range(s.data(), end);
  for (Size at = begin; at < end; at += GbkCharacterLength(range, at)) {
    if (GbkCharacterLength(range, at) == 1 && s[at] == ']') found = at;
  }
  return found;
}

Parsed Parse(const Text& s, const Line& line) {
  Size b = line.begin, e = line.end;
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  Parsed parsed;
  if (b == e) return parsed;
  if (s[b] == ';') {
    parsed.kind = LineKind::kComment;
    return parsed;
  }
  if (s[b] == '[') {
    Size close = LastClosingBracket(s, b + 1, e);
    if (close != Text::npos) {
      parsed.kind = LineKind::kSection;
      parsed.name = Trimmed(s, b + 1, close);
      return parsed;
    }
  }
  parsed.kind = LineKind::kKey;
  // "=" is never the second byte of a Chinese character, so a byte search finds the character.
  Size eq = s.find('=', b);
  if (eq == Text::npos || eq >= e) {
    parsed.name = s.substr(b, e - b);
  } else {
    parsed.name = Trimmed(s, b, eq);
    parsed.value = Unquoted(Trimmed(s, eq + 1, e));
  }
  return parsed;
}

// The name as lookups compare it.
Text Folded(const Text& name) {
  Size b = 0, e = name.size();
  while (b < e && IsBlank(name[b])) ++b;
  while (e > b && IsBlank(name[e - 1])) --e;
  return FoldTextCase(name.substr(b, e - b));
}

// Where a section and a key stand in the file.
struct Place {
  bool sectionFound = false;
  bool keyFound = false;
  Line keyLine{};           // the key's first line in the section
  Text value;               // its value
  Line lastSectionLine{};   // the section's last line that is not blank
};

Place Locate(const Text& s, const Text& section, const Text& key) {
  const Text wantedSection = Folded(section);
  const Text wantedKey = Folded(key);
  Place place;
  bool inside = false;
  for (const Line& line : SplitLines(s)) {
    Parsed parsed = Parse(s, line);
    if (parsed.kind == LineKind::kSection) {
      if (inside) break;  // the first section of that name is the one that counts
      inside = FoldTextCase(parsed.name) == wantedSection;
      if (inside) {
        place.sectionFound = true;
        place.lastSectionLine = line;
      }
      continue;
    }
    if (!inside || parsed.kind == LineKind::kBlank) continue;
    place.lastSectionLine = line;
    if (parsed.kind == LineKind::kKey && !place.keyFound && FoldTextCase(parsed.name) == wantedKey) {
      place.keyFound = true;
      place.keyLine = line;
      place.value = parsed.value;
    }
  }
  return place;
}

bool Holds(const Text& s, const char* bytes) { return s.find_first_of(bytes) != Text::npos; }

}  // namespace

std::vector<Text> SectionNames(const Text& contents) {
  std::vector<Text> names;
  for (const Line& line : SplitLines(contents)) {
    Parsed parsed = Parse(contents, line);
    if (parsed.kind == LineKind::kSection) names.push_back(std::move(parsed.name));
  }
  return names;
}

Text ReadValue(const Text& contents, const Text& section, const Text& key) {
  Place place = Locate(contents, section, key);
  return place.keyFound ? place.value : Text();
}

bool CanWrite(const Text& section, const Text& key, const Text& value) {
  return !Holds(section, "\r\n") && LastClosingBracket(section, 0, section.size()) == Text::npos &&
         !Holds(key, "=\r\n") && !Holds(value, "\r\n");
}

Text WithValue(const Text& contents, const Text& section, const Text& key, const Text& value) {
  const Text keyLine = key + "=" + value;
  Place place = Locate(contents, section, key);
  Text out = contents;
  if (place.keyFound) {
    out.replace(place.keyLine.begin, place.keyLine.end - place.keyLine.begin, keyLine);
  } else if (place.sectionFound) {
    const Line& last = place.lastSectionLine;
    if (last.next == last.end) {
      out.insert(last.end, kLineEnd + keyLine + kLineEnd);
    } else {
      out.insert(last.next, keyLine + kLineEnd);
    }
  } else {
    if (!out.empty() && !IsLineBreak(out.back())) out += kLineEnd;
    out += "[" + section + "]" + kLineEnd + keyLine + kLineEnd;
  }
  return out;
}

}  // namespace profile

Array<Text> ProfileSectionNames(WholeFiles& files, const Text& path) {
  Array<Text> names;
  Text contents;
  if (files.ReadWhole(path, contents) != WholeFiles::ReadResult::kRead) return names;
  for (Text& name : profile::SectionNames(contents)) names.Append(std::move(name));
  return names;
}

Text ReadProfileText(WholeFiles& files, const Text& path, const Text& section, const Text& key) {
  Text contents;
  if (files.ReadWhole(path, contents) != WholeFiles::ReadResult::kRead) return {};
  return profile::ReadValue(contents, section, key);
}

bool WriteProfileText(WholeFiles& files, const Text& path, const Text& section, const Text& key,
                      const Text& value) {
  if (!profile::CanWrite(section, key, value)) return false;
  Text contents;
  if (files.ReadWhole(path, contents) == WholeFiles::ReadResult::kFailed) return false;
  return files.ReplaceWhole(path, profile::WithValue(contents, section, key, value));
}

Array<Text> PortableProfileFiles::IniSectionNames(const Text& path) {
  return ProfileSectionNames(*this, path);
}

Text PortableProfileFiles::ReadIniText(const Text& path, const Text& section, const Text& key) {
  return ReadProfileText(*this, path, section, key);
}

bool PortableProfileFiles::WriteIniText(const Text& path, const Text& section, const Text& key,
                                        const Text& value) {
  std::lock_guard lock(writing_);
  return WriteProfileText(*this, path, section, key, value);
}

}  // namespace rt
