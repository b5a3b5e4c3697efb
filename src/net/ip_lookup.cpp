#include "net/ip_lookup.h"

#include "frame/program.h"
#include "frame/settings_file.h"
#include "ui/main_window.h"

namespace korvane {
namespace {

using namespace ui::main;
using rt::Text;

constexpr const char* kLookupSection = "lookup";
constexpr const char* kHostKey = "host";

constexpr const char* kOwnAddressWords = "您的IP地址是：[";
constexpr const char* kAddressStart = "><center>";
constexpr int kAddressStartLength = 9;
constexpr const char* kAddressEnd = "]";
// The longest dotted IPv4 address and its closing "]".
constexpr int kAddressWindow = 16;

constexpr const char* kMainMarker = "本站主数据";
constexpr const char* kReference1Marker = "参考数据一";
constexpr const char* kReference2Marker = "参考数据二";
constexpr const char* kResultsEnd = "</li></ul></td>";
// A result begins this many bytes after the first byte of its marker (the marker and a
// full-width colon) ...
constexpr int kResultOffset = 12;
// ... and the first two end this many bytes before the next marker's first byte, less one.
constexpr int kSeparatedResultTrim = 21;

constexpr const char* kQuerying = "正在查询……";

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// The text between two marker positions as the page's layout places it; "" when either marker
// is missing.
Text Between(const Text& page, int marker, int next, int trim) {
  if (marker == -1 || next == -1) return {};
  return rt::TextMiddle(page, marker + kResultOffset, next - marker - trim);
}

}  // namespace


Text LookupServiceHost(Program& p) {
  return p.profiles.ReadIniText(SettingsFilePath(p), kLookupSection, kHostKey);
}

Text PercentEncoded(const Text& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  Text out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

Text OwnAddressPageUrl(Program& p) {
  const Text host = LookupServiceHost(p);
  return host.empty() ? Text() : "http://" + host + "/ip2city.asp";
}

Text LookupPageUrl(Program& p, const Text& query) {
  const Text host = LookupServiceHost(p);
  return host.empty() ? Text() : "http://" + host + "/ips.asp?ip=" + PercentEncoded(query) + "&action=2";
}

Text FetchPageText(Program& p, const Text& url) {
  if (url.empty()) return {};
  return rt::ToText(p.web.HttpGetBytes(url));
}

Text CutExternalIp(const Text& page) {
  const Text cleaned = rt::ReplaceSubText(page, kOwnAddressWords, "", 1, -1);
  const int start = rt::FindText(cleaned, kAddressStart, 1);
  if (start == -1) return {};
  const Text window = rt::TextMiddle(cleaned, start + kAddressStartLength, kAddressWindow);
  const int end = rt::FindText(window, kAddressEnd, 1);
  if (end == -1) return {};
  return rt::TextLeft(window, end - 1);
}

LookupFields CutLookupFields(const Text& page) {
  const int p1 = rt::FindText(page, kMainMarker, 1);
  const int p2 = rt::FindText(page, kReference1Marker, 1);
  const int p3 = rt::FindText(page, kReference2Marker, 1);
  const int p4 = rt::FindText(page, kResultsEnd, 1);
  return {
      Between(page, p1, p2, kSeparatedResultTrim),
      Between(page, p2, p3, kSeparatedResultTrim),
      Between(page, p3, p4, kResultOffset),
  };
}

void LookupIpInfo(Program& p) {
  p.ui.SetEditText(编辑框2, kQuerying);
  p.ui.SetEditText(编辑框3, kQuerying);
  p.ui.SetEditText(编辑框4, kQuerying);
  const Text query = p.ui.EditText(编辑框7);
  if (query.empty()) {
    p.ui.ShowMessage("请输入要查询的IP/域名", rt::kMessageInformation, "错误");
    return;
  }
  const LookupFields fields = CutLookupFields(FetchPageText(p, LookupPageUrl(p, query)));
  p.ui.SetEditText(编辑框2, fields.main);
  p.ui.SetEditText(编辑框3, fields.reference1);
  p.ui.SetEditText(编辑框4, fields.reference2);
}

}  // namespace korvane
