#include "net/adapter_settings.h"

#include <algorithm>
#include <climits>

#include "frame/program.h"
#include "ui/main_window.h"

namespace korvane {
namespace {

using namespace ui::main;
using rt::kLocalMachine;

constexpr int kMultiStringBufferSize = 1024;
constexpr int kMultiStringReadAttempts = 4;

// Writes the first one or two addresses of a server list to the two DNS boxes; false when the
// list has no part.
bool ShowNameServers(Program& p, const std::vector<Text>& parts) {
  if (parts.empty()) return false;
  p.ui.SetIpBoxAddress(IP编辑框4, parts[0]);
  if (parts.size() >= 2) p.ui.SetIpBoxAddress(IP编辑框5, parts[1]);
  return true;
}

}  // namespace

bool SelectedInterfaceKey(Program& p, Text& key, int& element) {
  if (p.combo.ComboItemText(组合框1, 0) == kNoAdapterFound) return false;
  element = p.ui.ComboSelectedIndex(组合框1) + 1;
  if (element < 1 || element > p.globals.adapterGuids.Count()) return false;
  key = p.globals.adapterKeyPrefixes[3] + p.globals.adapterGuids[element];
  return true;
}

void ShowAdapterSettings(Program& p) {
  Text key;
  int element = 0;
  if (!SelectedInterfaceKey(p, key, element)) return;
  if (p.registry.ReadRegistryNumber(kLocalMachine, key + "\\EnableDHCP") == 0) {
    p.ui.SetIpBoxAddress(IP编辑框1, ReadMultiStringValue(p, key, "IPAddress"));
    p.ui.SetIpBoxAddress(IP编辑框2, ReadMultiStringValue(p, key, "SubnetMask"));
    p.ui.SetIpBoxAddress(IP编辑框3, ReadMultiStringValue(p, key, "DefaultGateway"));
    Text servers = p.registry.ReadRegistryText(kLocalMachine, key + "\\NameServer");
    if (rt::FindText(servers, ",", 1, false) == -1) {
      p.ui.SetIpBoxAddress(IP编辑框4, servers);
    } else {
      ShowNameServers(p, rt::SplitText(servers, ","));
    }
    p.ui.SetTransparentLabelCaption(透明标签1, "手动修改");
  }
  if (p.registry.ReadRegistryNumber(kLocalMachine, key + "\\EnableDHCP") != 1) return;
  p.ui.SetIpBoxAddress(IP编辑框1, p.registry.ReadRegistryText(kLocalMachine, key + "\\DhcpIPAddress"));
  p.ui.SetIpBoxAddress(IP编辑框2, p.registry.ReadRegistryText(kLocalMachine, key + "\\DhcpSubnetMask"));
  p.ui.SetIpBoxAddress(IP编辑框3, ReadMultiStringValue(p, key, "DhcpDefaultGateway"));
  Text servers = p.registry.ReadRegistryText(kLocalMachine, key + "\\DhcpNameServer");
  if (!ShowNameServers(p, rt::SplitText(servers, " "))) return;
  p.ui.SetTransparentLabelCaption(透明标签1, "自动分配");
}

void OnAdapterSelected(Program& p) {
  const DiscoveryExclusion::Turn turn = p.discovery.TryTake();
  if (turn.Held()) ShowAdapterSettings(p);
}

Text ReadMultiStringValue(Program& p, const Text& key, const Text& name) {
  rt::RegKey handle = 0;
  p.registry.RegOpenKeyExA(rt::kHkeyLocalMachine, key.c_str(), 0, rt::kKeyQueryValue, &handle);
  if (handle == 0) return {};
  rt::ByteArray buffer = rt::ZeroBytes(kMultiStringBufferSize);
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  // The first query only learns the size.
  p.registry.RegQueryValueExA(handle, name.c_str(), nullptr, &type, buffer.data(), &size);
  Text text;
  // The value may grow between two queries (Windows then says "more data" and leaves the buffer
  // undefined): ask again with the size it gives, a few times at most.
  for (int attempt = 0; attempt < kMultiStringReadAttempts; ++attempt) {
    // A value longer than the buffer is read whole into one large enough for it.
    if (size > buffer.size()) buffer = rt::ZeroBytes(size > INT_MAX ? 0 : static_cast<int>(size));
    std::uint32_t got = std::min<std::uint32_t>(size, static_cast<std::uint32_t>(buffer.size()));
    const long status = p.registry.RegQueryValueExA(handle, name.c_str(), nullptr, &type,
                                                    buffer.empty() ? nullptr : buffer.data(), &got);
    if (status == rt::kErrorSuccess) {
      text = rt::ToText(rt::BytesLeft(buffer, static_cast<int>(std::min<std::size_t>(got, buffer.size()))));
      break;
    }
    if (status != rt::kErrorMoreData) break;  // missing, or unreadable: the empty text
    size = got;
  }
  p.registry.RegCloseKey(handle);
  return text;
}

}  // namespace korvane
