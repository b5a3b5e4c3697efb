#include "net/apply_settings.h"

#include "frame/program.h"
#include "net/adapter_discovery.h"
#include "net/adapter_settings.h"
#include "ui/main_window.h"

namespace korvane {
namespace {

using namespace ui::main;
using rt::kLocalMachine;

// ipconfig prints exactly this many bytes while no adapter has come up again.
constexpr long long kNoAdapterUpSize = 33;
constexpr int kDotsLength = 17;
constexpr int kDotsRestart = 14;

constexpr const char* kNetworkPolicyPath =
    "Software\\Policies\\Microsoft\\Windows\\Network Connections\\NC_EnableAdminProhibits";

// The refresh itself; the caller holds the discovery turn.
void StartAdapterRefresh(Program& p) {
  p.combo.ComboClear(组合框1);
  ClearAdapterIpBoxes(p);
  p.ui.SetTimerInterval(时钟1, 1000);
  p.ui.SetTransparentLabelCaption(透明标签1, "重新获取IP");
}

}  // namespace

void ApplyIpSettings(Program& p) {
  const DiscoveryExclusion::Turn turn = p.discovery.TryTake();
  if (!turn.Held()) return;
  Text key;
  int element = 0;
  if (!SelectedInterfaceKey(p, key, element)) return;
  if (element > p.globals.adapterDeviceIds.Count()) return;

  bool written = WriteMultiStringValue(p, key, "IPAddress", p.ui.IpBoxAddress(IP编辑框1));
  written = WriteMultiStringValue(p, key, "SubnetMask", p.ui.IpBoxAddress(IP编辑框2)) && written;
  written = WriteMultiStringValue(p, key, "DefaultGateway", p.ui.IpBoxAddress(IP编辑框3)) && written;
  Text servers = p.ui.IpBoxAddress(IP编辑框4);
  Text second = p.ui.IpBoxAddress(IP编辑框5);
  if (!second.empty()) servers += "," + second;
  written = p.registry.WriteRegistryValue(kLocalMachine, key + "\\NameServer", servers) && written;
  written = p.registry.WriteRegistryValue(kLocalMachine, key + "\\EnableDHCP", 0) && written;

  const Text deviceId = p.globals.adapterDeviceIds[element];
  // An id that would change the command line is not run: the adapter is not restarted, and the
  // save has failed.
  const bool restarted = IsSafeDeviceId(deviceId);
  if (restarted) {
    p.processes.RunCommandLine(DevconCommand("disable", deviceId), true, rt::kShowHidden);
    p.processes.RunCommandLine(DevconCommand("enable", deviceId), true, rt::kShowHidden);
  }
  p.ui.SetTransparentLabelCaption(透明标签1, written && restarted ? "修改完成" : "修改失败");
  p.processes.SleepMilliseconds(1000);
  StartAdapterRefresh(p);
}

bool WriteMultiStringValue(Program& p, const Text& key, const Text& name, const Text& text) {
  rt::RegKey handle = 0;
  p.registry.RegOpenKeyExA(rt::kHkeyLocalMachine, key.c_str(), 0, rt::kKeySetValue, &handle);
  if (handle == 0) return false;
  // The text ends at its first zero byte; the data is that string and the list's end.
  rt::ByteArray data = rt::TextToBytes(rt::TextBeforeZero(text));
  data.push_back(0);
  data.push_back(0);
  long result = p.registry.RegSetValueExA(handle, name.c_str(), 0, rt::kRegMultiSz, data.data(),
                                     static_cast<std::uint32_t>(rt::BytesLength(data)));
  p.registry.RegCloseKey(handle);
  return result == rt::kErrorSuccess;
}

void RefreshAdapterPanel(Program& p) {
  const DiscoveryExclusion::Turn turn = p.discovery.TryTake();
  if (turn.Held()) StartAdapterRefresh(p);
}

void OnAdapterRefreshTick(Program& p) {
  // While a discovery or another handler holds the turn, the tick waits for a later one.
  const DiscoveryExclusion::Turn turn = p.discovery.TryTake();
  if (!turn.Held()) return;
  Text caption = p.ui.TransparentLabelCaption(透明标签1);
  caption = rt::TextLength(caption) == kDotsLength ? rt::TextLeft(caption, kDotsRestart) : caption + ".";
  p.ui.SetTransparentLabelCaption(透明标签1, caption);
  const Text scratch = ScratchFilePath(p);
  p.processes.RunCommandLine("cmd /c ipconfig >" + QuotedForCmd(scratch), true, rt::kShowHidden);
  if (p.files.FileSize(scratch) == kNoAdapterUpSize) return;
  DiscoverAdapters(p);
  p.ui.SetTimerInterval(时钟1, 0);
}

void OpenNetworkConnections(Program& p) {
  p.registry.WriteRegistryValue(rt::kCurrentUser, kNetworkPolicyPath, 0);
  p.processes.RunCommandLine("rundll32.exe shell32.dll,Control_RunDLL " +
                           p.files.SpecialFolderPath(rt::kSystemFolder) + "ncpa.cpl",
                       false);
}

}  // namespace korvane
