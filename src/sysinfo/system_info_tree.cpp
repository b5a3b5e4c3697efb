#include "sysinfo/system_info_tree.h"

#include <iterator>
#include <vector>

#include "sysinfo/hardware_query.h"
#include "ui/main_window.h"

namespace korvane {
namespace {

constexpr int kSystemInfoItem = 0;  // "系统信息", the first design item

struct FillStep {
  int key;
  // One item of this prefix and the whole reply; null: one item per line of the reply.
  const char* oneItemPrefix;
  bool underSystemInfo;  // else under "硬件信息"
};

constexpr FillStep kFillSteps[] = {
    {1, "计算机名：", true},
    {12, nullptr, true},
    {2, nullptr, false},
    {3, nullptr, false},
    {4, nullptr, false},
    {5, "", false},
    {6, nullptr, false},
    {7, nullptr, false},
    {8, nullptr, false},
    {9, nullptr, false},
    {10, "MAC：", false},
    {11, nullptr, false},
    {13, nullptr, false},
    {14, nullptr, false},
};
constexpr std::size_t kFirstHardwareStep = 2;

}  // namespace

void FillSystemInfoTree(Program& p) {
  Globals& g = p.globals;
  // "硬件信息" is the last item until its own children come; taken once, before they do.
  int hardwareItem = -1;
  for (std::size_t step = 0; step < std::size(kFillSteps); ++step) {
    const FillStep& fill = kFillSteps[step];
    if (step == kFirstHardwareStep) hardwareItem = p.tree.TreeItemCount(ui::main::树型框1) - 1;
    const int parent = fill.underSystemInfo ? kSystemInfoItem : hardwareItem;
    const rt::Text reply = QueryHardwareTrait(p, fill.key);
    if (fill.oneItemPrefix != nullptr) {
      p.tree.TreeAddItem(ui::main::树型框1, parent, fill.oneItemPrefix + reply);
      continue;
    }
    g.traitLines.Release();
    for (rt::Text& line : rt::SplitText(reply, "\r\n")) g.traitLines.Append(std::move(line));
    const int count = g.traitLines.Count();
    for (g.traitLineIndex = 1; g.traitLineIndex <= count; ++g.traitLineIndex)
      p.tree.TreeAddItem(ui::main::树型框1, parent, g.traitLines[g.traitLineIndex]);
    g.traitLines.Release();
    g.traitLineIndex = 0;
  }
}

}  // namespace korvane
