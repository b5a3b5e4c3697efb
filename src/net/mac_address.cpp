#include "net/mac_address.h"

#include <functional>

#include "frame/program.h"
#include "net/adapter_discovery.h"
#include "net/console_progress.h"
#include "ui/main_window.h"

namespace korvane {
namespace {

using rt::kLocalMachine;
using ui::main::编辑框9;

constexpr const char* kClassKey =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\";
constexpr int kFirstSubkey = 1;
constexpr int kLastSubkey = 10;
constexpr const char* kRestarted = "1 device(s) restarted";

// The subkey a change writes under and the device it restarts; subkey 0 when no subkey looked at
// holds a PCI device.
struct ChosenAdapter {
  int subkey = 0;
  Text deviceId;
  bool Found() const { return subkey != 0; }
};

// Reports every stored address and picks the last subkey whose device is a PCI device.
ChosenAdapter LookThroughClassSubkeys(Program& p) {
  ChosenAdapter chosen;
  for (int n = kFirstSubkey; n <= kLastSubkey; ++n) {
    const Text subkey = kClassKey + ClassSubkeyName(n);
    const Text componentId = p.registry.ReadRegistryText(kLocalMachine, subkey + "\\ComponentId");
    const Text stored = p.registry.ReadRegistryText(kLocalMachine, subkey + "\\NetworkAddress");
    if (!stored.empty()) p.console.WriteStdout(">原网卡地址为：" + FormatStoredAddress(stored) + "\r\n");
    if (rt::FoldTextCase(rt::TextLeft(componentId, 7)) == rt::FoldTextCase("PCI\\VEN")) {
      chosen.deviceId = rt::SplitText(componentId, "&", 1)[0];
      chosen.subkey = n;
    }
  }
  return chosen;
}

Text RandomMacAddress(Program& p) {
  Text address = "00";
  for (int i = 0; i < 5; ++i) address += rt::ToText(p.random.RandomInRange(11, 99));
  return address;
}

// Restarts the device with devcon and reports whether it says so.
void RestartDevice(Program& p, const Text& deviceId) {
  p.console.WriteStdout(">正在重启设备网卡....");
  const Text output = p.files.TempFileName();
  // The identifier stands unquoted on the line: one that cmd would read as more than a word is
  // not run at all.
  const bool started =
      !HoldsCmdMetacharacter(deviceId) &&
      p.processes.RunCommandLine("cmd.exe /c  DevCon restart =net " + deviceId + " >" +
                                     QuotedForCmd(output),
                                 true, rt::kShowHidden);
  if (!started) {
    WriteResult(p, kFailureColour, "执行错误\r\n");
    return;
  }
  const Text reply = rt::ToText(p.files.ReadFileBytes(output));
  const bool restarted = rt::FindText(reply, kRestarted) != -1;
  WriteResult(p, restarted ? kSuccessColour : kFailureColour, restarted ? "重启完毕\r\n" : "重启失败\r\n");
  p.files.RemoveFile(output);
}

void ChangeMac(Program& p, const std::function<Text()>& newAddress) {
  const ChosenAdapter chosen = LookThroughClassSubkeys(p);
  const Text address = newAddress();
  p.console.WriteStdout(">正在写入新 MAC地址<" + address + ">....");
  // Without a PCI adapter there is nothing to change: a subkey nobody looked at is not written,
  // and a restart without an identifier would name every network device.
  const bool written =
      chosen.Found() &&
      p.registry.WriteRegistryValue(
          kLocalMachine, kClassKey + ClassSubkeyName(chosen.subkey) + "\\networkaddress", address);
  WriteResult(p, written ? kSuccessColour : kFailureColour, written ? "写入成功\r\n" : "写入失败\r\n");
  if (chosen.Found()) RestartDevice(p, chosen.deviceId);

  const rt::Array<AdapterInfo> adapters = p.network.ListNetworkAdapters();
  if (!adapters.Empty()) p.ui.SetEditText(编辑框9, adapters[adapters.Count()].physicalAddress);
}

}  // namespace

Text FormatStoredAddress(const Text& stored) {
  Text formatted;
  for (int start = 1; start <= 11; start += 2) {
    if (start > 1) formatted += "-";
    formatted += rt::TextMiddle(stored, start, 2);
  }
  return formatted;
}

bool HoldsCmdMetacharacter(const Text& text) {
  static const Text kMeaningful = "\"%^&|<>()!\r\n";
  for (std::size_t i = 0; i < text.size(); i += rt::GbkCharacterLength(text, i)) {
    if (rt::GbkCharacterLength(text, i) == 1 && kMeaningful.find(text[i]) != Text::npos) return true;
  }
  return false;
}

void ChangeMacAddress(Program& p) {
  p.random.SeedRandom();
  ChangeMac(p, [&p] { return RandomMacAddress(p); });
}

void ChangeMacAddressTyped(Program& p) {
  ChangeMac(p, [&p] { return p.ui.EditText(编辑框9); });
}

}  // namespace korvane
