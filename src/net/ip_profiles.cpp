#include "net/ip_profiles.h"

#include "frame/program.h"
#include "net/adapter_discovery.h"
#include "ui/main_window.h"

namespace korvane {
namespace {

using namespace ui::main;
using rt::Text;

constexpr const char* kProfileFileName = "\\ipconfig.ini";
constexpr const char* kNameKey = "方案名";

// The keys of the five addresses and their boxes, in the order they are written and read.
struct AddressKey {
  const char* key;
  rt::ComponentRef box;
};
constexpr AddressKey kAddressKeys[] = {
    {"地址", IP编辑框1}, {"掩码", IP编辑框2}, {"网关", IP编辑框3}, {"首选", IP编辑框4}, {"备用", IP编辑框5},
};

void FillIpProfileList(Program& p) {
  const Text path = IpProfileFilePath(p);
  p.listBox.ListBoxClear(列表框1);
  const rt::Array<Text> names = p.profiles.IniSectionNames(path);
  for (int position = 1; position <= names.Count(); ++position) {
    p.listBox.ListBoxAddItem(列表框1, names[position], position);
  }
}

}  // namespace

Text IpProfileFilePath(Program& p) { return p.files.GetProgramFolder() + kProfileFileName; }

void LoadIpProfileList(Program& p) {
  FillIpProfileList(p);
  p.ui.SetEditText(方案名, kDefaultProfileName);
  p.ui.StartThread([&p] { AdapterDiscoveryThread(p); });
}

void RelistIpProfiles(Program& p) { FillIpProfileList(p); }

void SaveIpProfile(Program& p) {
  bool saved = p.profiles.WriteIniText(IpProfileFilePath(p), p.ui.EditText(方案名), kNameKey,
                                       p.ui.EditText(方案名));
  for (const AddressKey& address : kAddressKeys) {
    saved &= p.profiles.WriteIniText(IpProfileFilePath(p), p.ui.EditText(方案名), address.key,
                                     p.ui.IpBoxAddress(address.box));
  }
  if (saved) {
    p.ui.ShowMessage("配置信息保存完毕！", rt::kMessageInformation, "提示");
  } else {
    p.ui.ShowMessage("配置信息保存失败！", rt::kMessageExclamation, "提示");
  }
}

void LoadIpProfile(Program& p) {
  const Text section = p.listBox.ListBoxItemText(列表框1, p.ui.ListBoxSelectedIndex(列表框1));
  for (const AddressKey& address : kAddressKeys) {
    p.ui.SetIpBoxAddress(address.box, p.profiles.ReadIniText(IpProfileFilePath(p), section, address.key));
  }
}

}  // namespace korvane
