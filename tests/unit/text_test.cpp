#include <gtest/gtest.h>

#include <climits>

#include "runtime/text.h"
#include "test_support.h"

namespace {

using namespace rt;

TEST(TextCommands, CountBytesFromOneAndClipToTheText) {
  const Text chinese = "重新获取IP";  // four characters of two bytes, then two ASCII letters
  EXPECT_EQ(TextLength(chinese), 10);
  EXPECT_EQ(TextLength(""), 0);

  // The range is laid out first and then clipped to the text. Start 0 with count 2 covers
  // positions 0 and 1, of which 1 exists, giving "a"; start -5 with count 7 ends at 1 as well. The
  // INT_MAX rows fail if start and count are simply added as int.
  struct Case {
    Text text;
    int start, count;
    Text expected;
  } middles[] = {
      {"abcdef", 2, 3, "bcd"},   {"abcdef", 1, 6, "abcdef"}, {"abcdef", 5, 10, "ef"},
      {"abcdef", 7, 1, ""},      {"abcdef", 0, 2, "a"},      {"abcdef", -5, 7, "a"},
      {"abcdef", 3, 0, ""},      {"abcdef", 3, -1, ""},      {"", 1, 1, ""},
      {"abcdef", INT_MAX, INT_MAX, ""}, {"abcdef", 2, INT_MAX, "bcdef"},
      {chinese, 9, 2, "IP"},     {chinese, 1, 4, "重新"},
  };
  for (const Case& c : middles) {
    EXPECT_TEXT_EQ(TextMiddle(c.text, c.start, c.count), c.expected) << testing_support::Utf8(c.text) << " " << c.start << "," << c.count;
  }
  // A count beyond the ten bytes gives the whole text, a negative one gives nothing.
  EXPECT_TEXT_EQ(TextLeft(chinese, 14), chinese);
  EXPECT_TEXT_EQ(TextLeft(chinese, -1), "");
  EXPECT_TEXT_EQ(TextLeft(chinese, 4), "重新");
}

TEST(TextCommands, FindGivesOneBasedPositionsOrMinusOne) {
  // The result counts from the beginning of the text, not from start: "a,b,c" searched from 3
  // gives 4. A start below one acts as one, and an empty sought text is not found. In the row
  // giving 3, byte 2 is 0x41 but belongs to a double-byte character, so the match is the letter
  // behind it.
  struct Case {
    Text text, sought;
    int start;
    bool ignoreCase;
    int expected;
  } cases[] = {
      {"a,b,c", ",", 1, false, 2},   {"a,b,c", ",", 3, false, 4}, {"a,b,c", ",", 5, false, -1},
      {"a,b,c", ",", -3, false, 2},  {"abc", "", 1, false, -1},   {"", "a", 1, false, -1},
      {"ABC", "b", 1, true, 2},      {"ABC", "b", 1, false, -1},  {"abc", "abcd", 1, false, -1},
      {"abc", "c", 100, false, -1},
      // "获" is 0xBB 0xF1 and "取" 0xC8 0xA1: no ASCII byte inside a character is matched.
      {"本地连接 2", "连接", 1, false, 5},
      // Ignoring case folds ASCII letters outside double-byte characters only: 0x81 0x41 and
      // 0x81 0x61 are two different characters.
      {"\x81\x41", "\x81\x61", 1, true, -1}, {"\x81\x61", "\x81\x41", 1, true, -1},
      {"x\x81\x41Y", "\x81\x41y", 1, true, 2}, {"\x81\x41" "A", "a", 1, true, 3},
      {"网卡" "A", "网卡a", 1, true, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindText(c.text, c.sought, c.start, c.ignoreCase), c.expected) << testing_support::Utf8(c.text) << "/" << c.sought;
  }
  // "乇" is 0x81 0x40 in GBK (trail byte '@'): a search for '@' must not match inside it.
  const Text trail = "\x81\x40";
  EXPECT_EQ(FindText(trail, "@"), -1);
  EXPECT_EQ(FindText(trail + "@", "@"), 3);
  // The literals are split because a hex escape takes in as many hex digits as follow, so an "A"
  // written directly behind \x41 would become part of it.
  EXPECT_TEXT_EQ(FoldTextCase("\x81\x41" "A"), "\x81\x41" "a");

  EXPECT_EQ(FindTextLast("C:\\a\\b.txt", "\\"), 5);
  // The search runs backwards from position 4, so the backslash at 5 is passed over and the one at
  // 3 is found.
  EXPECT_EQ(FindTextLast("C:\\a\\b.txt", "\\", 4), 3);
  EXPECT_EQ(FindTextLast("abc", "x"), -1);
}

// A lead byte pairs only with a byte that can close a character (0x40..0xFE but 0x7F); before
// anything else it stands alone, and the byte after it is a character of its own.
TEST(TextCommands, ALeadByteBeforeAByteThatClosesNoCharacterStandsAlone) {
  struct Find {
    Text text, sought;
    int found, foundLast;
  } finds[] = {
      {"\x81>x", ">", 2, 2},
      {"\x81\"", "\"", 2, 2},
      {"\x81\nA", "\n", 2, 2},
      {"\x81\x7F", "\x7F", 2, 2},
      {"a>\x81>", ">", 2, 4},
      {"\xFE\x3F\xFE\x3F", "?", 2, 4},
      // Trail bytes still belong to their characters: 0x81 0x40 is "乇", 0x81 0x3E is no character.
      {"\x81\x40@", "@", 3, 3},
      {"\x81\x3E\x81\x40", "\x81\x40", 3, 3},
  };
  for (const Find& f : finds) {
    SCOPED_TRACE(testing_support::Utf8(f.text));
    EXPECT_EQ(FindText(f.text, f.sought), f.found);
    EXPECT_EQ(FindTextLast(f.text, f.sought), f.foundLast);
  }
  EXPECT_EQ(SplitText("x\x81,y", ","), (std::vector<Text>{"x\x81", "y"}));
  EXPECT_EQ(SplitText("\x81\"a\x81\"", "\""), (std::vector<Text>{"\x81", "a\x81", ""}));
  EXPECT_TEXT_EQ(TrimText("a\x81\r\n"), "a\x81");
  EXPECT_TEXT_EQ(TrimText("a\x81 \t"), "a\x81");
  EXPECT_TEXT_EQ(ReplaceSubText("\x81<\x81<", "<", "."), "\x81.\x81.");
  EXPECT_TEXT_EQ(FoldTextCase("\x81\x0A" "A\x81" "B"), "\x81\x0A" "a\x81" "B");
}

TEST(TextCommands, ReplaceSplitTrimRepeat) {
  EXPECT_TEXT_EQ(ReplaceSubText("x[a]x[b]", "x[", ""), "a]b]");
  // Starting at 2 and replacing at most two matches changes the second and third letters and
  // leaves the outer ones.
  EXPECT_TEXT_EQ(ReplaceSubText("aaaa", "a", "b", 2, 2), "abba");
  EXPECT_TEXT_EQ(ReplaceSubText("abc", "", "z"), "abc");
  // Matches do not overlap: after one, the search goes on behind it.
  struct Replacement {
    Text text, sought, replacement, expected;
  } replacements[] = {
      {"aaa", "aa", "b", "ba"},
      {"aaaa", "aa", "b", "bb"},
      {"aaaaa", "aa", "ab", "ababa"},
  };
  for (const Replacement& r : replacements) {
    EXPECT_TEXT_EQ(ReplaceSubText(r.text, r.sought, r.replacement), r.expected) << r.text;
  }

  // A separator at either end yields an empty part there, while an empty text yields no parts at
  // all rather than one empty part.
  struct Case {
    Text text, separator;
    std::vector<Text> parts;
  } splits[] = {
      {"1.1.1.1,2.2.2.2", ",", {"1.1.1.1", "2.2.2.2"}},
      {"1.1.1.1 2.2.2.2 3.3.3.3", " ", {"1.1.1.1", "2.2.2.2", "3.3.3.3"}},
      {"", " ", {}},
      {"a,", ",", {"a", ""}},
      {",a", ",", {"", "a"}},
      {"a\r\nb", "\r\n", {"a", "b"}},
  };
  for (const Case& c : splits) EXPECT_TEXT_EQ(SplitText(c.text, c.separator), c.parts) << testing_support::Utf8(c.text);
  // The limit drops what is left: "c" is not joined to the last part.
  EXPECT_TEXT_EQ(SplitText("a,b,c", ",", 2), (std::vector<Text>{"a", "b"}));

  EXPECT_TEXT_EQ(TrimText("  a b \r\n"), "a b");
  // 0xA1 0xA1 is the full-width space of GBK and is trimmed as a pair.
  EXPECT_TEXT_EQ(TrimText("\xA1\xA1中\xA1\xA1"), "中");
  EXPECT_TEXT_EQ(TrimText("   "), "");
  struct Trim {
    Text text, expected;
  } trims[] = {
      {"\ta\tb\t", "a\tb"},
      {"\t \r\n a \t\n", "a"},
      {"\t\t", ""},
      {"\xA1\xA1\ta", "a"},
  };
  for (const Trim& t : trims) EXPECT_TEXT_EQ(TrimText(t.text), t.expected);
  EXPECT_TEXT_EQ(RepeatText(3, "0"), "000");
  EXPECT_TEXT_EQ(RepeatText(0, "0"), "");
  EXPECT_TEXT_EQ(RepeatText(-2, "0"), "");
}

TEST(TextCommands, NumbersCharactersAndBytes) {
  EXPECT_TEXT_EQ(ToText(0), "0");
  EXPECT_TEXT_EQ(ToText(-123), "-123");
  EXPECT_TEXT_EQ(CharFromCode(13), "\r");
  // The size is checked because code 0 must give a text of one zero byte, not an empty text.
  EXPECT_EQ(CharFromCode(0).size(), 1u);

  ByteArray bytes = TextToBytes("ab");
  EXPECT_EQ(BytesLength(bytes), 2);
  EXPECT_EQ(BytesLength(ZeroBytes(1024)), 1024);
  EXPECT_EQ(BytesLength(ZeroBytes(-1)), 0);
  EXPECT_EQ(BytesLeft(bytes, 5), bytes);
  EXPECT_EQ(BytesLeft(bytes, 0), ByteArray());
  // The value ends at the first zero byte, so the "c" behind it is lost.
  EXPECT_TEXT_EQ(BytesToValue({'a', 'b', 0, 'c'}), "ab");
  EXPECT_TEXT_EQ(BytesToValue({}), "");

  EXPECT_EQ(IntegerDivide(7, 2), 3);
  // Division truncates toward zero, so -3.5 becomes -3 and not -4.
  EXPECT_EQ(IntegerDivide(-7, 2), -3);
  EXPECT_EQ(IntegerDivide(7, 0), 0);
  // The true quotient is one more than an int can hold, so INT_MAX is expected. Like the zero
  // divisor above, this case needs its own handling, as the plain C++ division is undefined.
  EXPECT_EQ(IntegerDivide(INT_MIN, -1), INT_MAX);
}

}  // namespace
