// The IP box's address: how a text written to the real box becomes its four fields.
#include "runtime/ip_address.h"
#include "test_support.h"

namespace {

TEST(IpBoxAddress, ATextBecomesTheFourFieldsOrAnEmptyBox) {
  struct Case {
    rt::Text written, shown;
  } cases[] = {
      {"192.168.1.10", "192.168.1.10"},
      {"0.0.0.0", "0.0.0.0"},
      {"255.255.255.255", "255.255.255.255"},
      {"010.001.000.009", "10.1.0.9"},  // leading zeros go
      {"256.1.1.1", ""},
      {"1.1.1", ""},
      {"1.1.1.1.1", ""},
      {"1..1.1", ""},
      {".1.1.1", ""},
      {"1.1.1.", ""},
      {"1.1.1.1 ", ""},
      {"1.1.1.1234", ""},
      {"8.8.8.8,8.8.4.4", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_TEXT_EQ(rt::IpBoxText(c.written), c.shown) << c.written;
}

}  // namespace
