"""The hardware tree of page 系统信息 filled by the real program on Wine's WMI.

The program's start-up sequence, which fills the tree in the finished program, is not in this
build yet: kvsysinfocheck.exe (tools/sysinfo_check.cpp) is the real backend and program whose
MainWindow runs FillSystemInfoTree when created, and nothing else. What the tree must show is
computed here from a WMI query of our own (kvwmiprobe.exe) and Wine's computer name."""

import json
import time
import unittest

import kvharness

CAPTION = "KorvaneV3.0"
TABS, TREE = 1001, 1112
RESULT = r"C:\kvsysinfo-result.txt"

# The lines of each key as the program builds them: (label, property) for a plain value,
# (label, first, second) for the resolution, (label, property, divisor, unit) for a size.
GIGA, MEGA, KILO = 1024 ** 3, 1024 ** 2, 1024
CIM_UINT32 = 19
KEYS = {
    1: ("Win32_ComputerSystem", [("", "Name")]),
    2: ("Win32_baseboard", [("主板.型号:", "product")]),
    3: ("Win32_Processor", [("CPU.序列号:", "ProcessorId")]),
    4: ("Win32_DiskDrive", [
        ("硬盘.型号:", "Model"), ("硬盘.介质类型:", "MediaType"), ("硬盘.制造商:", "Manufacturer"),
        ("硬盘.描述:", "Description"), ("硬盘.磁头柱面数:", "TotalCylinders"),
        ("硬盘.磁头数:", "TotalHeads"), ("硬盘.磁道扇区:", "SectorsPerTrack"),
        ("硬盘.大小:", "Size", GIGA, "GB")]),
    5: ("Win32_PhysicalMedia", [("硬盘.序列号:", "SerialNumber")]),
    6: ("Win32_SoundDevice", [
        ("声卡.型号:", "Caption"), ("声卡.描述:", "Description"), ("声卡.名称:", "Name"),
        ("声卡.制造商:", "Manufacturer")]),
    7: ("Win32_VideoController", [
        ("显卡.型号:", "Caption"),
        ("显卡.当前屏幕分辨率:", "CurrentHorizontalResolution", "CurrentVerticalResolution"),
        ("显卡.视频构架:", "VideoArchitecture"), ("显卡.存储器类型:", "VideoMemoryType"),
        ("显卡.显存:", "AdapterRAM", MEGA, "MB"), ("显卡.当前位像素:", "CurrentBitsPerPixel"),
        ("显卡.名称:", "Description"), ("显卡.最大刷新率:", "MaxRefreshRate"),
        ("显卡.最低刷新率:", "MinRefreshRate"), ("显卡.适配器DAC类型:", "AdapterDACType"),
        ("显卡.视频处理器型号:", "VideoProcessor")]),
    8: ("Win32_BIOS", [
        ("BIOS.版本号:", "Name"), ("BIOS.制造商:", "Manufacturer"), ("BIOS.安装日期:", "InstallDate"),
        ("BIOS.标题:", "Caption"), ("BIOS.序列号:", "SerialNumber"),
        ("BIOS.SMBIOS的BIOS版本:", "SMBIOSBIOSVersion"), ("BIOS.基本的BIOS:", "PrimaryBIOS")]),
    9: ("Win32_LogicalMemoryConfiguration", [("内存.大小:", "TotalPhysicalMemory", KILO, "MB")]),
    10: ("Win32_NetworkAdapterConfiguration", [("", "MACAddress")]),
    11: ("Win32_CDROMDrive", [
        ("光驱.盘符:", "Drive"), ("光驱.类型:", "Manufacturer"), ("光驱.描述:", "Description"),
        ("光驱.厂家及型号:", "Caption")]),
    12: ("Win32_OperatingSystem", [
        ("操作系统.名称及位置:", "Name"), ("操作系统.类型:", "OSType"), ("操作系统.代码集:", "CodeSet"),
        ("操作系统.安装日期:", "InstallDate"), ("操作系统.分页文件大小:", "SizeStoredInPagingFiles"),
        ("操作系统.名称:", "Caption"), ("操作系统.内存大小:", "TotalVisibleMemorySize", KILO, "MB")]),
    13: ("Win32_CacheMemory", [
        ("高速缓存.级别:", "Level"), ("高速缓存.写入策略:", "WritePolicy"),
        ("高速缓存.正确的错误:", "ErrorCorrectType"), ("高速缓存.缓存类型:", "CacheType"),
        ("高速缓存.结合力:", "Associativity"), ("高速缓存.更换政策:", "ReplacementPolicy")]),
    14: ("Win32_SystemSlot", [("系统插槽.名称:", "SlotDesignation"), ("系统插槽.最大数据宽度:", "MaxDataWidth")]),
}
# The steps of the fill: key, prefix of a one-item step (None: one item per line), top item.
STEPS = [(1, "计算机名：", 0), (12, None, 0), (2, None, 1), (3, None, 1), (4, None, 1), (5, "", 1),
         (6, None, 1), (7, None, 1), (8, None, 1), (9, None, 1), (10, "MAC：", 1), (11, None, 1),
         (13, None, 1), (14, None, 1)]


def value_text(value):
    """A probe value as the script's concatenation writes it."""
    if value is None:
        return ""
    if isinstance(value, bool):
        return "True" if value else "False"
    return str(value)


def unsigned(probed):
    """The value of a probed property; a uint32 travels as a signed 32-bit automation number."""
    value = probed["value"]
    if probed["cim"] == CIM_UINT32 and isinstance(value, int) and value < 0:
        value += 2 ** 32
    return value


def expected_reply(key, probe):
    class_name, lines = KEYS[key]
    instances = probe[class_name.lower()]["instances"]
    if key == 10:
        instances = [i for i in instances if i.get("IPEnabled", {}).get("value") is True]
    if not instances:
        return ""
    values = {name.lower(): unsigned(v) for name, v in instances[0].items()}
    texts = []
    for label, prop, *rest in lines:
        value = values.get(prop.lower())   # a property Wine's class lacks reads as null
        if len(rest) == 2:
            divisor, unit = rest
            text = "" if value is None else str(round(float(value) / divisor))
            texts.append(label + text + unit)
        elif len(rest) == 1:
            texts.append(label + value_text(value) + "×" + value_text(values.get(rest[0].lower())))
        else:
            texts.append(label + value_text(value))
    return "\r\n".join(texts).strip(" \t\r\n\u3000")


def start_and_fill(env, d):
    """Starts kvsysinfocheck.exe in driver `d` and waits for its fill to end; the result line."""
    result_file = env.unix_path(RESULT)
    result_file.unlink(missing_ok=True)
    d.start(env.program("kvsysinfocheck.exe"), RESULT)
    d.wait_window(CAPTION)
    deadline = time.monotonic() + 120
    while not result_file.exists() and time.monotonic() < deadline:
        time.sleep(0.2)
    return result_file.read_text() if result_file.exists() else ""


class SystemInfoTreeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.env = kvharness.current()
        classes = sorted({class_name for class_name, _ in KEYS.values()})
        result = cls.env.wine(cls.env.program("kvwmiprobe.exe"), *classes, timeout=120)
        cls.probe = {}
        for line in result.stdout.decode("ascii").splitlines():
            entry = json.loads(line)
            cls.probe[entry["class"].lower()] = entry
        cls.computer_name = cls.env.wine("cmd", "/c", "echo %COMPUTERNAME%").stdout.decode().strip()

        cls.d = cls.env.driver()
        cls.fill_result = start_and_fill(cls.env, cls.d)
        cls.tree = cls.d.tree(TREE)

    @classmethod
    def tearDownClass(cls):
        cls.d.kill()
        cls.d.close()

    def children(self, top):
        return [item["text"] for item in self.tree[top]["children"]]

    def expected_items(self, top):
        items = []
        for key, prefix, parent in STEPS:
            if parent != top:
                continue
            reply = expected_reply(key, self.probe)
            if prefix is not None:
                items.append(prefix + reply)
            elif reply:
                items.extend(reply.split("\r\n"))
        return items

    def test_the_fill_ends(self):
        self.assertTrue(self.fill_result.startswith("filled ms="), "the fill did not end")

    def test_the_two_top_items_carry_their_children_and_nothing_deeper(self):
        self.assertEqual([item["text"] for item in self.tree], ["系统信息", "硬件信息"])
        for top in self.tree:
            self.assertTrue(top["children"], top["text"])
            self.assertEqual([c for c in top["children"] if c["children"]], [])

    def test_the_computer_name_item_is_wines_computer_name(self):
        self.assertTrue(self.computer_name)
        self.assertEqual(self.children(0)[0], "计算机名：" + self.computer_name)

    def test_the_operating_system_lines_are_what_wines_wmi_says(self):
        os_lines = self.children(0)[1:]
        self.assertEqual(len(os_lines), 7)
        self.assertEqual(os_lines, self.expected_items(0)[1:])
        caption = self.probe["win32_operatingsystem"]["instances"][0]["Caption"]["value"]
        self.assertEqual(os_lines[5], "操作系统.名称:" + caption.strip())

    def test_the_hardware_items_are_what_wines_wmi_says(self):
        self.assertEqual(self.children(1), self.expected_items(1))

    def test_classes_wines_wmi_does_not_know_give_their_empty_items(self):
        unknown = [KEYS[key][0] for key, _, _ in STEPS
                   if self.probe[KEYS[key][0].lower()]["definition"] != "0x00000000"]
        self.assertTrue(unknown, "Wine's WMI knows every class here: nothing shows the empty items")
        groups = {item.split(":")[0].split(".")[0].split("：")[0] for item in self.children(1)}
        for class_name in unknown:
            label = next(lines[0][0] for name, lines in KEYS.values() if name == class_name)
            self.assertNotIn(label.split(".")[0], groups, class_name)

    def test_the_program_goes_on_after_the_fill(self):
        self.assertEqual(self.d.items(TABS)["selected"], 0)
        self.assertTrue(self.d.info("main")["visible"])


class SystemInfoWithoutWmiTest(unittest.TestCase):
    """WMI's library is switched off for kvsysinfocheck.exe alone: every connection fails."""

    OVERRIDES = r"HKCU\Software\Wine\AppDefaults\kvsysinfocheck.exe\DllOverrides"

    def test_a_failed_connection_leaves_the_one_item_steps_alone(self):
        env = kvharness.current()
        d = env.driver()
        try:
            d.reg_set(self.OVERRIDES, "wbemprox", "REG_SZ", "")
            self.assertTrue(start_and_fill(env, d), "the fill did not end")
            tree = d.tree(TREE)
            self.assertEqual([(i["text"], [c["text"] for c in i["children"]]) for i in tree],
                             [("系统信息", ["计算机名："]), ("硬件信息", ["", "MAC："])])
        finally:
            d.reg_del(self.OVERRIDES.rsplit("\\", 1)[0])
            d.kill()
            d.close()


class SystemInfoCloseTest(unittest.TestCase):
    def test_the_window_closes_with_exit_code_0_after_the_fill(self):
        env = kvharness.current()
        d = env.driver()
        try:
            self.assertTrue(start_and_fill(env, d), "the fill did not end")
            d.close_window()
            self.assertEqual(d.wait_exit(10000), 0)
        finally:
            d.kill()
            d.close()


if __name__ == "__main__":
    unittest.main()
