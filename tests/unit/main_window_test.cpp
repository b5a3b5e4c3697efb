#include <set>

#include "test_support.h"

namespace {

using K = rt::ComponentKind;
using rt::ControlLayout;
using testing_support::ProgramTest;

const rt::WindowLayout& Main() { return ui::main::MainWindowLayout(); }

const ControlLayout* Find(const std::string& name) {
  for (const ControlLayout& c : Main().controls) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

const char* NameOf(std::uint32_t id) {
  for (const ControlLayout& c : Main().controls) {
    if (c.id == id) return c.name;
  }
  return "";
}

rt::ComponentRef Ref(const ControlLayout& c) { return {ui::main::kMainWindowId, c.id, c.kind}; }

struct Placed {
  const char* name;
  K kind;
  const char* caption;  // nullptr: a configuration value, not checked
  int left, top, width, height;
};

class MainWindowLayout : public ProgramTest {
 protected:
  void ExpectPlaced(const Placed& e, const char* container = nullptr, int page = -1) {
    const ControlLayout* c = Find(e.name);
    ASSERT_NE(c, nullptr) << testing_support::Utf8(e.name);
    EXPECT_EQ(c->kind, e.kind) << testing_support::Utf8(e.name);
    EXPECT_EQ(c->left, e.left) << testing_support::Utf8(e.name);
    EXPECT_EQ(c->top, e.top) << testing_support::Utf8(e.name);
    EXPECT_EQ(c->width, e.width) << testing_support::Utf8(e.name);
    EXPECT_EQ(c->height, e.height) << testing_support::Utf8(e.name);
    rt::headless::ControlState s = ui.State(Ref(*c));
    if (e.caption != nullptr) {
      EXPECT_TEXT_EQ(s.text, std::string(e.caption)) << testing_support::Utf8(e.name);
    }
    EXPECT_TRUE(s.visible) << testing_support::Utf8(e.name);
    EXPECT_FALSE(s.disabled) << testing_support::Utf8(e.name);
    if (container != nullptr) {
      EXPECT_TEXT_EQ(std::string(NameOf(c->parent.control)), container) << testing_support::Utf8(e.name);
      EXPECT_EQ(c->parent.page, page) << testing_support::Utf8(e.name);
    }
  }
};

TEST_F(MainWindowLayout, ControlsStandWhereTheLayoutPutsThem) {
  const Placed placed[] = {
      {"标签6", K::Label, "网卡名称：", 8, 0, 72, 24},
      {"组合框1", K::ComboBox, "", 77, 0, 436, 21},
      {"本地连接框", K::GroupBox, "本地连接", 8, 24, 252, 216},
      {"本地连接框1", K::GroupBox, "IP查询", 260, 24, 256, 216},
      {"本地连接框7", K::GroupBox, "保存配置", 8, 240, 140, 96},
      {"本地连接框2", K::GroupBox, "信息修改", 152, 240, 364, 96},
      {"本地连接框3", K::GroupBox, "系统常用功能", 8, 336, 508, 166},
      {"本地连接框8", K::GroupBox, "辅助工具", 8, 504, 508, 46},
      {"修改_按钮", K::Button, "保存", 8, 179, 36, 24},
      {"按钮62", K::Button, "刷新", 44, 179, 40, 24},
      {"透明标签1", K::TransparentLabel, "", 88, 179, 80, 24},
      {"按钮63", K::Button, "网络属性无线网卡", 168, 172, 68, 35},
      {"标签5", K::Label, "保存名", 12, 13, 56, 24},
      {"方案名", K::EditBox, "", 56, 15, 76, 19},
      {"列表框1", K::ListBox, "", 9, 38, 76, 48},
      {"保存配置", K::Button, "保存", 92, 33, 40, 26},
      {"刷新", K::Button, "刷新列表", 91, 60, 41, 32},
      {"标签2", K::Label, "计算机名：", 9, 16, 64, 24},
      {"计算机名_编辑框", K::EditBox, "", 68, 16, 128, 25},
      {"按钮4", K::Button, "计算机名自定义修改", 200, 12, 76, 32},
      {"按钮5", K::Button, "计算机名自动随机修改", 281, 12, 75, 32},
      {"标签3", K::Label, "MAC地址：", 10, 49, 56, 24},
      {"编辑框9", K::EditBox, "", 68, 48, 128, 25},
      {"按钮2", K::Button, "MAC自定义修改", 200, 46, 76, 32},
      {"按钮3", K::Button, "MAC自动随机修改", 281, 46, 75, 32},
      {"树型框1", K::TreeView, "", 4, 22, 519, 559},
      {"列表框2", K::ListBox, "", 7, 24, 512, 511},
      {"按钮66", K::Button, "还原系统默认服务", 7, 537, 120, 40},
      {"按钮9", K::Button, "开始优化", 391, 537, 128, 41},
      {"高级表格1", K::Grid, "", 7, 24, 512, 511},
      {"进度条1", K::ProgressBar, "", 8, 544, 271, 23},
      {"按钮64", K::Button, "清除windows目录下垃圾", 279, 535, 120, 40},
      {"按钮61", K::Button, "一键清理->调用批处理", 407, 535, 112, 40},
      {"超级列表框1", K::ListView, "", 8, 24, 511, 503},
      {"超级按钮_添加", K::StyledButton, "添加", 16, 536, 69, 32},
      {"超级按钮_修改", K::StyledButton, "修改", 144, 536, 69, 32},
      {"超级按钮_删除", K::StyledButton, "删除", 272, 536, 69, 32},
      {"按钮65", K::Button, "开关机加速", 407, 533, 111, 40},
      {"编辑框5", K::EditBox, "", 8, 24, 511, 551},
      {"标签4", K::Label, nullptr, 6, 586, 98, 24},
      {"标签1", K::Label, "欢迎", 104, 587, 432, 24},
  };
  for (const Placed& p : placed) ExpectPlaced(p);
}

TEST_F(MainWindowLayout, EveryControlHasItsContainer) {
  struct Group {
    const char* container;
    int page;
    std::vector<const char*> names;
  } groups[] = {
      {"", -1, {"功能选择夹", "标签4", "标签1"}},
      {"功能选择夹", 0, {"图片框1"}},
      {"功能选择夹", 1, {"图片框2"}},
      {"功能选择夹", 2, {"树型框1"}},
      {"功能选择夹", 3, {"列表框2", "按钮66", "按钮9"}},
      {"功能选择夹", 4, {"高级表格1", "进度条1", "按钮64", "按钮61"}},
      {"功能选择夹", 5, {"超级列表框1", "超级按钮_添加", "超级按钮_修改", "超级按钮_删除", "按钮65"}},
      {"功能选择夹", 6, {"编辑框5"}},
      {"图片框1", -1, {"标签6", "组合框1", "本地连接框", "本地连接框1", "本地连接框7", "本地连接框2", "本地连接框3", "本地连接框8"}},
      {"图片框2", -1, {"本地连接框4", "本地连接框6"}},
      {"本地连接框", -1, {"机器名标签1", "IP编辑框1", "机器名标签5", "IP编辑框5", "修改_按钮", "按钮62", "透明标签1", "按钮63"}},
      {"本地连接框1", -1, {"机器名标签11", "编辑框1", "按钮1", "编辑框7", "机器名标签8", "编辑框4"}},
      {"本地连接框7", -1, {"标签5", "方案名", "列表框1", "保存配置", "刷新"}},
      {"本地连接框2", -1, {"标签2", "计算机名_编辑框", "按钮4", "按钮5", "标签3", "编辑框9", "按钮2", "按钮3"}},
      {"本地连接框3", -1, {"按钮7", "按钮11", "时钟1"}},
      {"本地连接框8", -1, {"按钮57", "按钮67", "按钮68", "按钮69"}},
      {"本地连接框4", -1, {"按钮22", "按钮56"}},
      {"本地连接框6", -1, {"按钮40", "按钮42"}},
  };
  for (const Group& g : groups) {
    for (const char* name : g.names) {
      const ControlLayout* c = Find(name);
      ASSERT_NE(c, nullptr) << testing_support::Utf8(name);
      EXPECT_TEXT_EQ(std::string(NameOf(c->parent.control)), g.container) << testing_support::Utf8(name);
      EXPECT_EQ(c->parent.page, g.page) << testing_support::Utf8(name);
    }
  }
  EXPECT_EQ(Find("图片框1")->left, 3);
  EXPECT_EQ(Find("图片框1")->top, 25);
  EXPECT_EQ(Find("图片框1")->width, 521);
  EXPECT_EQ(Find("图片框2")->top, 23);
  EXPECT_EQ(Find("图片框2")->height, 559);
  EXPECT_EQ(Find("功能选择夹")->left, 9);
  EXPECT_EQ(Find("功能选择夹")->height, 583);
}

TEST_F(MainWindowLayout, AddressPanelAndLookupLines) {
  const Placed placed[] = {
      {"机器名标签1", K::Label, "局域网IP：", 12, 16, 64, 24},  {"IP编辑框1", K::IpBox, "", 84, 16, 152, 24},
      {"机器名标签2", K::Label, "子网掩码：", 12, 48, 64, 24},  {"IP编辑框2", K::IpBox, "", 84, 48, 152, 24},
      {"机器名标签3", K::Label, "默认网关：", 12, 80, 64, 24},  {"IP编辑框3", K::IpBox, "", 84, 80, 152, 24},
      {"机器名标签4", K::Label, "首选 DNS：", 8, 112, 68, 24},  {"IP编辑框4", K::IpBox, "", 84, 112, 152, 24},
      {"机器名标签5", K::Label, "备选 DNS：", 8, 144, 68, 24},  {"IP编辑框5", K::IpBox, "", 84, 144, 152, 24},
      {"机器名标签11", K::Label, "本机外网IP：", 11, 15, 83, 25}, {"编辑框1", K::EditBox, "", 104, 15, 136, 25},
      {"机器名标签10", K::Label, "IP归属地：", 14, 48, 80, 24}, {"编辑框6", K::EditBox, "", 104, 48, 136, 25},
      {"按钮1", K::Button, "输入要查询的IP/域名", 16, 77, 80, 32}, {"编辑框7", K::EditBox, "", 104, 80, 136, 25},
      {"机器名标签6", K::Label, "查询主数据：", 16, 114, 80, 24}, {"编辑框2", K::EditBox, "", 104, 112, 136, 25},
      {"机器名标签7", K::Label, "参考数据一：", 16, 144, 80, 24}, {"编辑框3", K::EditBox, "", 104, 144, 136, 25},
      {"机器名标签8", K::Label, "参考数据二：", 16, 176, 80, 24}, {"编辑框4", K::EditBox, "", 104, 176, 136, 25},
  };
  for (const Placed& p : placed) ExpectPlaced(p);
}

TEST_F(MainWindowLayout, ToolButtonGrids) {
  struct Row {
    const char* container;
    int top, width, height;
    std::vector<std::pair<const char*, const char*>> buttons;  // name, caption
    std::vector<int> lefts;
  } rows[] = {
      {"本地连接框3", 24, 72, 40, {{"按钮7", "控制面板"}, {"按钮44", "注册表"}, {"按钮88", "命令行"}, {"按钮12", "记事本"}, {"按钮13", "写字板"}, {"按钮14", "计算器"}}, {8, 91, 174, 259, 345, 426}},
      {"本地连接框3", 72, 72, 40, {{"按钮15", "任务管理器"}, {"按钮16", "资源管理器"}, {"按钮20", "设备管理器"}, {"按钮59", "屏幕截图"}, {"按钮54", "屏幕键盘"}, {"按钮58", "画图板"}}, {8, 91, 174, 259, 345, 426}},
      {"本地连接框3", 120, 72, 40, {{"按钮29", "磁盘管理"}, {"按钮19", "Directx诊断工具"}, {"按钮45", "显示时间"}, {"按钮23", "注销"}, {"按钮10", "关机"}, {"按钮11", "重启"}}, {8, 90, 173, 259, 345, 425}},
      {"本地连接框4", 24, 72, 40, {{"按钮22", "WMI控件"}, {"按钮18", "启动管理"}, {"按钮25", "性能监测器"}, {"按钮28", "字符映射表"}, {"按钮21", "控制台"}, {"按钮30", "本机用户和组 "}}, {16, 96, 176, 256, 336, 416}},
      {"本地连接框4", 80, 72, 40, {{"按钮31", "计算机管理"}, {"按钮43", "事件查看器"}, {"按钮33", "本地安全策略"}, {"按钮34", "本地服务设置"}, {"按钮35", "组策略"}, {"按钮36", "组策略结果集"}}, {16, 96, 176, 256, 336, 416}},
      {"本地连接框4", 136, 72, 40, {{"按钮37", "磁盘检查程序"}, {"按钮6", "游戏控制器"}, {"按钮27", "添加打印机"}, {"按钮60", "证书管理"}, {"按钮26", "磁盘清理"}, {"按钮56", "检查系统版本"}}, {16, 96, 176, 256, 336, 416}},
      {"本地连接框6", 16, 72, 40, {{"按钮40", "添加删除程序"}, {"按钮39", "IE设置"}, {"按钮24", "显示器设置"}, {"按钮32", "外观设置"}, {"按钮46", "屏幕保护"}, {"按钮47", "轻松访问中心"}}, {16, 96, 176, 256, 336, 416}},
      {"本地连接框6", 72, 72, 40, {{"按钮48", "默认打开项"}, {"按钮49", "鼠标设置"}, {"按钮50", "键盘设置"}, {"按钮51", "声音"}, {"按钮52", "区域和语言设置"}, {"按钮53", "造字程序"}}, {16, 96, 176, 256, 336, 416}},
      {"本地连接框6", 128, 72, 40, {{"按钮38", "系统属性"}, {"按钮55", "ODBC数据源"}, {"按钮41", "共享文件夹"}, {"按钮8", "加密工具"}, {"按钮17", "远程桌面"}, {"按钮42", "桌面图标设置"}}, {16, 96, 176, 256, 336, 416}},
      {"本地连接框8", 9, 98, 32, {{"按钮57", "启动计算机锁"}}, {63}},
      {"本地连接框8", 8, 98, 32, {{"按钮67", "重建图标缓存"}, {"按钮68", "右键添加管理员权限"}, {"按钮69", "取消右键添加管理员权限"}}, {176, 288, 400}},
  };
  for (const Row& r : rows) {
    for (std::size_t i = 0; i < r.buttons.size(); ++i) {
      ExpectPlaced({r.buttons[i].first, K::Button, r.buttons[i].second, r.lefts[i], r.top, r.width, r.height},
                   r.container);
    }
  }
  EXPECT_EQ(Find("本地连接框4")->width, 503);
  EXPECT_EQ(Find("本地连接框6")->height, 263);
}

TEST_F(MainWindowLayout, WindowTabsTreeColumnsAndTimer) {
  const rt::WindowLayout& w = Main();
  EXPECT_TEXT_EQ(std::string(w.caption), "KorvaneV3.0");
  EXPECT_EQ(w.left, 50);
  EXPECT_EQ(w.top, 50);
  EXPECT_EQ(w.width, 553);
  EXPECT_EQ(w.height, 661);

  EXPECT_TEXT_EQ(ui.State(ui::main::功能选择夹).items,
            (std::vector<std::string>{"网络相关", "系统综合管理", "系统信息", "系统服务优化",
                                      "系统垃圾清理", "开机启动项", "多网卡信息"}));
  EXPECT_EQ(ui.State(ui::main::功能选择夹).selected, 0);
  EXPECT_TEXT_EQ(ui.State(ui::main::树型框1).items, (std::vector<std::string>{"系统信息", "硬件信息"}));
  rt::headless::ControlState columns = ui.State(ui::main::超级列表框1);
  EXPECT_TEXT_EQ(columns.items, (std::vector<std::string>{"启动项名称", "软件路径"}));
  EXPECT_EQ(columns.columnWidths, (std::vector<int>{120, 385}));
  EXPECT_EQ(ui.TimerInterval(ui::main::时钟1), 0);
  EXPECT_EQ(ui.State(ui::main::进度条1).progress, 0);
  for (rt::ComponentRef empty : {ui::main::组合框1, ui::main::列表框1, ui::main::列表框2}) {
    EXPECT_TRUE(ui.State(empty).items.empty());
  }
}

TEST_F(MainWindowLayout, MenusInOrder) {
  struct Menu {
    const char* caption;
    std::vector<std::string> items;
  } expected[] = {
      {"菜单", {"显示窗口", "隐藏窗口", "退出"}},
      {"系统常用程序", {"打开记事本", "打开写字本", "打开计算器"}},
      {"关闭计算机", {"注销", "关机", "重启"}},
      {"帮助", {"使用说明", "关于"}},
      {"友情论坛", {}},
  };
  auto menus = Main().menus;
  ASSERT_EQ(menus.size(), std::size(expected));
  std::set<std::string> captions;
  for (std::size_t i = 0; i < menus.size(); ++i) {
    EXPECT_TEXT_EQ(std::string(menus[i].caption), expected[i].caption);
    std::vector<std::string> items;
    for (const rt::MenuItemLayout& item : menus[i].items) {
      items.push_back(item.caption);
      EXPECT_TRUE(captions.insert(item.caption).second) << testing_support::Utf8(item.caption);  // captions are unique
    }
    if (i == 4) {
      EXPECT_EQ(items.size(), 4u);
    } else {
      EXPECT_TEXT_EQ(items, expected[i].items);
    }
  }
}

TEST_F(MainWindowLayout, NamesAndIdsAreUniqueAndStylesAsLaidOut) {
  std::set<std::string> names;
  std::set<std::uint32_t> ids;
  for (const ControlLayout& c : Main().controls) {
    EXPECT_TRUE(names.insert(c.name).second) << testing_support::Utf8(c.name);
    EXPECT_TRUE(ids.insert(c.id).second) << testing_support::Utf8(c.name);
    if (c.kind == K::GroupBox) {
      EXPECT_EQ(c.textColour, rt::Rgb(0, 128, 0)) << testing_support::Utf8(c.name);
    }
    if (c.kind == K::Label && std::string(c.name) != "标签1") {
      EXPECT_EQ(c.textColour, rt::kDefaultColour) << testing_support::Utf8(c.name);
    }
  }
  for (const rt::MenuLayout& m : Main().menus) {
    EXPECT_TRUE(ids.insert(m.id).second);
    for (const rt::MenuItemLayout& item : m.items) EXPECT_TRUE(ids.insert(item.id).second);
  }
  EXPECT_EQ(Find("标签1")->textColour, rt::Rgb(0, 0, 255));
  for (const char* name : {"编辑框1", "编辑框2", "编辑框3", "编辑框4", "编辑框6", "编辑框7", "编辑框9", "计算机名_编辑框"}) {
    EXPECT_EQ(Find(name)->textColour, rt::Rgb(0, 96, 192)) << testing_support::Utf8(name);
    EXPECT_EQ(Find(name)->backColour, rt::Rgb(255, 255, 255)) << testing_support::Utf8(name);
    EXPECT_FALSE(Find(name)->multiLine) << testing_support::Utf8(name);
  }
  EXPECT_EQ(Find("方案名")->textColour, rt::Rgb(0, 0, 0));
  const ControlLayout* multi = Find("编辑框5");
  EXPECT_EQ(multi->textColour, rt::Rgb(0, 128, 0));
  EXPECT_TRUE(multi->multiLine);
  EXPECT_TRUE(multi->verticalScroll);
  EXPECT_EQ(multi->font.height, 14);
  EXPECT_EQ(multi->font.charset, 134);
  EXPECT_EQ(multi->font.face, nullptr);
  EXPECT_TEXT_EQ(std::string(Find("功能选择夹")->font.face), "宋体");
  EXPECT_EQ(Find("功能选择夹")->font.height, 12);
  EXPECT_FALSE(Find("功能选择夹")->font.bold);
}

}  // namespace
