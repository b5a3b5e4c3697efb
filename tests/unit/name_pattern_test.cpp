#include <gtest/gtest.h>

#include "runtime/name_pattern.h"
#include "test_support.h"

namespace {

using rt::MatchesNamePattern;

TEST(NamePattern, MatchesLongNamesOnly) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      // What Windows's search would also yield through the 8.3 short name "X~1.LOG".
      {"x.logx", "*.log", false},
      {"x.log", "*.log", true},
      {"X.LOG", "*.log", true},
      {"a.log.old", "*.log", false},
      {".log", "*.log", true},
      {"log", "*.log", false},
      {"", "*", false},
      {"a", "*", true},
      // "?" is exactly one character, a Chinese one included.
      {"a1.tmp", "a?.tmp", true},
      {"a.tmp", "a?.tmp", false},
      {"a12.tmp", "a?.tmp", false},
      {"a临.tmp", "a?.tmp", true},
      {"临时.tmp", "??.tmp", true},
      {"临时.tmp", "????.tmp", false},
      // Several stars, and a star that must come back after a false start.
      {"abcabd", "*abd", true},
      {"abcabc", "*abd", false},
      {"mississippi.log", "m*ss*pi.*", true},
      {"CbsPersist_2024.log", "CbsPersist_*.log", true},
      {"CbsPersist_2024.cab", "CbsPersist_*.log", false},
      {"~DF1234.TMP", "~*.tmp", true},
      // A pattern ending in ".*" also takes a name without a dot, as in Windows.
      {"README", "*.*", true},
      {"a.b", "*.*", true},
      {"foo", "foo.*", true},
      {"foobar", "foo.*", false},
      {"foo.txt", "foo.*", true},
      // No letter case for Chinese characters; the trail byte of "乇" (0x81 0x40) is no "@".
      {"\x81\x40", "@", false},
      {"\x81\x40", "?", true},
      {"临时", "临时", true},
      {"临时", "临", false},
  };
  for (const Case& c : cases) {
    const rt::Text name = c.name, pattern = c.pattern;
    EXPECT_EQ(MatchesNamePattern(name, pattern), c.matches)
        << testing_support::Utf8(name) << " ~ " << testing_support::Utf8(pattern);
  }
}

TEST(NamePattern, ManyStarsOnALongName) {
  const rt::Text name(2000, 'a');
  EXPECT_FALSE(MatchesNamePattern(name, "*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(MatchesNamePattern(name + "b", "*a*a*a*a*a*a*a*a*b"));
}

}  // namespace
