/*
 * Runs the hardware queries against a simulated WMI and compares the reply text for each numbered
 * key. The fixture keeps an editable list of classes, starting as a complete computer; a test
 * changes a value, and Query hands the list to the backend and then asks the program. The cases
 * fix how values turn into text, how sizes are rounded, where blanks are cut, and when a reply is
 * empty. Edits stay in the list between calls, so a test that needs a clean computer must assign
 * FullComputer again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/text.h"
#include "runtime/wmi_value.h"
#include "runtime/runtime_error.h"
#include "sysinfo/hardware_query.h"
#include "sysinfo/hardware_traits.h"
#include "sysinfo/script_values.h"
#include "test_support.h"
#include "wmi_fixture.h"

namespace {

using rt::Text;
using rt::WmiValue;
using testing_support::FixtureClass;
using testing_support::Utf8;

// The program on the headless backend, its WMI serving `classes` (a computer whose classes answer
// every line, until a test changes them).
class HardwareQueryTest : public testing_support::ProgramTest {
 protected:
  HardwareQueryTest() : classes(testing_support::FullComputer()) {}

  // The reply to key `number` from the classes as they stand.
  Text Query(int number) {
    // The whole list is handed over at each call, so an edit made after an earlier query still
    // takes effect in the next one.
    for (const FixtureClass& c : classes) backend.wmi.SetClass(c.className, c.instances);
    return korvane::QueryHardwareTrait(program, number);
  }

  // Finds the class by its WMI name, or appends one without instances. The result refers into the
  // vector, so a later call that appends a class can leave an earlier reference dangling.
  FixtureClass& Class(const Text& name) {
    for (FixtureClass& c : classes) {
      if (rt::SameWmiName(c.className, name)) return c;
    }
    return classes.emplace_back(FixtureClass{name, {}});
  }
  // Sets a property of the first instance of the class.
  void Set(const Text& className, const Text& property, WmiValue value) {
    // The class needs at least one instance: at(0) throws for a class that is empty or was just
    // appended.
    for (rt::WmiProperty& p : Class(className).instances.at(0)) {
      if (rt::SameWmiName(p.first, property)) {
        p.second = std::move(value);
        return;
      }
    }
    // A property the instance lacks is added at the end, which leaves the positions of the
    // existing ones unchanged.
    Class(className).instances.at(0).emplace_back(property, std::move(value));
  }

  std::vector<FixtureClass> classes;
};

// Joins with CR LF between lines and none after the last, matching the form of a reply. An empty
// list gives the empty text.
Text Lines(const std::vector<Text>& lines) {
  Text joined;
  for (std::size_t i = 0; i < lines.size(); ++i) joined += (i > 0 ? "\r\n" : "") + lines[i];
  return joined;
}

TEST(HardwareTraitKeys, NumberTheFourteenKeysFromOne) {
  const std::vector<Text> keys = {"计算机名", "主板", "CPUID", "硬盘", "硬盘序列号", "声卡", "显卡",
                                  "BIOS", "内存", "MAC", "光驱", "操作系统", "高速缓存", "系统插槽"};
  ASSERT_EQ(korvane::TraitKeys().size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_TEXT_EQ(korvane::TraitKeys()[i].key, keys[i]);
    // Addresses are compared, not texts, so the lookup has to return the table's own entry. A
    // duplicate key earlier in the table would also show up here.
    EXPECT_EQ(korvane::FindTraitKey(keys[i]), &korvane::TraitKeys()[i]);
  }
  // The match is exact: lower case, a trailing blank and a mere beginning of a key all find
  // nothing.
  for (const char* other : {"", "mac", "计算机名 ", "CPU"})
    EXPECT_EQ(korvane::FindTraitKey(other), nullptr) << Utf8(other);
}

TEST_F(HardwareQueryTest, EveryKeyRepliesWithItsLabelledLinesInOrder) {
  const auto expected = testing_support::FullComputerReplies();
  for (int number = 1; number <= 14; ++number) {
    const Text reply = Query(number);
    // Key numbers start at 1 and the expected replies at 0, hence the subtraction.
    EXPECT_TEXT_EQ(reply, Lines(expected[static_cast<std::size_t>(number - 1)])) << "key " << number;
  }
  // One-line keys carry no line end; the bare keys no label.
  EXPECT_EQ(Query(1).find('\n'), Text::npos);
  // The first colon at position 2 belongs to the MAC address itself, after its first two digits. A
  // label in front would move it further right.
  EXPECT_EQ(Query(10).find(':'), 2u);
}

// Halves go to the even neighbour: 2684354560 bytes are exactly 2.5 GB and give 2, one byte more
// gives 3, and 3.5 gives 4. The memory sizes of keys 9 and 12 are in kilobytes and are divided
// once by 1024, so 4608 is 4.5 and gives 4. From 1E+15 on, the number is written with an exponent.
// A null size leaves the unit without a number.
TEST_F(HardwareQueryTest, SizeLinesDivideInFloatingPointAndRoundHalvesToEven) {
  struct Case {
    int key;
    Text className, property;
    WmiValue value;
    Text lastLine;
  } cases[] = {
      {4, "Win32_DiskDrive", "Size", WmiValue::Uint64(500107862016), "硬盘.大小:466GB"},
      {4, "Win32_DiskDrive", "Size", WmiValue::Uint64(2684354560), "硬盘.大小:2GB"},      // 2.5
      {4, "Win32_DiskDrive", "Size", WmiValue::Uint64(2684354561), "硬盘.大小:3GB"},      // 2.5 and a byte
      {4, "Win32_DiskDrive", "Size", WmiValue::Uint64(3758096384), "硬盘.大小:4GB"},      // 3.5
      {4, "Win32_DiskDrive", "Size", WmiValue::Uint64(536870912), "硬盘.大小:0GB"},       // 0.5
      {4, "Win32_DiskDrive", "Size", WmiValue::OfText(" 1610612736 "), "硬盘.大小:2GB"},  // 1.5
      {4, "Win32_DiskDrive", "Size", WmiValue::Null(), "硬盘.大小:GB"},
      {9, "Win32_LogicalMemoryConfiguration", "TotalPhysicalMemory", WmiValue::Uint32(2560), "内存.大小:2MB"},
      {9, "Win32_LogicalMemoryConfiguration", "TotalPhysicalMemory", WmiValue::Uint32(3584), "内存.大小:4MB"},
      {9, "Win32_LogicalMemoryConfiguration", "TotalPhysicalMemory", WmiValue::Uint32(1535), "内存.大小:1MB"},
      {9, "Win32_LogicalMemoryConfiguration", "TotalPhysicalMemory", WmiValue::Uint32(0), "内存.大小:0MB"},
      {7, "Win32_VideoController", "AdapterRAM", WmiValue::Uint32(2621440), "显卡.显存:2MB"},  // 2.5
      {7, "Win32_VideoController", "AdapterRAM", WmiValue::Uint32(3670016), "显卡.显存:4MB"},  // 3.5
      // A 32-bit count keeps its unsigned value.
      {7, "Win32_VideoController", "AdapterRAM", WmiValue::Uint32(4294967295u), "显卡.显存:4096MB"},
      {12, "Win32_OperatingSystem", "TotalVisibleMemorySize", WmiValue::Uint64(5632), "操作系统.内存大小:6MB"},
      {12, "Win32_OperatingSystem", "TotalVisibleMemorySize", WmiValue::Uint64(4608), "操作系统.内存大小:4MB"},
      {12, "Win32_OperatingSystem", "TotalVisibleMemorySize",
       WmiValue::Uint64(1024ull * 999999999999999ull), "操作系统.内存大小:999999999999999MB"},
      {12, "Win32_OperatingSystem", "TotalVisibleMemorySize",
       WmiValue::Uint64(1024ull * 1000000000000000ull), "操作系统.内存大小:1E+15MB"},
  };
  for (Case& c : cases) {
    // The classes are not reset between cases; each case overwrites the property it reads, so
    // earlier values do not matter.
    Set(c.className, c.property, c.value);
    // The size lines are not the last of key 7; find the line with the label.
    const Text reply = Query(c.key);
    // The label runs up to and including the colon, so the search finds the line whatever value it
    // carries.
    const Text label = c.lastLine.substr(0, c.lastLine.find(':') + 1);
    const std::size_t at = reply.find(label);
    ASSERT_NE(at, Text::npos) << Utf8(reply);
    // When the line is the last one, the inner find gives npos; the length is then larger than
    // what remains, and substr stops at the end of the reply.
    EXPECT_TEXT_EQ(reply.substr(at, reply.find("\r\n", at) - at), c.lastLine);
  }
}

// Integers keep their full range and sign, so an unsigned 32-bit maximum is 4294967295 and not -1.
// Reals show up to 15 digits before the exponent form begins, negative zero loses its sign, and
// the single-precision 0.1 stays "0.1" without the digits that widening would add.
TEST_F(HardwareQueryTest, ValuesBecomeTextAsTheScriptsConcatenationMakesThem) {
  struct Case {
    WmiValue value;
    Text text;
  } cases[] = {
      {WmiValue::Uint8(255), "255"},
      {WmiValue::Sint8(-128), "-128"},
      {WmiValue::Uint16(65535), "65535"},
      {WmiValue::Sint16(-32768), "-32768"},
      {WmiValue::Uint32(4294967295u), "4294967295"},
      {WmiValue::Sint32(-2147483647 - 1), "-2147483648"},
      {WmiValue::Uint64(18446744073709551615ull), "18446744073709551615"},
      {WmiValue::Sint64(-9223372036854775807ll - 1), "-9223372036854775808"},
      {WmiValue::Boolean(true), "True"},
      {WmiValue::Boolean(false), "False"},
      {WmiValue::Real64(1.5), "1.5"},
      {WmiValue::Real64(1e15), "1E+15"},
      {WmiValue::Real64(0.00001), "1E-05"},
      {WmiValue::Real64(123456789012345.0), "123456789012345"},
      {WmiValue::Real32(0.1f), "0.1"},
      {WmiValue::Real64(-0.0), "0"},
      {WmiValue::OfText("PCI 插槽"), "PCI 插槽"},
      {WmiValue::Null(), ""},
  };
  for (Case& c : cases) {
    // This property is the last thing in the reply to key 14 and goes in without arithmetic, so
    // whatever follows the label is the converted value alone.
    Set("Win32_SystemSlot", "MaxDataWidth", c.value);
    EXPECT_TEXT_EQ(Query(14), "系统插槽.名称:PCIEX16_1\r\n系统插槽.最大数据宽度:" + c.text);
  }
}

// A single unusable value empties the whole reply, including lines already built from good
// properties. This differs from a null, which only leaves its own label bare. Text used as a size
// must be a complete number: "12 GB" and "1e" both fail.
TEST_F(HardwareQueryTest, ValuesTheScriptCannotUseGiveTheEmptyReply) {
  struct Case {
    int key;
    Text className, property;
    WmiValue value;
  } cases[] = {
      {14, "Win32_SystemSlot", "MaxDataWidth", WmiValue::Other()},  // an array
      {4, "Win32_DiskDrive", "Size", WmiValue::OfText("")},
      {4, "Win32_DiskDrive", "Size", WmiValue::OfText("12 GB")},
      {4, "Win32_DiskDrive", "Size", WmiValue::OfText("-")},
      {4, "Win32_DiskDrive", "Size", WmiValue::OfText("1e")},
      {4, "Win32_DiskDrive", "Size", WmiValue::Other()},
      {7, "Win32_VideoController", "CurrentVerticalResolution", WmiValue::Other()},
      {10, "Win32_NetworkAdapterConfiguration", "IPEnabled", WmiValue::OfText("yes")},
  };
  for (Case& c : cases) {
    // A fresh computer for each case is essential: a bad value left from the previous one could
    // empty this reply too and hide a failure.
    classes = testing_support::FullComputer();
    Set(c.className, c.property, c.value);
    EXPECT_TEXT_EQ(Query(c.key), "") << "key " << c.key << " " << c.property;
  }
}

TEST_F(HardwareQueryTest, APropertyWithoutValueLeavesItsLabelAlone) {
  Set("Win32_BIOS", "InstallDate", WmiValue::Null());
  Set("Win32_BIOS", "PrimaryBIOS", WmiValue::Null());
  Set("Win32_VideoController", "CurrentHorizontalResolution", WmiValue::Null());
  Set("Win32_VideoController", "CurrentVerticalResolution", WmiValue::Null());
  // Index 7 holds the reply to key 8. Only the two lines whose properties were nulled are changed,
  // so the rest must still match in full.
  auto bios = testing_support::FullComputerReplies()[7];
  bios[2] = "BIOS.安装日期:";
  bios[6] = "BIOS.基本的BIOS:";
  EXPECT_TEXT_EQ(Query(8), Lines(bios));
  // Both numbers are missing, yet the multiplication sign between them stays, because it is fixed
  // text.
  EXPECT_EQ(rt::SplitText(Query(7), "\r\n")[1], rt::Text("显卡.当前屏幕分辨率:×"));

  // A property the class does not have reads the same way.
  for (auto& instance : Class("Win32_OperatingSystem").instances) instance.erase(instance.begin() + 4);
  // The property erased above stood at index 4 of each instance and feeds the line at index 4 of
  // the reply, so only that line loses its value.
  auto os = testing_support::FullComputerReplies()[11];
  os[4] = "操作系统.分页文件大小:";
  EXPECT_TEXT_EQ(Query(12), Lines(os));

  // A bare key without value gives the empty text.
  Set("Win32_ComputerSystem", "Name", WmiValue::Null());
  // With no label to remain, a null value leaves nothing at all.
  EXPECT_TEXT_EQ(Query(1), "");
}

TEST_F(HardwareQueryTest, AValueHoldingLineEndsAddsLinesAndBlanksGoOnlyAtBothEnds) {
  Set("Win32_SoundDevice", "Description", WmiValue::OfText("第一行\r\n第二行"));
  std::vector<Text> lines = rt::SplitText(Query(6), "\r\n");
  ASSERT_EQ(lines.size(), 5u);
  // The value's own line break splits it in two: the label stands before the first part only, and
  // the second part becomes a line without a label.
  EXPECT_TEXT_EQ(lines[1], "声卡.描述:第一行");
  EXPECT_TEXT_EQ(lines[2], "第二行");

  // Blanks are cut from the finished reply, not from each value. The serial number keeps its
  // leading blanks because the label precedes them, but loses those at the end. The slot name
  // keeps both, having a label before it and another line after it. Tabs, line ends and full-width
  // blanks count as blanks too.
  struct Case {
    int key;
    Text className, property, value, reply;
  } cases[] = {
      {1, "Win32_ComputerSystem", "Name", "  KV-PC \t", "KV-PC"},
      {1, "Win32_ComputerSystem", "Name", "　KV PC　", "KV PC"},  // full-width blanks
      {10, "Win32_NetworkAdapterConfiguration", "MACAddress", " 00:1E:4F:12:34:56\r\n", "00:1E:4F:12:34:56"},
      {5, "Win32_PhysicalMedia", "SerialNumber", "    Z3T8 ABCD  ", "硬盘.序列号:    Z3T8 ABCD"},
      {14, "Win32_SystemSlot", "SlotDesignation", "  PCI 1  ", "系统插槽.名称:  PCI 1  \r\n系统插槽.最大数据宽度:8"},
      {3, "Win32_Processor", "ProcessorId", "   ", "CPU.序列号:"},
  };
  for (Case& c : cases) {
    classes = testing_support::FullComputer();
    // Key 10 reads the first adapter with IP enabled, which in the full computer is the third
    // instance, with the address as its first property. Set would change the first instance, which
    // that key skips.
    if (c.key == 10) {
      Class(c.className).instances.at(2).at(0).second = WmiValue::OfText(c.value);
    } else {
      Set(c.className, c.property, WmiValue::OfText(c.value));
    }
    EXPECT_TEXT_EQ(Query(c.key), c.reply) << "key " << c.key;
  }
}

TEST_F(HardwareQueryTest, MacIsTheFirstIpEnabledAdapterAndNothingWithoutOne) {
  using V = WmiValue;
  // A null flag counts as not enabled, and the number 1 counts as enabled. The first enabled
  // adapter decides even if it has no address: the reply is then empty, and the next adapter is
  // not tried.
  struct Case {
    std::vector<std::pair<V, V>> adapters;  // MACAddress, IPEnabled
    Text reply;
  } cases[] = {
      {{{V::OfText("A"), V::Boolean(false)}, {V::OfText("B"), V::Boolean(true)}, {V::OfText("C"), V::Boolean(true)}}, "B"},
      {{{V::OfText("A"), V::Boolean(true)}, {V::OfText("B"), V::Boolean(true)}}, "A"},
      {{{V::OfText("A"), V::Null()}, {V::OfText("B"), V::Uint32(1)}}, "B"},
      {{{V::OfText("A"), V::Boolean(false)}, {V::OfText("B"), V::Null()}}, ""},
      {{{V::Null(), V::Boolean(true)}, {V::OfText("B"), V::Boolean(true)}}, ""},
      {{}, ""},
  };
  for (Case& c : cases) {
    FixtureClass& adapters = Class("Win32_NetworkAdapterConfiguration");
    // Only the instances are cleared; the class itself remains, so the case without adapters asks
    // a class that exists but is empty.
    adapters.instances.clear();
    for (auto& [mac, enabled] : c.adapters)
      adapters.instances.push_back({{"MACAddress", mac}, {"IPEnabled", enabled}});
    EXPECT_TEXT_EQ(Query(10), c.reply);
  }
}

TEST_F(HardwareQueryTest, AClassWithoutInstancesGivesTheEmptyText) {
  for (int number = 1; number <= 14; ++number) {
    classes = testing_support::FullComputer();
    Class(korvane::TraitKeys()[static_cast<std::size_t>(number - 1)].className).instances.clear();
    EXPECT_TEXT_EQ(Query(number), "") << "key " << number;
    if (number > 1) {
      // The key before it must still reply, which shows that only the emptied class is affected
      // and that the blank reply is not a general failure.
      EXPECT_NE(Query(number - 1), "") << "key " << number - 1;
    }
  }
}

TEST_F(HardwareQueryTest, AFailedConnectionGivesTheEmptyTextForEveryKey) {
  backend.wmi.SetConnectionFails(true);
  for (int number = 1; number <= 14; ++number) EXPECT_TEXT_EQ(Query(number), "") << "key " << number;
  backend.wmi.SetConnectionFails(false);
  // The same backend answers again once the failure is lifted, so a failed connection leaves
  // nothing behind that blocks later calls.
  EXPECT_TEXT_EQ(Query(1), "KV-PC");
}

TEST_F(HardwareQueryTest, EachCallLetsWaitingEventsThroughOnceThenConnectsAfresh) {
  std::vector<int> pendingRunsAtQuery;
  // The hook notes how often events had been let through at the moment of each query. The values
  // 1, 2, 3 show that this happens before the query, and once per call.
  backend.wmi.SetOnQuery([&](const Text&) { pendingRunsAtQuery.push_back(ui.PendingEventRuns()); });
  EXPECT_TEXT_EQ(Query(12), Lines(testing_support::FullComputerReplies()[11]));
  EXPECT_TEXT_EQ(Query(12), Lines(testing_support::FullComputerReplies()[11]));
  // This call bypasses the fixture's Query, and so relies on the classes that the two calls above
  // already handed to the backend.
  EXPECT_TEXT_EQ(korvane::QueryHardwareTrait(program), "KV-PC");  // the number left out is 1
  EXPECT_EQ(ui.PendingEventRuns(), 3);
  EXPECT_EQ(pendingRunsAtQuery, (std::vector<int>{1, 2, 3}));
  // The operating system class appears twice, so the second call asked again instead of reusing
  // the first answer.
  EXPECT_EQ(backend.wmi.Queries(),
            (std::vector<Text>{"Win32_OperatingSystem", "Win32_OperatingSystem", "Win32_ComputerSystem"}));
}

TEST_F(HardwareQueryTest, ANumberOutsideTheKeyTableIsARuntimeError) {
  struct Case {
    // The table has fourteen keys, so 15 is the first number above it, while 0 and -1 fall below
    // one.
    int number, code;
  } cases[] = {{0, rt::kErrorIndexBelowOne}, {-1, rt::kErrorIndexBelowOne}, {15, rt::kErrorIndexAboveCount}};
  for (const Case& c : cases) {
    try {
      Query(c.number);
      ADD_FAILURE() << "no run-time error for " << c.number;
    } catch (const rt::RuntimeError& error) {
      EXPECT_EQ(error.code, c.code) << c.number;
    }
  }
  // The number is checked before WMI is reached, so the failed calls leave no query behind.
  EXPECT_TRUE(backend.wmi.Queries().empty());
}

}  // namespace
