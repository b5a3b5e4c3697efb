#include "runtime/ip_address.h"

namespace rt {

std::optional<IpFields> ParseIpAddress(const Text& text) {
  IpFields fields{};
  std::size_t field = 0;
  int digits = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (++digits > 3) return std::nullopt;
      fields[field] = fields[field] * 10 + (c - '0');
      if (fields[field] > 255) return std::nullopt;
    } else if (c == '.' && digits > 0 && field < 3) {
      ++field;
      digits = 0;
    } else {
      return std::nullopt;
    }
  }
  if (field != 3 || digits == 0) return std::nullopt;
  return fields;
}

Text FormatIpAddress(const IpFields& fields) {
  return ToText(fields[0]) + "." + ToText(fields[1]) + "." + ToText(fields[2]) + "." +
         ToText(fields[3]);
}

Text IpBoxText(const Text& written) {
  const std::optional<IpFields> fields = ParseIpAddress(written);
  return fields ? FormatIpAddress(*fields) : Text();
}

}  // namespace rt
