#include <gtest/gtest.h>

#include "runtime/file_search.h"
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
      // Stricter than Windows, which also lets ".*" match nothing at the end of a name with a dot.
      {"a.b", "*b.*", false},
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

TEST(FileSearch, APatternSearchesOnlyTheFolderBeforeItsLastBackslash) {
  struct Case {
    const char* pattern;
    bool searchable;
    const char* folder;
    const char* name;
  } cases[] = {
      {"C:\\Windows\\Temp\\*.tmp", true, "C:\\Windows\\Temp\\", "*.tmp"},
      {"*.tmp", true, "", "*.tmp"},
      {"\\*.log", true, "\\", "*.log"},
      {"C:\\临时\\*", true, "C:\\临时\\", "*"},
      // A search that would go elsewhere than the folder part, or that Windows refuses.
      {"C:\\Windows\\", false, "C:\\Windows\\", ""},
      {"C:\\Windows/Temp/*.tmp", false, "C:\\", "Windows/Temp/*.tmp"},
      {"C:*.tmp", false, "", "C:*.tmp"},
      {"C:\\x\\file.txt:*", false, "C:\\x\\", "file.txt:*"},
      {"C:\\*\\*.log", false, "C:\\*\\", "*.log"},
      {"C:\\a?\\*.log", false, "C:\\a?\\", "*.log"},
  };
  for (const Case& c : cases) {
    rt::SearchPattern parts;
    EXPECT_EQ(rt::SplitSearchPattern(c.pattern, parts), c.searchable) << c.pattern;
    EXPECT_TEXT_EQ(parts.folder, c.folder) << c.pattern;
    EXPECT_TEXT_EQ(parts.name, c.name) << c.pattern;
  }
  // A Chinese character whose trail byte is that of a backslash (0x95 0x5C): only a real one counts.
  rt::SearchPattern parts;
  EXPECT_TRUE(rt::SplitSearchPattern("C:\\\x95\x5c*.log", parts));
  EXPECT_TEXT_EQ(parts.folder, "C:\\");
  EXPECT_TEXT_EQ(parts.name, "\x95\x5c*.log");
}

TEST(FileSearch, YieldsFilesWhoseLongNameMatchesAndWhoseAttributesTheMaskAllows) {
  using namespace rt;
  constexpr int kJunkMask = kAttributeReadOnly | kAttributeHidden | kAttributeSystem | kAttributeArchive;
  struct Case {
    const char* name;
    std::uint32_t attributes;
    const char* pattern;
    int mask;
    bool yielded;
  } cases[] = {
      {"a.tmp", 0, "*.tmp", kJunkMask, true},
      {"a.tmp", kAttributeArchive | kAttributeReadOnly, "*.tmp", kJunkMask, true},
      {"a.tmp", kAttributeHidden | kAttributeSystem, "*.tmp", kJunkMask, true},
      {"a.tmp", kAttributeFolder, "*.tmp", kJunkMask, false},
      {"a.tmp", kAttributeFolder | kAttributeHidden, "*.tmp", kJunkMask, false},
      {"a.tmp", kAttributeHidden, "*.tmp", 0, false},
      {"a.tmp", kAttributeSystem, "*.tmp", kAttributeHidden, false},
      {"a.tmp", kAttributeReadOnly | kAttributeArchive, "*.tmp", 0, true},
      {"sub", kAttributeFolder, "*", kJunkMask | kAttributeFolder, true},
      {".", kAttributeFolder, "*", kJunkMask | kAttributeFolder, false},
      {"..", kAttributeFolder, "*", kJunkMask | kAttributeFolder, false},
      // Found by Windows through the short name X~1.LOG only.
      {"x.logx", 0, "*.log", kJunkMask, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SearchYields(c.name, c.attributes, c.pattern, c.mask), c.yielded)
        << c.name << " " << c.attributes << " " << c.pattern << " " << c.mask;
  }
}

}  // namespace
