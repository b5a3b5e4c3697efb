// The IP lookup: the own-address page and the address-lookup page of the lookup service, the
// texts cut out of them, and the lookup button.
//
// The service's host, lookupServiceHost, is kept in korvane.ini beside the program (section
// "lookup", key "host": a host name or address with an optional ":port") and read at each request.
// With no host set no request is made and every page reads as the empty text.
#pragma once

#include "runtime/text.h"

namespace korvane {

struct Program;

// The three results of the address-lookup page.
struct LookupFields {
  rt::Text main;
  rt::Text reference1;
  rt::Text reference2;
};

// The host from korvane.ini (blanks at either end are not part of a profile-file value); "" when
// it is not set.
rt::Text LookupServiceHost(Program& program);

// Every byte outside the unreserved characters of an address (letters, digits, "-", ".", "_",
// "~") as %XX, so that no byte of the query can change the request.
rt::Text PercentEncoded(const rt::Text& text);
// "http://" host "/ip2city.asp"; "" with no host set.
rt::Text OwnAddressPageUrl(Program& program);
// "http://" host "/ips.asp?ip=" the query, percent-encoded, "&action=2"; "" with no host set.
rt::Text LookupPageUrl(Program& program, const rt::Text& query);
// The page at the address as text (its bytes up to the first zero byte); "" when there is no
// reply or no address. Returns when the fetch has ended.
rt::Text FetchPageText(Program& program, const rt::Text& url);

// The external address on the own-address page: after every "您的IP地址是：[" is removed, the text
// that follows the first "><center>" up to the first "]" within 16 bytes. "" when either is
// missing.
rt::Text CutExternalIp(const rt::Text& page);
// Each result runs from 12 bytes after the first byte of its marker ("本站主数据", "参考数据一",
// "参考数据二") to 10 bytes before the next marker, the last one up to "</li></ul></td>". A result
// whose marker or end marker is missing is "".
LookupFields CutLookupFields(const rt::Text& page);

// ButtonClicked of 按钮1: looks up what 编辑框7 holds and shows the three results.
void LookupIpInfo(Program& program);

}  // namespace korvane
