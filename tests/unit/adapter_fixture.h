// Seeds adapters into the headless registry and stands in for devcon and ipconfig.
#pragma once

#include <map>
#include <mutex>

#include "test_support.h"

namespace testing_support {

inline const std::string kClassKey =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";
inline const std::string kNetworkKey =
    "SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";
inline const std::string kInterfacesKey =
    "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\";
inline const std::string kScratch = "C:\\Temp\\FindD.net";

struct SeededAdapter {
  std::string subkey;  // "0000"
  std::string description;
  std::string guid;
  std::string deviceId;
  std::string connection;
  const char* lowerRange = "ethernet";  // nullptr: no such value
  bool upperBind = true;
};

class AdapterTest : public ProgramTest {
 protected:
  AdapterTest() {
    processes.SetCommandScript([this](rt::headless::HeadlessFiles& s, const std::string& line) {
      return RunTool(s, line);
    });
  }

  void Seed(const SeededAdapter& a) {
    const std::string key = kClassKey + a.subkey;
    registry.CreateKey(rt::kLocalMachine, key);
    if (a.upperBind) registry.SetMultiString(rt::kLocalMachine, key + "\\Linkage", "UpperBind", {"Tcpip"});
    if (a.lowerRange) registry.SetString(rt::kLocalMachine, key + "\\Ndi\\Interfaces", "LowerRange", a.lowerRange);
    registry.SetString(rt::kLocalMachine, key, "DriverDesc", a.description);
    registry.SetString(rt::kLocalMachine, key, "NetCfgInstanceId", a.guid);
    registry.SetString(rt::kLocalMachine, key, "MatchingDeviceId", a.deviceId);
    registry.SetString(rt::kLocalMachine, kNetworkKey + a.guid + "\\Connection", "Name", a.connection);
  }

  // What `devcon find` prints for a device id (default: a line that names the device).
  void DevconPrints(const std::string& deviceId, const std::string& output) {
    std::lock_guard lock(toolMutex);
    devconOutput[deviceId] = output;
  }
  void IpconfigPrints(const std::string& output) {
    std::lock_guard lock(toolMutex);
    ipconfigOutput = output;
  }
  // A hook that runs inside each devcon find (to hold a worker in the middle of a discovery).
  std::function<void()> duringDevconFind;
  // A hook that runs inside every command line, on the thread that runs it, before the tool's
  // output is written (to act as the user while a handler waits for a tool).
  std::function<void(const std::string& line)> duringCommand;

  std::vector<std::string> CommandLines() {
    std::vector<std::string> lines;
    for (const auto& c : processes.Commands()) lines.push_back(c.commandLine);
    return lines;
  }

  std::vector<std::string> ComboItems() { return ui.State(ui::main::组合框1).items; }

  int ipconfigRuns = 0;  // for hooks that count them
  std::mutex toolMutex;
  std::map<std::string, std::string> devconOutput;
  std::string ipconfigOutput = "\r\nWindows IP Configuration\r\n\r\n";

 private:
  bool RunTool(rt::headless::HeadlessFiles& s, const std::string& line) {
    const std::string find = "cmd /c devcon find \"";
    const std::string ipconfig = "cmd /c ipconfig >";
    if (duringCommand) duringCommand(line);
    if (line.rfind(find, 0) == 0) {
      std::size_t close = line.find('"', find.size());
      std::string id = line.substr(find.size(), close - find.size());
      std::string path = line.substr(line.find('>') + 1);
      if (duringDevconFind) duringDevconFind();
      std::lock_guard lock(toolMutex);
      auto it = devconOutput.find(id);
      s.WriteFile(path, it != devconOutput.end() ? it->second : id + ": Some Network Adapter\r\n1 matching device(s) found.\r\n");
      return true;
    }
    if (line.rfind(ipconfig, 0) == 0) {
      std::lock_guard lock(toolMutex);
      s.WriteFile(line.substr(ipconfig.size()), ipconfigOutput);
      return true;
    }
    return line.rfind("cmd /c devcon ", 0) == 0 || line.rfind("rundll32.exe ", 0) == 0;
  }
};

}  // namespace testing_support
