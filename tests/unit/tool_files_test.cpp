// The icon-cache batch and the two registration files that ship beside the program, as they ship.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "test_support.h"

namespace {

using namespace testing_support;

std::string Shipped(const std::string& gbkName) {
  std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/shipped/" + Utf8(gbkName), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The lines of a GBK text with CR LF line ends; a bare CR or LF, or bytes that are not GBK, fail.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a bare CR at " << i;
      lines.push_back(text.substr(start, i - start));
      start = i + 2;
      ++i;
    } else if (text[i] == '\n') {
      ADD_FAILURE() << "a bare LF at " << i;
    }
  }
  EXPECT_EQ(start, text.size()) << "the last line has no CR LF";
  EXPECT_EQ(Utf8(text).find("\\x"), std::string::npos) << "not GBK";
  return lines;
}

// The keys a registration file names: "[key]" adds or opens one, "[-key]" deletes it with all
// below it.
void Keys(const std::vector<std::string>& lines, std::vector<std::string>& added,
          std::vector<std::string>& deleted) {
  for (const std::string& line : lines) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') continue;
    if (line[1] == '-') {
      deleted.push_back(line.substr(2, line.size() - 3));
    } else {
      added.push_back(line.substr(1, line.size() - 2));
    }
  }
}

TEST(ShippedToolFiles, TheRemovalFileDeletesExactlyWhatTheOwnershipFileAdds) {
  const auto add = CrLfLines(Shipped("添加管理员取得所有权.reg"));
  const auto remove = CrLfLines(Shipped("删除添加管理员取得所有权.reg"));
  ASSERT_FALSE(add.empty());
  ASSERT_FALSE(remove.empty());
  EXPECT_EQ(add[0], "REGEDIT4");
  EXPECT_EQ(remove[0], "REGEDIT4");

  std::vector<std::string> added, deletedByAdd, addedByRemove, deleted;
  Keys(add, added, deletedByAdd);
  Keys(remove, addedByRemove, deleted);
  EXPECT_TRUE(deletedByAdd.empty());
  EXPECT_TRUE(addedByRemove.empty());
  EXPECT_EQ(added.size(), 4u);
  EXPECT_EQ(deleted.size(), 2u);
  // Each deleted key is one the first file adds, and each added key lies in a deleted one.
  for (const auto& key : deleted) {
    EXPECT_NE(std::find(added.begin(), added.end(), key), added.end()) << key;
  }
  for (const auto& key : added) {
    bool removed = false;
    for (const auto& gone : deleted) removed |= key == gone || key.rfind(gone + "\\", 0) == 0;
    EXPECT_TRUE(removed) << key;
  }
  // The menu entry runs as administrator and gives ownership to the administrators' group.
  const std::string text = Shipped("添加管理员取得所有权.reg");
  for (const char* part : {"\\shell\\runas]", "takeown /f \\\"%1\\\" /a", "*S-1-5-32-544:F"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

TEST(ShippedToolFiles, TheIconCacheBatchRestartsTheShellAndDeletesOnlyTheIconCache) {
  const auto lines = CrLfLines(Shipped("重建图标缓存.bat"));
  int deletes = 0;
  bool ends = false, starts = false;
  for (const std::string& line : lines) {
    const std::string lower = Utf8(rt::FoldTextCase(line));
    if (lower.rfind("rem", 0) == 0) continue;
    ends |= lower.find("taskkill /f /im explorer.exe") != std::string::npos;
    starts |= lower.find("start \"\" explorer.exe") != std::string::npos;
    const std::size_t del = lower.find(" del ");
    if (del == std::string::npos) continue;
    ++deletes;
    const std::string target = lower.substr(del);
    EXPECT_TRUE(target.find("\\iconcache.db\"") != std::string::npos ||
                target.find("\\explorer\\iconcache_*.db\"") != std::string::npos)
        << line;
    EXPECT_EQ(target.find(" /s"), std::string::npos) << line;
  }
  EXPECT_EQ(deletes, 2);
  EXPECT_TRUE(ends);
  EXPECT_TRUE(starts);
}

}  // namespace
