/*
 * Turns the driver's texts into JSON and command lines into words. Quote, Array and Object::Add
 * build strings by plain concatenation, so a value put into an array or object must be JSON
 * already, and only Quote escapes. In the other direction SplitWords walks the line with one
 * position, which ReadLiteral moves past each quoted word while it undoes the escapes.
 */
#include "json.h"

#include <cstdio>

#include "failure.h"
#include "text.h"

namespace kv::json {
namespace {

// The lead byte tells the length and each following byte carries six bits: 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, unsigned codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Reads the literal starting at line[pos] (a quote); leaves pos after the closing quote.
std::string ReadLiteral(std::string_view line, size_t& pos) {
  std::string out;
  auto hex4 = [&](size_t at) {
    if (at + 4 > line.size()) throw Failure("short \\u escape");
    return static_cast<unsigned>(std::stoul(std::string(line.substr(at, 4)), nullptr, 16));
  };
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      ++pos;
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character also ends in the throw below.
    if (++pos == line.size()) break;
    switch (line[pos]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'u': {
        unsigned unit = hex4(pos + 1);
        // Leaves pos on the last hex digit, since the loop's own step moves past it.
        pos += 4;
        if (unit >= 0xD800 && unit < 0xDC00 && pos + 2 < line.size() && line[pos + 1] == '\\' &&
            line[pos + 2] == 'u') {
          unsigned low = hex4(pos + 3);
          pos += 6;
          // Joins a surrogate pair: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
          unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, unit);
        break;
      }
      default: out += line[pos]; break;  // \" \\ \/
    }
  }
  throw Failure("unterminated string literal");
}

}  // namespace

std::string Quote(std::string_view utf8) {
  std::string out = "\"";
  // Taken as unsigned, so that UTF-8 bytes from 0x80 up are not negative and do not count as
  // control characters.
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string Quote(std::wstring_view text) { return Quote(Narrow(text)); }

std::string Array(const std::vector<std::string>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ",";
    out += values[i];
  }
  return out + "]";
}

Object& Object::Add(std::string_view key, std::string_view value) {
  // The body starts as an open brace, so more than one character means a member is already there.
  if (body_.size() > 1) body_ += ",";
  body_ += Quote(key);
  body_ += ":";
  body_ += value;
  return *this;
}

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (true) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r' ||
                                 line[pos] == '\n'))
      ++pos;
    if (pos == line.size()) return words;
    // A quote opens a literal only at the start of a word; the literal "" is the one way to pass
    // an empty word.
    if (line[pos] == '"') {
      words.push_back(ReadLiteral(line, pos));
    } else {
      size_t end = line.find_first_of(" \t\r\n", pos);
      if (end == std::string_view::npos) end = line.size();
      words.emplace_back(line.substr(pos, end - pos));
      pos = end;
    }
  }
}

}  // namespace kv::json
