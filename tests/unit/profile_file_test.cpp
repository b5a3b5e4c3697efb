/*
 * Checks reading and writing of section-and-key text files on two levels. The format tests work on
 * a whole file's contents held as one Text: ReadValue and SectionNames look things up, CanWrite
 * says whether a name or value can be stored, and WithValue returns the new contents, so it is
 * called only after CanWrite has agreed. The store tests run the same work through MemoryFiles,
 * which takes the place of the disk and can refuse reads or replaces. A seeded fuzz test then
 * writes into random files and checks that nothing but the written key reads differently.
 */
#include "runtime/profile_file.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "test_support.h"

namespace {

using namespace rt;
using testing_support::Bytes;
using testing_support::Utf8;

// Two Chinese characters whose second bytes are the ASCII letters "A" and "a", and one whose
// second byte is "]".
const Text kTrailUpper = "\xB0\x41";
// Differs from kTrailUpper only in its second byte, 0x61 against 0x41, so folding case byte by
// byte would turn the two names into one.
const Text kTrailLower = "\xB0\x61";
// A search for "]" that ignores character boundaries would end a section name in the middle of
// this character.
const Text kTrailBracket = "\x81\x5D";

TEST(ProfileFormat, ReadsWhatTheWindowsFunctionsWriteAndWhatPeopleType) {
  // As WritePrivateProfileStringA writes it, then by hand: blanks, comments, other line ends.
  const Text windows = "[内网]\r\n方案名=内网\r\n地址=192.168.1.10\r\n[外网]\r\n地址=10.0.0.2\r\n";
  // Blanks around names and values are dropped and a matching pair of quotes is taken off a value,
  // while the unpaired quote of half stays. "=empty key" is a line whose key is the empty text.
  // The contents use all three kinds of line end, and the last line has none.
  const Text typed =
      "; saved by hand\r\n\r\n  [ Home ]  \r\n\r\n  IP  =  10.1.2.3  \r\n;IP=commented\r\n"
      "quoted=\"a b\"\r\nsingle='x'\r\nhalf=\"x\r\nnoeq\r\n=empty key\r\n"
      "[lf]\nk=lf\n[cr]\rk=cr\r[last]\r\nk=no line end";
  struct Case {
    const Text& contents;
    Text section, key, expected;
  } cases[] = {
      {windows, "内网", "方案名", "内网"},
      {windows, "内网", "地址", "192.168.1.10"},
      {windows, "外网", "地址", "10.0.0.2"},
      {windows, "外网", "方案名", ""},          // a key of another section
      {windows, "家里", "地址", ""},            // no such section
      {typed, "Home", "IP", "10.1.2.3"},
      {typed, "HOME", "ip", "10.1.2.3"},        // ASCII letters in either case
      {typed, " home ", " Ip ", "10.1.2.3"},    // blanks around a name asked for
      {typed, "Home", ";IP", ""},               // a comment line is no key
      {typed, "Home", "quoted", "a b"},
      {typed, "Home", "single", "x"},
      {typed, "Home", "half", "\"x"},
      {typed, "Home", "noeq", ""},
      {typed, "Home", "", "empty key"},
      {typed, "lf", "k", "lf"},
      {typed, "cr", "k", "cr"},
      {typed, "last", "k", "no line end"},
      {typed, "Home", "k", ""},
  };
  for (const Case& c : cases) {
    EXPECT_TEXT_EQ(profile::ReadValue(c.contents, c.section, c.key), c.expected)
        << Utf8(c.section) << " / " << Utf8(c.key);
  }
}

// A lookup settles on the first section whose folded name matches and does not go on to a later
// one: other stands under [S], so asking for it in "s" gives the empty text.
TEST(ProfileFormat, TheFirstOfTwoNamesCountsAndChineseBytesAreNeverFolded) {
  const Text contents = "k=outside\r\n[s]\r\nk=first\r\nK=second\r\n[S]\r\nk=third\r\nother=1\r\n"
                        "[" + kTrailUpper + "]\r\nk=upper\r\n[" + kTrailLower + "]\r\nk=lower\r\n"
                        "[" + kTrailBracket + "]\r\nk=bracket\r\n[]\r\nk=empty\r\n";
  struct Case {
    Text section, key, expected;
  } cases[] = {
      {"s", "k", "first"},          {"S", "K", "first"},
      {"s", "other", ""},           // in the second section of that name, which does not count
      {kTrailUpper, "k", "upper"},  {kTrailLower, "k", "lower"},
      {kTrailBracket, "k", "bracket"},
      {"", "k", "empty"},           // "[]", not the lines above the first section
  };
  for (const Case& c : cases) {
    EXPECT_TEXT_EQ(profile::ReadValue(contents, c.section, c.key), c.expected) << Utf8(c.section);
  }
  // Unlike a lookup, the list does not merge names that differ only in case, so "s" and "S" both
  // appear, each as it is spelled in the file.
  EXPECT_TEXT_EQ(profile::SectionNames(contents),
                 (std::vector<Text>{"s", "S", kTrailUpper, kTrailLower, kTrailBracket, ""}));
}

// A section name runs from a leading "[" to the last "]", so "[x]y]" gives "x]y". A line without
// the closing bracket gives no name, nor does one with other bytes before the "[", while blanks
// around the brackets are ignored.
TEST(ProfileFormat, SectionNamesInFileOrderFromSoundAndDamagedFiles) {
  const Text longLine(100 * 1024, 'x');
  struct Case {
    Text contents;
    std::vector<Text> expected;
  } cases[] = {
      {"", {}},
      {"k=v\r\nno section line\r\n", {}},
      {"[内网]\r\na=1\r\n[外网]\r\n[家里]", {"内网", "外网", "家里"}},
      {"[ b c ]\r\n[x]y]\r\n[open\r\n [lead] \r\n", {"b c", "x]y", "lead"}},
      {Bytes("\x00\x01\xff\xfe\x80[bin]\r\n[ok]\r\n\x00[x]"), {"ok"}},
      {longLine + "\r\n[after]\r\n" + longLine, {"after"}},
  };
  for (const Case& c : cases) {
    EXPECT_TEXT_EQ(profile::SectionNames(c.contents), c.expected) << Utf8(c.contents.substr(0, 40));
  }
}

TEST(ProfileFormat, DamagedFilesStillGiveTheirSoundLines) {
  const Text longValue(100 * 1024, 'v');
  // The literal starts with a zero byte, at which a Text made straight from it would end, so it
  // goes through Bytes. It also ends in 0x81, the first byte of a two-byte character, right before
  // a line end.
  const Text contents = Bytes("\x00\xff\x81\r\x81") + "\r\n[s]\r\n\x01\x02=\x03\r\nk=" + longValue +
                        "\r\n" + Text(100 * 1024, '=') + "\r\nafter=ok\r\n";
  EXPECT_EQ(profile::ReadValue(contents, "s", "k"), longValue);
  EXPECT_TEXT_EQ(profile::ReadValue(contents, "s", "after"), "ok");
  EXPECT_TEXT_EQ(profile::ReadValue(contents, "s", "\x01\x02"), "\x03");
}

// A replaced line becomes exactly key=value in the spelling of the call and keeps its own line
// end: "  K = old  \n" turns into "k=new\n". A new key goes after the last line of its section
// that is not blank, and a new section goes at the end of the file. Added lines end in CR LF, and
// a last line without an end is given one first.
TEST(ProfileFormat, AWriteChangesOneLineOrAddsOneAndKeepsEveryOtherByte) {
  struct Case {
    Text before, section, key, value, after;
  } cases[] = {
      {"", "s", "k", "v", "[s]\r\nk=v\r\n"},
      {"[s]\r\nk=old\r\n", "s", "k", "new", "[s]\r\nk=new\r\n"},
      {"; note\n[s]\n  K = old  \n[t]\nk=x\n", "S", "k", "new", "; note\n[s]\nk=new\n[t]\nk=x\n"},
      {"[s]\r\nk=1\r\nk=2\r\n", "s", "k", "3", "[s]\r\nk=3\r\nk=2\r\n"},
      {"[s]\r\na=1\r\n\r\n[t]\r\nb=2\r\n", "s", "k", "v", "[s]\r\na=1\r\nk=v\r\n\r\n[t]\r\nb=2\r\n"},
      {"[s]\r\na=1\r\n; end of s\r\n\r\n", "s", "k", "v", "[s]\r\na=1\r\n; end of s\r\nk=v\r\n\r\n"},
      {"[s]\r\na=1", "s", "k", "v", "[s]\r\na=1\r\nk=v\r\n"},
      {"[s]", "s", "k", "v", "[s]\r\nk=v\r\n"},
      {"[s]\r\na=1", "t", "k", "v", "[s]\r\na=1\r\n[t]\r\nk=v\r\n"},
      {"[s]\r\na=1\n", "t", "k", "v", "[s]\r\na=1\n[t]\r\nk=v\r\n"},
      {"k=outside\r\n", "", "k", "v", "k=outside\r\n[]\r\nk=v\r\n"},
      {"[s]\r\nk=1\r\n[S]\r\n", "S", "x", "2", "[s]\r\nk=1\r\nx=2\r\n[S]\r\n"},
      {"[内网]\r\n地址=1.1.1.1\r\n", "内网", "地址", "", "[内网]\r\n地址=\r\n"},
  };
  for (const Case& c : cases) {
    // WithValue is tried only with what CanWrite accepts; a refused name here would mean that the
    // case itself is wrong.
    ASSERT_TRUE(profile::CanWrite(c.section, c.key, c.value));
    EXPECT_TEXT_EQ(profile::WithValue(c.before, c.section, c.key, c.value), c.after)
        << Utf8(c.before) << " + " << Utf8(c.section) << "/" << Utf8(c.key);
  }
}

// A section name may hold no "]" and a key no "=", since each would end the name early on reading,
// and none of the three may hold CR or LF, which would start a new line. Elsewhere these
// characters do no harm: "a=b]" is a fine value, and empty texts are allowed too.
TEST(ProfileFormat, NamesAndValuesThatWouldBreakTheFileAreRefused) {
  struct Case {
    Text section, key, value;
    bool writable;
  } cases[] = {
      {"内网", "地址", "1.2.3.4", true},
      {"", "", "", true},
      {kTrailBracket, "k", "v", true},    // "]" only as the second byte of a character
      {"a[b", "k;", "a=b]", true},
      {"a]b", "k", "v", false},
      {"a\rb", "k", "v", false},
      {"a\nb", "k", "v", false},
      {"s", "a=b", "v", false},
      {"s", "a\rb", "v", false},
      {"s", "a\nb", "v", false},
      {"s", "k", "a\rb", false},
      {"s", "k", "a\nb", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(profile::CanWrite(c.section, c.key, c.value), c.writable)
        << Utf8(c.section) << " / " << Utf8(c.key) << " / " << Utf8(c.value);
  }
}

// A file system in memory whose reads and replaces can be made to fail.
class MemoryFiles final : public WholeFiles {
 public:
  // The failure switch comes first, so even a stored file reports kFailed, which callers must tell
  // apart from kMissing. The contents argument is set only when the result is kRead.
  ReadResult ReadWhole(const Text& path, Text& contents) override {
    if (failReads) return ReadResult::kFailed;
    auto it = files.find(path);
    if (it == files.end()) return ReadResult::kMissing;
    contents = it->second;
    return ReadResult::kRead;
  }
  // The attempt is counted before the switch is looked at, so replaces also counts tries that fail
  // and leave the map as it was.
  bool ReplaceWhole(const Text& path, const Text& contents) override {
    ++replaces;
    if (failReplaces) return false;
    files[path] = contents;
    return true;
  }

  std::map<Text, Text> files;
  bool failReads = false;
  bool failReplaces = false;
  int replaces = 0;
};

// Serves only as a key into the map of MemoryFiles.
const Text kPath = "C:\\Korvane\\ipconfig.ini";

TEST(ProfileStore, AMissingFileHasNoSectionsAndTheFirstWriteCreatesIt) {
  MemoryFiles files;
  EXPECT_EQ(ProfileSectionNames(files, kPath).Count(), 0);
  EXPECT_TEXT_EQ(ReadProfileText(files, kPath, "内网", "地址"), "");
  ASSERT_TRUE(WriteProfileText(files, kPath, "内网", "地址", "1.2.3.4"));
  ASSERT_TRUE(WriteProfileText(files, kPath, "外网", "地址", "5.6.7.8"));
  // The section exists by now, so this write must change its line in place and leave the order of
  // the two sections alone.
  ASSERT_TRUE(WriteProfileText(files, kPath, "内网", "地址", "9.9.9.9"));
  EXPECT_TEXT_EQ(files.files[kPath], "[内网]\r\n地址=9.9.9.9\r\n[外网]\r\n地址=5.6.7.8\r\n");
  Array<Text> names = ProfileSectionNames(files, kPath);
  // Asserted, not just expected, because the lines below index the array, which counts from 1.
  ASSERT_EQ(names.Count(), 2);
  EXPECT_TEXT_EQ(names[1], "内网");
  EXPECT_TEXT_EQ(names[2], "外网");
  EXPECT_TEXT_EQ(ReadProfileText(files, kPath, "外网", "地址"), "5.6.7.8");
}

TEST(ProfileStore, AFailedWriteLeavesTheFileByteForByte) {
  const Text before = Bytes("[s]\r\nk=old\r\n\x00\xff junk");
  struct Case {
    const char* what;
    bool failReads, failReplaces;
    Text section, key, value;
    int replaces;  // how many replaces were tried
  } cases[] = {
      {"the replace fails", false, true, "s", "k", "new", 1},
      {"the file cannot be read", true, false, "s", "k", "new", 0},
      {"a section name with ]", false, false, "a]", "k", "v", 0},
      {"a key with =", false, false, "s", "k=", "v", 0},
      {"a value with a line end", false, false, "s", "k", "v\r\n[evil]", 0},
  };
  for (const Case& c : cases) {
    MemoryFiles files;
    // Set directly in the map, which leaves the counter at 0, so that below it counts only what
    // WriteProfileText tried.
    files.files[kPath] = before;
    files.failReads = c.failReads;
    files.failReplaces = c.failReplaces;
    EXPECT_FALSE(WriteProfileText(files, kPath, c.section, c.key, c.value)) << c.what;
    EXPECT_EQ(files.files[kPath], before) << c.what;
    // A count of 0 shows that the write gave up before any replace. This matters most for the
    // failed read: going on as if the file were empty would lose its old contents.
    EXPECT_EQ(files.replaces, c.replaces) << c.what;
  }
  MemoryFiles none;
  // With no file present, a permitted write would create one, as the first store test shows.
  EXPECT_FALSE(WriteProfileText(none, kPath, "s", "k", "a\rb"));
  EXPECT_TRUE(none.files.empty()) << "a refused write creates no file";
}

// Random files of profile-like lines, damaged at random; names from a small alphabet so that
// writes hit existing sections and keys often.
Text RandomPiece(std::mt19937& random, bool forName) {
  // None of these holds a line end, "=" or a "]" that is a character of its own, so a name built
  // from them alone always passes CanWrite.
  static const Text pieces[] = {"a", "B", "内", "网", kTrailUpper, kTrailLower, kTrailBracket, "1", "."};
  // The zero byte needs the count-and-character constructor, since the literal "\0" would give an
  // empty Text. A lone "\x81" can pair up with whatever byte comes next and so hide a bracket or a
  // line end.
  static const Text junk[] = {"[", "]", "=", ";", " ", "\t", "\r", "\n", "\r\n", "\"", "'", Text(1, '\0'),
                              "\x81", "\xff"};
  std::uniform_int_distribution<int> pick(0, 99);
  Text out;
  // Gives 0 to 5 pieces, so empty names and values come up as well.
  int length = pick(random) % 6;
  for (int i = 0; i < length; ++i) {
    if (!forName && pick(random) < 30) {
      out += junk[pick(random) % std::size(junk)];
    } else {
      out += pieces[pick(random) % std::size(pieces)];
    }
  }
  return out;
}

Text RandomFile(std::mt19937& random) {
  Text out;
  std::uniform_int_distribution<int> pick(0, 99);
  int lines = pick(random) % 12;
  for (int i = 0; i < lines; ++i) {
    int kind = pick(random);
    if (kind < 25) {
      out += "[" + RandomPiece(random, true) + "]";
    } else if (kind < 70) {
      out += RandomPiece(random, true) + "=" + RandomPiece(random, false);
    } else {
      out += RandomPiece(random, false);
    }
    static const char* ends[] = {"\r\n", "\n", "\r", ""};
    // One end in four is empty, which joins two lines: "[a]" followed by "B=1" becomes the single
    // line "[a]B=1".
    out += ends[pick(random) % 4];
  }
  return out;
}

TEST(ProfileFormatFuzz, AWriteReadsBackAndLeavesEverythingElseAsItReads) {
  std::mt19937 random(20261221);
  const int iterations = testing_support::FuzzIterations(3000);
  for (int i = 0; i < iterations; ++i) {
    const Text before = RandomFile(random);
    const Text section = RandomPiece(random, true);
    const Text key = RandomPiece(random, true) + "k";  // never empty, never a comment or section
    // Drawn as a name to keep out quotes and blanks, which ReadValue strips; a value such as " a"
    // would not read back as it was written.
    const Text value = RandomPiece(random, true);
    ASSERT_TRUE(profile::CanWrite(section, key, value));
    const Text after = profile::WithValue(before, section, key, value);
    ASSERT_EQ(profile::ReadValue(after, section, key), value) << "case " << i;

    std::vector<Text> namesBefore = profile::SectionNames(before);
    std::vector<Text> namesAfter = profile::SectionNames(after);
    // The count grows only when the section was not there yet, and then the new name must stand
    // last, spelled as it was passed. In the other case the two lists must be equal.
    if (namesAfter.size() != namesBefore.size()) {
      namesBefore.push_back(section);
    }
    ASSERT_EQ(namesAfter, namesBefore) << "case " << i;
    // Every other key of every section reads as before.
    for (const Text& other : namesBefore) {
      // key + "x" begins with the written key, so a comparison of prefixes alone would show up
      // here. "Bk" and "1k" can equal the random key itself, which the next test skips.
      for (const Text& otherKey : {Text("a"), Text("Bk"), Text("1k"), key + "x"}) {
        if (FoldTextCase(other) == FoldTextCase(section) && FoldTextCase(otherKey) == FoldTextCase(key)) {
          continue;
        }
        // For a section that this write has just added, both sides must be the empty text.
        ASSERT_EQ(profile::ReadValue(after, other, otherKey), profile::ReadValue(before, other, otherKey))
            << "case " << i;
      }
    }
  }
}

}  // namespace
