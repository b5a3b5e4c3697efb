// The registry operations the start-up list and the lock rely on, on the in-memory registry:
// deleting and writing values by path and by key and name apart, and enumerating a key's values
// with Windows's protocol.
#include <algorithm>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using namespace testing_support;

constexpr int kCu = rt::kCurrentUser;
const std::string kKey = "Software\\Korvane\\Run";

// SetUp seeds the values, the tests act through program.registry, and Has looks in the in-memory
// registry directly, so a check does not lean on the call being tested.
class RegistryValues : public ProgramTest {
 protected:
  // The order matters: enumeration sees "plain" at index 0, the unnamed value at 1 and "Tools\App"
  // at 2. The last value lies in a subkey, yet joining key and name gives the same path as the one
  // before it, so the two show which reading a call took.
  void SetUp() override {
    registry.SetString(kCu, kKey, "plain", "1");
    registry.SetString(kCu, kKey, "", "unnamed");
    registry.SetString(kCu, kKey, "Tools\\App", "value with a backslash");
    registry.SetString(kCu, kKey + "\\Tools", "App", "value of the subkey");
  }
  bool Has(const std::string& key, const std::string& name) {
    return registry.Value(kCu, key, name).has_value();
  }
};

TEST_F(RegistryValues, DeleteByPathOrByKeyAndNameRemovesExactlyThatValue) {
  struct Case {
    std::string what;
    bool byPath;
    std::string key, name;      // byPath: key + "\\" + name is the path
    bool result;
    std::string goneKey, goneName;  // the value that must be gone ("" key: none)
  } cases[] = {
      {"a path names the value after its last backslash", true, kKey, "plain", true, kKey, "plain"},
      {"a path ending in a backslash names the unnamed value", true, kKey, "", true, kKey, ""},
      {"by path, a backslash in the name reaches the subkey", true, kKey + "\\Tools", "App", true,
       kKey + "\\Tools", "App"},
      {"apart, the name keeps its backslash", false, kKey, "Tools\\App", true, kKey, "Tools\\App"},
      {"a value that is not there", false, kKey, "missing", false, "", ""},
      {"a key that is not there", false, kKey + "\\Nope", "plain", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Seeds again because an earlier case may have deleted a value; every case starts with all
    // four present.
    SetUp();
    // Only the joined form has to be split. For the third case it is given "...\Run\Tools\App" and
    // must remove "App" from the subkey, leaving "Tools\App" in the key itself.
    const bool result = c.byPath ? program.registry.DeleteRegistryValue(kCu, c.key + "\\" + c.name)
                                 : program.registry.DeleteRegistryValue(kCu, c.key, c.name);
    EXPECT_EQ(result, c.result);
    // Checks the neighbours too: exactly the expected value is gone. In the failing cases goneKey
    // is "", which matches no row, so all four must remain.
    for (const auto& [key, name] : std::vector<std::pair<std::string, std::string>>{
             {kKey, "plain"}, {kKey, ""}, {kKey, "Tools\\App"}, {kKey + "\\Tools", "App"}}) {
      EXPECT_EQ(Has(key, name), !(key == c.goneKey && name == c.goneName)) << key << " / " << name;
    }
  }
}

TEST_F(RegistryValues, DeleteIsRefusedWhereWritesAre) {
  registry.DenyWrites(kCu, kKey);
  EXPECT_FALSE(program.registry.DeleteRegistryValue(kCu, kKey, "plain"));
  EXPECT_FALSE(program.registry.DeleteRegistryValue(kCu, kKey + "\\plain"));
  EXPECT_TRUE(Has(kKey, "plain"));
}

TEST_F(RegistryValues, WriteWithKeyAndNameApartMakesAStringValueOfThatKey) {
  struct Case {
    std::string name, text;
  } cases[] = {{"Tools\\App", "C:\\new.exe /x"}, {"", "C:\\unnamed.exe"}, {"新项", ""}};
  for (const Case& c : cases) {
    // Writes under the local machine root, where SetUp puts nothing, so a value found there comes
    // from this call. The last case shows that empty text still makes a value.
    EXPECT_TRUE(program.registry.WriteRegistryValue(rt::kLocalMachine, kKey, c.name, c.text));
    auto value = registry.Value(rt::kLocalMachine, kKey, c.name);
    ASSERT_TRUE(value.has_value()) << Utf8(c.name);
    EXPECT_EQ(value->type, rt::kRegSz);
    EXPECT_TEXT_EQ(rt::ToText(value->data), c.text);
  }
  // Had the first name been read as a path, its text would have landed in "App" of the subkey.
  EXPECT_FALSE(registry.Value(rt::kLocalMachine, kKey + "\\Tools", "App").has_value());
  registry.DenyWrites(rt::kLocalMachine, kKey);
  EXPECT_FALSE(program.registry.WriteRegistryValue(rt::kLocalMachine, kKey, "x", "y"));
}

TEST_F(RegistryValues, EnumerationFollowsWindowssProtocol) {
  rt::Registry& r = program.registry;
  rt::RegKey key = 0;
  ASSERT_EQ(r.RegOpenKeyA(rt::kHkeyCurrentUser, kKey.c_str(), &key), rt::kErrorSuccess);
  // These buffers are as large as the biggest sizes in the steps, 16 and 8; a step that claims
  // more room needs larger arrays.
  char name[16];
  std::uint8_t data[8];
  std::uint32_t type = 0;
  // The name size passed in counts the closing zero, the one handed back does not: "plain" needs 6
  // and reports 5. Data sizes count it both ways: "1" gives 2, "unnamed" just fits in 8, and the
  // 22 characters at index 2 need 23.
  struct Step {
    std::uint32_t index, nameSize, dataSize;
    long status;
    std::string name;             // on success
    std::uint32_t nameOut, dataOut;
  } steps[] = {
      {0, 16, 8, rt::kErrorSuccess, "plain", 5, 2},
      {0, 5, 8, rt::kErrorMoreData, "", 5, 8},     // no room for the name's zero: size unchanged
      {0, 6, 8, rt::kErrorSuccess, "plain", 5, 2},
      {1, 16, 8, rt::kErrorSuccess, "", 0, 8},     // the values in the order they were made
      {2, 16, 8, rt::kErrorMoreData, "", 16, 23},  // the data's size is given
      {2, 16, 0, rt::kErrorMoreData, "", 16, 23},
      {4, 16, 8, rt::kErrorNoMoreItems, "", 16, 8},
  };
  for (const Step& s : steps) {
    std::uint32_t nameSize = s.nameSize, dataSize = s.dataSize;
    // Wipes the last name, so a step that writes nothing cannot pass on what an earlier step left.
    std::fill(std::begin(name), std::end(name), 'x');
    EXPECT_EQ(r.RegEnumValueA(key, s.index, name, &nameSize, nullptr, &type, data, &dataSize), s.status)
        << "index " << s.index << ", name size " << s.nameSize;
    EXPECT_EQ(nameSize, s.nameOut) << "index " << s.index;
    EXPECT_EQ(dataSize, s.dataOut) << "index " << s.index;
    if (s.status == rt::kErrorSuccess) {
      EXPECT_EQ(std::string(name), s.name);
    }
  }
  EXPECT_EQ(r.RegCloseKey(key), rt::kErrorSuccess);
  // The sizes are ample again, leaving the closed handle as the reason for the error.
  std::uint32_t nameSize = 16, dataSize = 8;
  EXPECT_EQ(r.RegEnumValueA(key, 0, name, &nameSize, nullptr, nullptr, data, &dataSize),
            rt::kErrorInvalidHandle);
  EXPECT_EQ(r.RegOpenKeyA(rt::kHkeyCurrentUser, "Software\\Missing", &key), rt::kErrorFileNotFound);
  // The opened key was closed above, and the failed open must not count as an open key.
  EXPECT_EQ(registry.OpenKeyCount(), 0);
}

}  // namespace
