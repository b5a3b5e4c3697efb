/*
 * Compares texts for the unit tests and words the failures so that GBK content can be read. Both
 * TextsEqual overloads compare the raw values first and turn to Utf8 on a mismatch, the vector
 * form by way of Shown. Utf8 and Gbk are one call each to Convert, which shows a byte it cannot
 * convert as an escape and carries on.
 */
#include "test_support.h"

#include <iconv.h>

#include <stdexcept>

namespace testing_support {
namespace {

std::string Convert(const std::string& in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  // Four output bytes per input byte cover the longest case, an escape such as \xFF for one bad
  // byte. The extra four leave room for the zero that snprintf writes behind it.
  std::string out(in.size() * 4 + 4, '\0');
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  while (srcLeft > 0) {
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
      // Show a byte that does not convert as an escape and go on.
      if (dstLeft < 4) break;
      // Without the cast a negative char would be sign-extended and print as \xFFFFFFFF instead of
      // \xFF.
      int n = std::snprintf(dst, dstLeft, "\\x%02X", static_cast<unsigned char>(*src));
      dst += n;
      dstLeft -= static_cast<std::size_t>(n);
      ++src;
      --srcLeft;
    }
  }
  iconv_close(cd);
  // dstLeft is the unused tail: one two-byte GBK character gives a buffer of 12, three UTF-8 bytes
  // leave 9, and the result is cut to 3.
  out.resize(out.size() - dstLeft);
  return out;
}

}  // namespace

namespace {

std::string Shown(const std::vector<std::string>& texts) {
  std::string out = "{";
  for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? ", \"" : "\"") + Utf8(texts[i]) + "\"";
  return out + "}";
}

}  // namespace

::testing::AssertionResult TextsEqual(const char* actualExpr, const char* expectedExpr,
                                      const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualExpr << " is \"" << Utf8(actual) << "\", expected "
                                       << expectedExpr << " = \"" << Utf8(expected) << "\"";
}

::testing::AssertionResult TextsEqual(const char* actualExpr, const char* expectedExpr,
                                      const std::vector<std::string>& actual,
                                      const std::vector<std::string>& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualExpr << " is " << Shown(actual) << ", expected "
                                       << expectedExpr << " = " << Shown(expected);
}

std::string Utf8(const std::string& gbk) { return Convert(gbk, "UTF-8", "GBK"); }
std::string Gbk(const std::string& utf8) { return Convert(utf8, "GBK", "UTF-8"); }

}  // namespace testing_support
