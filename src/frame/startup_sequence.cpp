/*
 * Fills the main window with the computer's network details, then loads the IP profile list, the
 * startup items and the system tree. The order carries data: the external address goes into a box,
 * the location lookup reads it back from there, and the greeting is put together from both boxes.
 * The adapters are listed a second time to build the multi-adapter text, and the tray icon comes
 * last.
 */
#include "frame/startup_sequence.h"

#include "frame/program.h"
#include "net/ip_lookup.h"
#include "net/ip_profiles.h"
#include "optimize/startup_items.h"
#include "sysinfo/system_info_tree.h"
#include "ui/main_window.h"

namespace korvane {
namespace {

using namespace ui::main;


}  // namespace

std::vector<Text> AdapterBlockLines(const AdapterInfo& a) {
  const Text crlf = "\r\n";
  const Text separator = rt::RepeatText(48, "=") + crlf;
  return {
      separator,
      "第" + rt::ToText(a.number) + "个网卡信息：" + crlf,
      "网卡名称：" + a.name + crlf,
      "物理地址：" + a.physicalAddress + crlf,
      "局域网IP：" + a.ipAddress + crlf,
      "子网掩码：" + a.subnetMask + crlf,
      "默认网关：" + a.defaultGateway + crlf,
      separator,
  };
}

void OnMainWindowCreated(Program& p) {
  Globals& g = p.globals;
  p.ui.SetEditText(编辑框1, "");
  g.externalIp = CutExternalIp(FetchPageText(p, OwnAddressPageUrl(p)));
  p.ui.SetEditText(编辑框1, g.externalIp);

  g.startupAdapters = p.network.ListNetworkAdapters();
  // The array counts from 1. Each pass overwrites the same box, so the last adapter's address is
  // what stays.
  for (g.adapterLoopIndex = 1; g.adapterLoopIndex <= g.startupAdapters.Count(); ++g.adapterLoopIndex) {
    p.ui.SetEditText(编辑框9, g.startupAdapters[g.adapterLoopIndex].physicalAddress);
  }

  g.locationPage = FetchPageText(p, LookupPageUrl(p, p.ui.EditText(编辑框1)));
  g.locationMainPos = rt::FindText(g.locationPage, "本站主数据");
  g.locationRef1Pos = rt::FindText(g.locationPage, "参考数据一");
  p.ui.SetEditText(编辑框6, CutLookupFields(g.locationPage).main);

  p.ui.SetLabelCaption(标签1, "您的IP是" + p.ui.EditText(编辑框1) + "  欢迎您,来自" +
                                   p.ui.EditText(编辑框6) + "的朋友!");
  p.ui.SetEditText(计算机名_编辑框, p.network.LocalHostName());

  Array<AdapterInfo> adapters = p.network.ListNetworkAdapters();
  // Emptied first because the blocks are appended line by line.
  p.ui.SetEditText(编辑框5, "");
  for (const AdapterInfo& adapter : adapters) {
    for (const Text& line : AdapterBlockLines(adapter)) p.ui.EditAppendText(编辑框5, line);
  }

  LoadIpProfileList(p);
  RefreshStartupItems(p);
  FillSystemInfoTree(p);
  p.tray.SetTrayIcon(MainWindow, p.ui.WindowIcon(MainWindow), kMainWindowCaption);
  adapters.Release();
}

}  // namespace korvane
