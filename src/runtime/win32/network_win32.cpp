#include "runtime/win32/network_win32.h"

// IP Helper's declarations need the socket ones first.
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/win32/gbk.h"

namespace rt::win32 {
namespace {

constexpr int kAttempts = 3;  // the list can grow between asking its size and reading it

// Upper-case hexadecimal pairs joined by "-", as ipconfig shows a physical address.
Text FormatPhysicalAddress(const BYTE* bytes, UINT length) {
  static const char kDigits[] = "0123456789ABCDEF";
  Text text;
  for (UINT i = 0; i < length; ++i) {
    if (i > 0) text += '-';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

// A fixed-size field of IP Helper, up to its first zero byte.
template <std::size_t N>
Text FieldText(const char (&field)[N]) {
  std::size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  return Text(field, length);
}

// Each adapter's description by its name (the GUID text), from GetAdaptersAddresses, whose texts
// are UTF-16 (those of GetAdaptersInfo are in the system's ANSI code page).
std::map<Text, Text> AdapterDescriptions() {
  std::map<Text, Text> descriptions;
  constexpr ULONG kFlags = GAA_FLAG_SKIP_UNICAST | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST |
                           GAA_FLAG_SKIP_DNS_SERVER;
  ULONG size = 16 * 1024;
  std::vector<std::uint64_t> buffer;
  ULONG status = ERROR_BUFFER_OVERFLOW;
  for (int attempt = 0; attempt < kAttempts && status == ERROR_BUFFER_OVERFLOW; ++attempt) {
    buffer.assign(size / sizeof(std::uint64_t) + 1, 0);
    status = GetAdaptersAddresses(AF_UNSPEC, kFlags, nullptr,
                                  reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  }
  if (status != ERROR_SUCCESS) return descriptions;
  for (auto* a = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data()); a != nullptr; a = a->Next) {
    if (a->AdapterName != nullptr && a->Description != nullptr) {
      descriptions[Text(a->AdapterName)] = ToGbk(std::wstring(a->Description));
    }
  }
  return descriptions;
}

}  // namespace

Array<AdapterInfo> Win32Network::ListNetworkAdapters() {
  Array<AdapterInfo> adapters;
  ULONG size = sizeof(IP_ADAPTER_INFO);
  std::vector<std::uint64_t> buffer;  // 8-byte aligned, as the records need
  DWORD status = ERROR_BUFFER_OVERFLOW;
  for (int attempt = 0; attempt < kAttempts && status == ERROR_BUFFER_OVERFLOW; ++attempt) {
    buffer.assign(size / sizeof(std::uint64_t) + 1, 0);
    status = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
  }
  if (status != ERROR_SUCCESS) return adapters;  // ERROR_NO_DATA: no adapter
  const std::map<Text, Text> descriptions = AdapterDescriptions();
  for (auto* a = reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data()); a != nullptr; a = a->Next) {
    AdapterInfo info;
    const auto description = descriptions.find(FieldText(a->AdapterName));
    if (description != descriptions.end()) info.name = description->second;
    info.number = static_cast<int>(a->Index);
    info.physicalAddress = FormatPhysicalAddress(a->Address, a->AddressLength < MAX_ADAPTER_ADDRESS_LENGTH
                                                                 ? a->AddressLength
                                                                 : MAX_ADAPTER_ADDRESS_LENGTH);
    info.ipAddress = FieldText(a->IpAddressList.IpAddress.String);
    info.subnetMask = FieldText(a->IpAddressList.IpMask.String);
    info.defaultGateway = FieldText(a->GatewayList.IpAddress.String);
    info.extra1 = FieldText(a->AdapterName);
    adapters.Append(std::move(info));
  }
  return adapters;
}

Text Win32Network::LocalHostName() {
  wchar_t name[256] = {};
  DWORD length = sizeof name / sizeof name[0];
  if (!GetComputerNameExW(ComputerNameDnsHostname, name, &length)) return {};
  return ToGbk(name, static_cast<int>(length));
}

}  // namespace rt::win32
