// Cutting GBK bytes into characters: every ill-formed byte stands alone, nothing after it is
// swallowed, nothing at the end is dropped.
#include <string>
#include <vector>

#include "runtime/gbk_characters.h"
#include "test_support.h"

namespace {

using rt::GbkCharacterKind;

// One letter per character: S single, D double, X ill-formed.
std::string Shape(const std::string& bytes) {
  std::string shape;
  std::size_t next = 0;
  for (const rt::GbkCharacter& c : rt::SplitGbkCharacters(bytes)) {
    EXPECT_EQ(c.offset, next);
    next = c.offset + c.length;
    shape += c.kind == GbkCharacterKind::Single ? 'S' : c.kind == GbkCharacterKind::Double ? 'D' : 'X';
  }
  EXPECT_EQ(next, bytes.size());
  return shape;
}

TEST(GbkCharacters, IllFormedBytesStandAlone) {
  struct Case {
    std::string bytes;
    const char* shape;
  } cases[] = {
      {"ab", "SS"},
      {"中文", "DD"},
      {std::string("a\0b", 3), "SSS"},        // zero bytes are characters too
      {"\xD6" "0", "XS"},                      // a lead byte before an ASCII digit
      {"\x81 \xD6\xD0", "XSD"},                // before a blank
      {"a\xD6", "SX"},                         // the last byte a lead byte
      {"\xD6\xD6\xD0", "DX"},
      {"\x81\x40\x81\x7F", "DX" "S"},          // 0x40 is a trail byte, 0x7F is not
      {"\x81\x80\xFE\xFE", "DD"},
      {"\x80\xFF", "SS"},                      // single bytes whose meaning the code page gives
      {"\xD6\xFF", "XS"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Shape(c.bytes), c.shape) << testing_support::Utf8(c.bytes);
}

}  // namespace
