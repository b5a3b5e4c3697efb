#include "optimize/startup_items.h"

#include <algorithm>
#include <cstdint>

#include "runtime/runtime_error.h"
#include "ui/main_window.h"

namespace korvane {
namespace {

using ui::main::超级列表框1;

// The buffers every value is first read with, as the declared function counts them.
constexpr std::uint32_t kFirstBufferSize = 255;
// The longest value name Windows allows is 16,383 characters; in GBK a character takes up to two
// bytes. With its terminating zero.
constexpr std::uint32_t kLongestValueName = 16383 * 2 + 1;
// A value that still does not fit after this many reads keeps changing under us: it is passed over.
constexpr int kReadAttempts = 8;

rt::RegKey PredefinedKey(int root) {
  switch (root) {
    case rt::kClassesRoot: return rt::kHkeyClassesRoot;
    case rt::kCurrentConfig: return rt::kHkeyCurrentConfig;
    case rt::kCurrentUser: return rt::kHkeyCurrentUser;
    case rt::kLocalMachine: return rt::kHkeyLocalMachine;
    case rt::kUsers: return rt::kHkeyUsers;
    default: rt::RaiseRuntimeError(rt::kErrorChoiceOutsideCases);
  }
}

// Closes the key when the enumeration ends, however it ends.
class OpenedKey {
 public:
  OpenedKey(rt::Registry& registry, rt::RegKey key) : registry_(registry), key_(key) {}
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;
  ~OpenedKey() { registry_.RegCloseKey(key_); }
  rt::RegKey Get() const { return key_; }

 private:
  rt::Registry& registry_;
  rt::RegKey key_;
};

// The first `size` bytes, up to the first zero byte among them.
Text TextUpToZero(const char* bytes, std::size_t size) {
  return Text(bytes, std::find(bytes, bytes + size, '\0'));
}

enum class ValueRead { Listed, PassedOver, End };

// Reads value `index` into `items`, growing the buffers until the value fits.
ValueRead ReadValue(rt::Registry& registry, rt::RegKey key, std::uint32_t index,
                    std::vector<char>& name, std::vector<char>& data, Array<StartupItem>& items) {
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    auto nameSize = static_cast<std::uint32_t>(name.size() - 1);
    auto dataSize = static_cast<std::uint32_t>(data.size());
    const long status =
        registry.RegEnumValueA(key, index, name.data(), &nameSize, nullptr, nullptr,
                               reinterpret_cast<std::uint8_t*>(data.data()), &dataSize);
    if (status == rt::kErrorSuccess) {
      items.Append({TextUpToZero(name.data(), std::min<std::size_t>(nameSize, name.size())),
                    TextUpToZero(data.data(), std::min<std::size_t>(dataSize, data.size()))});
      return ValueRead::Listed;
    }
    if (status != rt::kErrorMoreData) return ValueRead::End;
    // The data size reported is what the data needs; a name that does not fit is not reported,
    // so the name buffer grows to the longest name there can be.
    if (dataSize > data.size()) {
      data.resize(dataSize);
    } else if (name.size() - 1 < kLongestValueName) {
      name.resize(kLongestValueName + 1);
    } else {
      data.resize(data.size() * 2);
    }
  }
  return ValueRead::PassedOver;
}

}  // namespace

int EnumerateRegistryValues(Program& p, int root, const Text& keyPath, Array<StartupItem>& items) {
  items.Release();
  const rt::RegKey predefined = PredefinedKey(root);
  rt::RegKey opened = 0;
  if (p.registry.RegOpenKeyA(predefined, keyPath.c_str(), &opened) != rt::kErrorSuccess) return 0;
  const OpenedKey key(p.registry, opened);
  // One zero after the name buffer, whatever the function leaves in it.
  std::vector<char> name(kFirstBufferSize + 1, '\0');
  std::vector<char> data(kFirstBufferSize, '\0');
  for (std::uint32_t index = 0;; ++index) {
    if (ReadValue(p.registry, key.Get(), index, name, data, items) == ValueRead::End) break;
  }
  return items.Count();
}

void FillStartupItemList(Program& p) {
  p.listView.ListViewClear(超级列表框1);
  for (const StartupItem& item : p.globals.startupItems) {
    const int index = p.listView.ListViewInsertItem(超级列表框1, item.name);
    p.listView.ListViewSetCellText(超级列表框1, index, 1, item.path);
  }
}

void RefreshStartupItems(Program& p) {
  Globals& g = p.globals;
  EnumerateRegistryValues(p, rt::kLocalMachine, kLocalMachineRunKey, g.startupItems);
  Array<StartupItem> localMachineItems = g.startupItems;
  EnumerateRegistryValues(p, rt::kCurrentUser, kCurrentUserRunKey, g.startupItems);
  for (const StartupItem& item : localMachineItems) g.startupItems.Append(item);
  FillStartupItemList(p);
}

void OnStartupItemSelected(Program& p) {
  const int index = p.listView.ListViewSelectedIndex(超级列表框1);
  if (index == -1) return;
  Globals& g = p.globals;
  const StartupItem& selected = g.startupItems[index + 1];
  g.currentStartupItem[1] = selected;
}

void DeleteStartupItem(Program& p) {
  if (p.ui.ShowMessage("请确认删除?", rt::kMessageYesNoQuestion, "提示") != rt::kMessageResultYes) {
    return;
  }
  const Text name = p.globals.currentStartupItem[1].name;
  if (!name.empty()) {
    p.registry.DeleteRegistryValue(rt::kCurrentUser, kCurrentUserRunKey, name);
    p.registry.DeleteRegistryValue(rt::kLocalMachine, kCurrentUserRunKey, name);
  }
  RefreshStartupItems(p);
}

}  // namespace korvane
