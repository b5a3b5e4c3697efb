/*
 * Tests how result texts are cut out of the two lookup pages, how the request addresses are built,
 * and how the button joins both. The host comes from korvane.ini, the query is percent-encoded
 * into the address, the page is fetched as text, and the pieces between fixed markers go into
 * three boxes. Small page builders imitate the layout, because the cuts count bytes from the
 * markers. Whatever is missing, be it host, page or marker, ends as the empty text and not as an
 * error.
 */
#include "net/ip_lookup.h"

#include <gtest/gtest.h>

#include <random>

#include "test_support.h"

namespace {

using namespace ui::main;
using korvane::CutExternalIp;
using korvane::CutLookupFields;
using korvane::LookupFields;
using rt::Text;
using testing_support::Utf8;

// The own-address page as the service lays it out, around an address.
Text OwnAddressPage(const Text& address) {
  // The words in front of the opening bracket stand between the marker and the address here, so
  // the cut has to remove them before it can count from the marker.
  return "<html><body><div align=\"center\"><center>您的IP地址是：[" + address +
         "] 来自：某地 电信</center></div></body></html>";
}

// The address-lookup page as the service lays it out: each marker, a full-width colon, the
// result; "</li><li>" (9 bytes) between the results; the last one closed by "</li></ul></td>".
Text LookupPage(const Text& main, const Text& ref1, const Text& ref2) {
  return "<table><tr><td><ul><li>本站主数据：" + main + "</li><li>参考数据一：" + ref1 +
         "</li><li>参考数据二：" + ref2 + "</li></ul></td></tr></table>";
}

// The closing bracket must lie within 16 bytes after the marker, which leaves 15 for the address,
// enough for four three-digit numbers and three dots. The introductory words are removed first,
// wherever they stand: in one case this joins "><cen" and "ter>" into the marker. The marker
// includes the ">" before "<center>", so a page that begins with the plain tag has none.
TEST(LookupCuts, TheExternalAddressIsTheTextBeforeTheBracketWithinSixteenBytes) {
  struct Case {
    const char* what;
    Text page, expected;
  } cases[] = {
      {"8 bytes", OwnAddressPage("10.1.2.3"), "10.1.2.3"},
      {"15 bytes", OwnAddressPage("123.123.123.123"), "123.123.123.123"},
      {"16 bytes: no bracket within the window", OwnAddressPage("1123.123.123.123"), ""},
      {"the words twice", "><center>您的IP地址是：[您的IP地址是：[1.2.3.4]", "1.2.3.4"},
      {"words removed before the marker is sought", "><cen您的IP地址是：[ter>5.6.7.8]", "5.6.7.8"},
      {"no marker", "<center>您的IP地址是：[10.1.2.3]", ""},
      {"no bracket", "><center>10.1.2.3 and more text without one", ""},
      {"marker at the end", "abc><center>", ""},
      {"an empty address", "><center>]", ""},
      {"an empty page", "", ""},
  };
  for (const Case& c : cases) EXPECT_TEXT_EQ(CutExternalIp(c.page), c.expected) << c.what;
}

TEST(LookupCuts, EachResultLiesBetweenItsMarkersAtTheFixedOffsets) {
  // Lengths are in bytes: five Chinese characters of two bytes each and one blank make 11.
  const Text main = "北京市 联通";  // 11 bytes
  ASSERT_EQ(rt::TextLength(main), 11);
  const Text page = LookupPage(main, "上海市 电信", "广州 移动 IDC");
  LookupFields fields = CutLookupFields(page);
  EXPECT_TEXT_EQ(fields.main, main);
  EXPECT_TEXT_EQ(fields.reference1, "上海市 电信");
  EXPECT_TEXT_EQ(fields.reference2, "广州 移动 IDC") << "nothing is cut from the end of the last result";

  // With empty results the markers stand at their closest in a regular page, and the cut length
  // comes to exactly nothing.
  fields = CutLookupFields(LookupPage("", "", ""));
  EXPECT_TEXT_EQ(fields.main, "");
  EXPECT_TEXT_EQ(fields.reference2, "");
}

// Each marker closes one result and opens the next, so losing one can empty two fields. Without
// the second marker, the main result has no end and the first reference no start, while the second
// reference is unaffected.
TEST(LookupCuts, AMissingMarkerGivesTheEmptyTextWhateverThePositions) {
  const Text page = LookupPage("北京市 联通", "上海市 电信", "广州 移动");
  struct Case {
    const char* marker;
    Text expectedMain, expectedRef1, expectedRef2;
  } cases[] = {
      {"本站主数据", "", "上海市 电信", "广州 移动"},
      {"参考数据一", "", "", "广州 移动"},
      {"参考数据二", "北京市 联通", "", ""},
      {"</li></ul></td>", "北京市 联通", "上海市 电信", ""},
  };
  for (const Case& c : cases) {
    // The page is damaged afresh from the intact original each time, so a case lacks only its own
    // marker.
    const LookupFields fields = CutLookupFields(rt::ReplaceSubText(page, c.marker, "", 1, -1));
    EXPECT_TEXT_EQ(fields.main, c.expectedMain) << Utf8(c.marker);
    EXPECT_TEXT_EQ(fields.reference1, c.expectedRef1) << Utf8(c.marker);
    EXPECT_TEXT_EQ(fields.reference2, c.expectedRef2) << Utf8(c.marker);
  }
  // Markers out of order, or so close that a count falls below 1: empty, never a fault.
  for (const Text& odd : {Text(""), Text("</li></ul></td>参考数据二参考数据一本站主数据"),
                          Text("本站主数据参考数据一参考数据二</li></ul></td>"), Text("本站主数据")}) {
    const LookupFields fields = CutLookupFields(odd);
    EXPECT_TEXT_EQ(fields.main, "") << Utf8(odd);
    EXPECT_TEXT_EQ(fields.reference1, "") << Utf8(odd);
    EXPECT_TEXT_EQ(fields.reference2, "") << Utf8(odd);
  }
}

// Letters, digits and "-._~" pass unchanged; each other byte becomes % and two upper-case hex
// digits. A Chinese character gives two such groups, one for each of its GBK bytes, and a blank
// becomes %20, not a plus sign. The zero byte needs the explicit length of 2, since a plain
// literal would end there.
TEST(LookupAddress, TheQueryIsPercentEncodedSoNoByteCanChangeTheRequest) {
  struct Case {
    Text query, expected;
  } cases[] = {
      {"8.8.8.8", "8.8.8.8"},
      {"www.example-site.com", "www.example-site.com"},
      {"AZaz09-._~", "AZaz09-._~"},
      {" 1.2.3.4 ", "%201.2.3.4%20"},
      {"a&action=1#x", "a%26action%3D1%23x"},
      {"中国", "%D6%D0%B9%FA"},
      {"%/?+\r\n", "%25%2F%3F%2B%0D%0A"},
      {Text("\x00\xff", 2), "%00%FF"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_TEXT_EQ(korvane::PercentEncoded(c.query), c.expected) << Utf8(c.query);
}

// Pages of markers, their neighbours and random bytes: the cuts never fail and give either the
// empty text or a piece of the page no longer than the layout allows.
TEST(LookupCutsFuzz, RandomPagesGivePiecesOfThePageOrNothing) {
  static const Text pieces[] = {"><center>", "您的IP地址是：[", "]", "本站主数据", "参考数据一", "参考数据二",
                                "</li></ul></td>", "：", "1.2.3.4", "中", "\x81", "\xff", Text(1, '\0'),
                                "<", ">", " ", "123456789012"};
  // The seed is fixed, so the case number in a failure message leads to the same page on the next
  // run.
  std::mt19937 random(8);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(pieces)) - 1);
  const int iterations = testing_support::FuzzIterations(20000);
  for (int i = 0; i < iterations; ++i) {
    Text page;
    // The number of pieces is drawn from the same range as the piece index, so it runs from 0 to
    // one less than the table's size, and empty pages occur too.
    const int count = pick(random);
    for (int n = 0; n < count; ++n) page += pieces[pick(random)];
    const Text address = CutExternalIp(page);
    // Fifteen bytes is the most that fits before a bracket inside the 16-byte window.
    ASSERT_LE(address.size(), 15u) << "case " << i;
    const LookupFields fields = CutLookupFields(page);
    for (const Text* field : {&fields.main, &fields.reference1, &fields.reference2}) {
      // Only the three fields are searched for in the page. The address is cut after words have
      // been removed, so it may join bytes that were apart in the original.
      ASSERT_TRUE(field->empty() || page.find(*field) != Text::npos) << "case " << i;
    }
  }
}

class LookupTest : public testing_support::ProgramTest {
 protected:
  void SetHost(const Text& host) {
    // This path is the default program folder's korvane.ini; a test that changes the folder has to
    // write its own file.
    files.WriteFile("C:\\Korvane\\korvane.ini", "[lookup]\r\nhost=" + host + "\r\n");
  }
  rt::headless::HeadlessWeb& web = backend.web;
};

TEST_F(LookupTest, TheHostIsReadFromKorvaneIniAtEachRequest) {
  EXPECT_TEXT_EQ(korvane::LookupPageUrl(program, "1.2.3.4"), "") << "no file: no host";
  EXPECT_TEXT_EQ(korvane::OwnAddressPageUrl(program), "");
  // The blanks around the host are dropped when it is read; they do not appear in the addresses
  // below.
  SetHost(" 127.0.0.1:8080 ");
  EXPECT_TEXT_EQ(korvane::LookupPageUrl(program, "1.2.3.4 & 中"),
                 "http://127.0.0.1:8080/ips.asp?ip=1.2.3.4%20%26%20%D6%D0&action=2");
  EXPECT_TEXT_EQ(korvane::OwnAddressPageUrl(program), "http://127.0.0.1:8080/ip2city.asp");
  SetHost("lookup.example");
  EXPECT_TEXT_EQ(korvane::OwnAddressPageUrl(program), "http://lookup.example/ip2city.asp");
  // The new folder has no korvane.ini yet, so the host is gone at once: neither the old value nor
  // the old folder's file is used again.
  files.SetProgramFolder("D:\\Tools");
  EXPECT_TEXT_EQ(korvane::OwnAddressPageUrl(program), "") << "korvane.ini of the program's own folder";
  // Section and key are found regardless of case, and blanks around the equals sign do not matter.
  files.WriteFile("D:\\Tools\\korvane.ini", "[LOOKUP]\r\nHost = 10.0.0.1\r\n");
  EXPECT_TEXT_EQ(korvane::OwnAddressPageUrl(program), "http://10.0.0.1/ip2city.asp");
  EXPECT_TRUE(web.Requests().empty()) << "building addresses fetches nothing";
}

TEST_F(LookupTest, FetchGivesThePageUpToItsFirstZeroByteOrTheEmptyText) {
  // The zero byte ends the text, so "c" behind it is lost even though it was received.
  web.SetPage("http://h/a", rt::ByteArray{'a', 'b', 0, 'c'});
  EXPECT_TEXT_EQ(korvane::FetchPageText(program, "http://h/a"), "ab");
  EXPECT_TEXT_EQ(korvane::FetchPageText(program, "http://h/none"), "");
  EXPECT_TEXT_EQ(korvane::FetchPageText(program, ""), "");
  EXPECT_EQ(web.Requests(), (std::vector<Text>{"http://h/a", "http://h/none"})) << "no address, no request";
}

TEST_F(LookupTest, TheButtonFillsTheThreeBoxesFromTheLookupPage) {
  SetHost("127.0.0.1:8080");
  const Text query = " 8.8.8.8&x 中 ";
  // The query goes into the address exactly as typed, with its outer blanks encoded as %20 and not
  // trimmed. A page stored under a trimmed address would not be found.
  web.SetPage("http://127.0.0.1:8080/ips.asp?ip=%208.8.8.8%26x%20%D6%D0%20&action=2",
              LookupPage("美国 谷歌", "美国 加利福尼亚", "美国 Google DNS"));
  ui.Type(编辑框7, query);
  ui.Click(按钮1);
  EXPECT_TEXT_EQ(ui.EditText(编辑框2), "美国 谷歌");
  EXPECT_TEXT_EQ(ui.EditText(编辑框3), "美国 加利福尼亚");
  EXPECT_TEXT_EQ(ui.EditText(编辑框4), "美国 Google DNS");
  // The history shows both writes in order: the waiting text first, then the result that replaces
  // it.
  EXPECT_EQ(ui.State(编辑框2).textHistory, (std::vector<Text>{"正在查询……", "美国 谷歌"}));
  // One page supplies all three boxes, so a single request is enough.
  EXPECT_EQ(web.Requests().size(), 1u);
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(LookupTest, AnEmptyQueryIsRefusedAndNoReplyOrNoHostEmptiesTheBoxesSilently) {
  struct Case {
    const char* what;
    Text host, query;
    Text expectedBoxes;
    size_t requests;
    bool message;
  } cases[] = {
      {"an empty query", "127.0.0.1:8080", "", "正在查询……", 0, true},
      {"no reply", "127.0.0.1:8080", "1.2.3.4", "", 1, false},
      {"no host set", "", "1.2.3.4", "", 0, false},
  };
  for (const Case& c : cases) {
    LookupTest::TearDown();
    // Each case gets its own backend and program, so requests and messages are counted from zero.
    // The globals are initialised and the program attached before the window loads, since its
    // handlers work on that program.
    rt::headless::HeadlessBackend fresh;
    korvane::Program p(fresh.Get());
    korvane::InitGlobals(p.globals);
    fresh.windows.AttachProgram(p);
    fresh.windows.LoadWindow(MainWindowLayout());
    fresh.files.WriteFile("C:\\Korvane\\korvane.ini", "[lookup]\r\nhost=" + c.host + "\r\n");
    fresh.windows.Type(编辑框7, c.query);
    fresh.windows.Click(按钮1);
    for (rt::ComponentRef box : {编辑框2, 编辑框3, 编辑框4}) {
      EXPECT_TEXT_EQ(fresh.windows.EditText(box), c.expectedBoxes) << c.what;
    }
    EXPECT_EQ(fresh.web.Requests().size(), c.requests) << c.what;
    const std::vector<rt::headless::MessageRecord> messages = fresh.windows.Messages();
    // This check stops the test on a wrong count, so that messages[0] below is read only when it
    // exists.
    ASSERT_EQ(messages.size(), c.message ? 1u : 0u) << c.what;
    if (c.message) {
      EXPECT_TEXT_EQ(messages[0].text, "请输入要查询的IP/域名");
      EXPECT_EQ(messages[0].flags, rt::kMessageInformation);
      EXPECT_TEXT_EQ(messages[0].title, "错误");
    }
  }
}

}  // namespace
