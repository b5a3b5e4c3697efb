/*
 * Writes a fixed table of registry values one by one, carrying on after a failure, and ends with
 * one message that tells whether every write succeeded.
 */
#include "optimize/speed_up_settings.h"

#include "frame/program.h"

namespace korvane {
namespace {

struct SpeedUpValue {
  int root;
  const char* path;  // the key, a backslash, the value's name
  int value;
};

// In the order they are written.
constexpr SpeedUpValue kSpeedUpValues[] = {
    {rt::kCurrentUser, "Control Panel\\Desktop\\AutoEndTasks", 1},
    {rt::kCurrentUser, "Control Panel\\Desktop\\HungAppTimeout", 1000},
    {rt::kLocalMachine, "SYSTEM\\CurrentControlSet\\Control\\WaitToKillServiceTimeout", 1000},
    {rt::kCurrentUser, "Control Panel\\Desktop\\MenuShowDelay", 0},
    {rt::kLocalMachine,
     "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters\\"
     "EnablePrefetcher",
     3},
};

}  // namespace

void ApplySpeedUpSettings(Program& p) {
  bool allWritten = true;
  for (const SpeedUpValue& value : kSpeedUpValues) {
    // The write stands to the left of &&, so it still runs once allWritten is false; with the
    // operands swapped, the first failure would skip all later writes.
    allWritten = p.registry.WriteRegistryValue(value.root, value.path, value.value) && allWritten;
  }
  if (allWritten) {
    p.ui.ShowMessage("加速完成", rt::kMessageOk);
  } else {
    p.ui.ShowMessage("部分设置未能写入，请以管理员身份运行", rt::kMessageExclamation);
  }
}

}  // namespace korvane
