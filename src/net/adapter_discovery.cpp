/*
 * Finds Ethernet adapters in two phases and lists them for the settings panel. The registry yields
 * candidates, then devcon and ipconfig, run through cmd with their output sent to one scratch
 * file, decide which of them are listed. The box entries, adapterGuids and adapterDeviceIds grow
 * together, so entry 0 of the box belongs to element 1 of both arrays. The scratch file and the
 * global lists are shared, which is why a discovery needs the turn.
 */
#include "net/adapter_discovery.h"

#include "frame/program.h"
#include "net/adapter_settings.h"
#include "ui/main_window.h"

namespace korvane {
namespace {

using namespace ui::main;
using rt::kLocalMachine;

constexpr const char* kClassKeyPrefix =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";
constexpr const char* kNetworkKeyPrefix =
    "SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";
constexpr const char* kInterfacesKeyPrefix =
    "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\";

// devcon find prints exactly this many bytes when no device matches.
constexpr long long kNoDeviceFoundSize = 28;

// Phase 1: the Ethernet entries of the adapter class key, up to the first gap.
void CollectCandidates(Program& p) {
  Globals& g = p.globals;
  const Text& classPrefix = g.adapterKeyPrefixes[1];
  for (g.classSubkeyIndex = 0;; ++g.classSubkeyIndex) {
    Text subkey = classPrefix + ClassSubkeyName(g.classSubkeyIndex);
    // A missing UpperBind ends the scan, while an entry of another kind is only skipped.
    if (!p.registry.RegistryItemExists(kLocalMachine, subkey + "\\Linkage\\UpperBind")) break;
    if (p.registry.ReadRegistryText(kLocalMachine, subkey + "\\Ndi\\Interfaces\\LowerRange") != "ethernet") {
      continue;
    }
    // The three lists are filled together so that one index describes the same adapter in each.
    g.candidateDescriptions.Append(p.registry.ReadRegistryText(kLocalMachine, subkey + "\\DriverDesc"));
    g.candidateGuids.Append(p.registry.ReadRegistryText(kLocalMachine, subkey + "\\NetCfgInstanceId"));
    g.candidateDeviceIds.Append(p.registry.ReadRegistryText(kLocalMachine, subkey + "\\MatchingDeviceId"));
  }
}

// Phase 2: lists the candidates that devcon finds and whose connection ipconfig shows.
void TestCandidates(Program& p) {
  Globals& g = p.globals;
  const int count = g.candidateGuids.Count();
  for (g.candidateIndex = 1; g.candidateIndex <= count; ++g.candidateIndex) {
    const int i = g.candidateIndex;
    const Text deviceId = g.candidateDeviceIds[i];
    const Text scratch = ScratchFilePath(p);
    const Text redirect = ">" + QuotedForCmd(scratch);
    // An id that would change the command line is not run: the candidate is dropped.
    bool dropped = !IsSafeDeviceId(deviceId);
    if (!dropped) {
      p.processes.RunCommandLine(DevconCommand("find", deviceId) + " " + redirect, true,
                                 rt::kShowHidden);
      dropped = p.files.FileSize(scratch) == kNoDeviceFoundSize;
    }
    if (!dropped) {
      p.processes.RunCommandLine("cmd /c ipconfig " + redirect, true, rt::kShowHidden);
      g.ipconfigOutput = ReadScratchText(p);
      Text connection = p.registry.ReadRegistryText(
          kLocalMachine, g.adapterKeyPrefixes[2] + g.candidateGuids[i] + "\\Connection\\Name");
      if (rt::FindText(g.ipconfigOutput, connection, 1, false) != -1) {
        p.combo.ComboAddItem(组合框1, g.candidateDescriptions[i]);
        g.adapterDeviceIds.Append(deviceId);
        g.adapterGuids.Append(g.candidateGuids[i]);
      }
    }
    p.files.RemoveFile(scratch);
  }
}

}  // namespace

Text ClassSubkeyName(int n) {
  Text digits = rt::ToText(n);
  // 7 gives three zeros and "7", so "0007"; 12 gives "0012".
  return rt::RepeatText(4 - rt::TextLength(digits), "0") + digits;
}

bool IsSafeDeviceId(const Text& deviceId) {
  // A double quote would end the quoted id, cmd expands percent signs even inside quotes, and a
  // line break would end the command. An ampersand, common in device ids, is plain text between
  // quotes.
  return deviceId.find_first_of("\"%\r\n") == Text::npos;
}

Text DevconCommand(const Text& verb, const Text& deviceId) {
  return "cmd /c devcon " + verb + " \"" + deviceId + "\"";
}

Text QuotedForCmd(const Text& path) {
  // A GBK trail byte that looks like one of these only quotes a path that did not need it.
  return path.find_first_of(" &^|<>(),;=") == Text::npos ? path : "\"" + path + "\"";
}

// No separator is added, so the folder path has to end in a backslash.
Text ScratchFilePath(Program& p) { return p.files.SpecialFolderPath(rt::kTempFolder) + "FindD.net"; }

Text ReadScratchText(Program& p) { return rt::BytesToValue(p.files.ReadFileBytes(ScratchFilePath(p))); }

void DiscoverAdapters(Program& p) {
  Globals& g = p.globals;
  g.adapterKeyPrefixes[1] = kClassKeyPrefix;
  g.adapterKeyPrefixes[2] = kNetworkKeyPrefix;
  g.adapterKeyPrefixes[3] = kInterfacesKeyPrefix;

  p.combo.ComboClear(组合框1);
  // A second discovery would otherwise append to the old lists, and box entries would no longer
  // match their elements.
  g.adapterDeviceIds = {};
  g.adapterGuids = {};
  g.candidateGuids = {};
  g.candidateDeviceIds = {};
  g.candidateDescriptions = {};
  ClearAdapterIpBoxes(p);

  CollectCandidates(p);
  TestCandidates(p);

  // SelectedInterfaceKey looks for this text in entry 0, so ShowAdapterSettings then leaves the
  // cleared boxes empty.
  if (p.combo.ComboItemCount(组合框1) == 0) p.combo.ComboAddItem(组合框1, kNoAdapterFound);
  p.combo.ComboSelectByText(组合框1, p.combo.ComboItemText(组合框1, 0));
  p.ui.FocusComponent(IP编辑框1);
  ShowAdapterSettings(p);
}

void AdapterDiscoveryThread(Program& p) {
  const DiscoveryExclusion::Turn turn = p.discovery.WaitForTurn();
  DiscoverAdapters(p);
}

// Needed because ShowAdapterSettings fills only the boxes it has values for; a second DNS address
// from before would otherwise stay.
void ClearAdapterIpBoxes(Program& p) {
  for (rt::ComponentRef box : {IP编辑框1, IP编辑框2, IP编辑框3, IP编辑框4, IP编辑框5}) {
    p.ui.SetIpBoxAddress(box, "");
  }
}

}  // namespace korvane
