"""The adapter panel of the page 网络相关 on the real program: discovery lists the Ethernet
adapters that devcon finds and ipconfig shows, selecting one shows its settings, 保存 writes them
to the registry and restarts the adapter, and 网络属性无线网卡 opens the connections applet."""

import time
import unittest

import kvharness
import layout_source

CAPTION = "KorvaneV3.0"
CLASS_KEY = r"HKLM\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}"
NETWORK_KEY = r"HKLM\SYSTEM\CurrentControlSet\Control\Network\{4D36E972-E325-11CE-BFC1-08002BE10318}"
INTERFACES_KEY = r"HKLM\SYSTEM\CurrentControlSet\Services\Tcpip\Parameters\Interfaces"
POLICY_KEY = r"HKCU\Software\Policies\Microsoft\Windows\Network Connections"

STATIC = dict(subkey="0000", desc="Realtek PCIe GBE 网卡", guid="{11111111-2222-3333-4444-555555555555}",
              device=r"PCI\VEN_10EC&DEV_8168", connection="本地连接", lower="ethernet")
WAN = dict(subkey="0001", desc="WAN Miniport (PPPOE)", guid="{66666666-2222-3333-4444-555555555555}",
           device="ms_pppoeminiport", connection="宽带连接", lower="ppp")
DHCP = dict(subkey="0002", desc="Intel(R) PRO/1000 MT", guid="{77777777-2222-3333-4444-555555555555}",
            device=r"PCI\VEN_8086&DEV_100E", connection="本地连接 2", lower="ethernet")

IPCONFIG = ("\r\nWindows IP 配置\r\n\r\n以太网适配器 本地连接:\r\n\r\n   IPv4 地址 . . . : 192.168.1.10\r\n"
            "\r\n以太网适配器 本地连接 2:\r\n\r\n   IPv4 地址 . . . : 10.0.0.23\r\n")
DEVCON_FIND = "PCI\\VEN_10EC&DEV_8168\\4&1: Realtek\r\n1 matching device(s) found.\r\n"


def multi_sz_hex(text):
    return (text.encode("gbk") + b"\0\0").hex()


def seed_adapters(env, d):
    """A static and a DHCP Ethernet adapter, a PPP one between them, and the stand-in tools."""
    for n in range(6):
        d.reg_del(rf"{CLASS_KEY}\{n:04d}")
    for a in (STATIC, WAN, DHCP):
        key = rf"{CLASS_KEY}\{a['subkey']}"
        d.reg_set(key + r"\Linkage", "UpperBind", "REG_MULTI_SZ", "Tcpip")
        d.reg_set(key + r"\Ndi\Interfaces", "LowerRange", "REG_SZ", a["lower"])
        d.reg_set(key, "DriverDesc", "REG_SZ", a["desc"])
        d.reg_set(key, "NetCfgInstanceId", "REG_SZ", a["guid"])
        d.reg_set(key, "MatchingDeviceId", "REG_SZ", a["device"])
        d.reg_set(rf"{NETWORK_KEY}\{a['guid']}\Connection", "Name", "REG_SZ", a["connection"])
    static = rf"{INTERFACES_KEY}\{STATIC['guid']}"
    d.reg_set(static, "EnableDHCP", "REG_DWORD", "0")
    d.reg_set(static, "IPAddress", "REG_MULTI_SZ", "192.168.1.10")
    d.reg_set(static, "SubnetMask", "REG_MULTI_SZ", "255.255.255.0")
    d.reg_set(static, "DefaultGateway", "REG_MULTI_SZ", "192.168.1.1", "192.168.1.254")
    d.reg_set(static, "NameServer", "REG_SZ", "8.8.8.8,8.8.4.4")
    dhcp = rf"{INTERFACES_KEY}\{DHCP['guid']}"
    d.reg_set(dhcp, "EnableDHCP", "REG_DWORD", "1")
    d.reg_set(dhcp, "DhcpIPAddress", "REG_SZ", "10.0.0.23")
    d.reg_set(dhcp, "DhcpSubnetMask", "REG_SZ", "255.0.0.0")
    d.reg_set(dhcp, "DhcpDefaultGateway", "REG_MULTI_SZ", "10.0.0.1")
    d.reg_set(dhcp, "DhcpNameServer", "REG_SZ", "10.0.0.2 10.0.0.3")
    d.reg_set(POLICY_KEY, "NC_EnableAdminProhibits", "REG_DWORD", "1")
    env.stand_in("devcon", DEVCON_FIND)
    env.stand_in("ipconfig", IPCONFIG)
    env.stand_in("rundll32", "")


class AdapterPanelTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.env = kvharness.current()
        cls.layout = layout_source.load()
        cls.ids = {name: cls.layout.control(name).id for name in (
            "组合框1", "IP编辑框1", "IP编辑框2", "IP编辑框3", "IP编辑框4", "IP编辑框5",
            "透明标签1", "修改_按钮", "按钮62", "按钮63")}
        cls.d = cls.env.driver()
        seed_adapters(cls.env, cls.d)
        cls.d.start(cls.env.korvane)
        cls.d.wait_window(CAPTION)
        # The start-up's discovery has run by now; the tests count only their own devcon runs.
        cls.env.clear_tool_calls()

    @classmethod
    def tearDownClass(cls):
        try:
            cls.env.screenshot(kvharness.REPO / "build" / "e2e-adapter-panel.png")
        finally:
            cls.d.kill()
            cls.d.close()

    def boxes(self):
        return [self.d.ip(self.ids[f"IP编辑框{n}"]) for n in range(1, 6)]

    def label(self):
        return self.d.text(self.ids["透明标签1"])

    def wait_items(self, expected, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            items = self.d.items(self.ids["组合框1"])
            if items["items"] == expected or time.monotonic() > deadline:
                return items
            time.sleep(0.2)

    def refresh_and_wait(self):
        self.d.click(self.ids["按钮62"])
        return self.wait_items([STATIC["desc"], DHCP["desc"]])

    def test_1_refresh_lists_the_ethernet_adapters_devcon_and_ipconfig_find(self):
        items = self.refresh_and_wait()
        self.assertEqual(items, {"items": [STATIC["desc"], DHCP["desc"]], "selected": 0})
        finds = [c["args"] for c in self.env.tool_calls("devcon") if c["args"][:1] == ["find"]]
        self.assertEqual(finds, [["find", STATIC["device"]], ["find", DHCP["device"]]])
        self.assertEqual(self.boxes(), ["192.168.1.10", "255.255.255.0", "192.168.1.1", "8.8.8.8", "8.8.4.4"])
        self.assertEqual(self.label(), "手动修改")

    def test_2_selecting_each_adapter_shows_its_settings(self):
        self.d.select(self.ids["组合框1"], 1)
        self.assertEqual(self.boxes(), ["10.0.0.23", "255.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3"])
        self.assertEqual(self.label(), "自动分配")
        self.d.select(self.ids["组合框1"], 0)
        self.assertEqual(self.boxes(), ["192.168.1.10", "255.255.255.0", "192.168.1.1", "8.8.8.8", "8.8.4.4"])
        self.assertEqual(self.label(), "手动修改")

    def test_3_save_writes_the_settings_restarts_the_adapter_and_refreshes(self):
        self.d.select(self.ids["组合框1"], 0)
        for n, address in enumerate(["192.168.5.20", "255.255.0.0", "192.168.5.1", "114.114.114.114",
                                     "223.5.5.5"], 1):
            self.d.setip(self.ids[f"IP编辑框{n}"], address)
        self.env.clear_tool_calls()
        self.d.click(self.ids["修改_按钮"], wait_ms=300)
        self.d.wait_text(self.ids["透明标签1"], "修改完成")

        key = rf"{INTERFACES_KEY}\{STATIC['guid']}"
        self.assertEqual(self.d.reg_get(key, "IPAddress"),
                         {"type": "REG_MULTI_SZ", "hex": multi_sz_hex("192.168.5.20"), "items": ["192.168.5.20"]})
        self.assertEqual(self.d.reg_get(key, "SubnetMask")["hex"], multi_sz_hex("255.255.0.0"))
        self.assertEqual(self.d.reg_get(key, "DefaultGateway")["hex"], multi_sz_hex("192.168.5.1"))
        self.assertEqual(self.d.reg_get(key, "NameServer"),
                         {"type": "REG_SZ", "hex": b"114.114.114.114,223.5.5.5\0".hex(),
                          "text": "114.114.114.114,223.5.5.5"})
        self.assertEqual(self.d.reg_get(key, "EnableDHCP"), {"type": "REG_DWORD", "hex": "00000000", "number": 0})
        restarts = [c["args"] for c in self.env.tool_calls("devcon") if c["args"][:1] != ["find"]]
        self.assertEqual(restarts, [["disable", STATIC["device"]], ["enable", STATIC["device"]]])

        # After a second the panel empties, and the refresh's discovery fills it again.
        self.d.wait_text(self.ids["透明标签1"], "手动修改")
        self.assertEqual(self.d.items(self.ids["组合框1"]),
                         {"items": [STATIC["desc"], DHCP["desc"]], "selected": 0})
        self.assertEqual(self.boxes(), ["192.168.5.20", "255.255.0.0", "192.168.5.1", "114.114.114.114",
                                        "223.5.5.5"])

    def test_5_saving_with_the_second_adapter_selected_writes_that_adapter(self):
        self.d.select(self.ids["组合框1"], 1)
        self.assertEqual(self.label(), "自动分配")
        for n, address in enumerate(["10.0.0.50", "255.0.0.0", "10.0.0.1", "10.0.0.2", ""], 1):
            self.d.setip(self.ids[f"IP编辑框{n}"], address)
        self.env.clear_tool_calls()
        self.d.click(self.ids["修改_按钮"], wait_ms=300)
        self.d.wait_text(self.ids["透明标签1"], "修改完成")
        key = rf"{INTERFACES_KEY}\{DHCP['guid']}"
        self.assertEqual(self.d.reg_get(key, "IPAddress")["items"], ["10.0.0.50"])
        self.assertEqual(self.d.reg_get(key, "EnableDHCP")["number"], 0)
        restarts = [c["args"] for c in self.env.tool_calls("devcon") if c["args"][:1] != ["find"]]
        self.assertEqual(restarts, [["disable", DHCP["device"]], ["enable", DHCP["device"]]])
        self.wait_items([STATIC["desc"], DHCP["desc"]])

    def test_6_the_dots_grow_on_the_real_timer_while_no_adapter_is_up(self):
        # ipconfig's output while no adapter is up is exactly 33 bytes: the timer goes on.
        self.env.set_stand_in_answer("ipconfig", "x" * 33)
        try:
            self.d.click(self.ids["按钮62"])
            for dots in range(1, 4):
                self.d.wait_text(self.ids["透明标签1"], "重新获取IP" + "." * dots, 5000)
            self.assertEqual(self.d.items(self.ids["组合框1"])["items"], [])
        finally:
            self.env.set_stand_in_answer("ipconfig", IPCONFIG)
        self.wait_items([STATIC["desc"], DHCP["desc"]])

    def test_4_network_properties_clears_the_policy_and_opens_the_applet(self):
        self.env.clear_tool_calls()
        self.d.click(self.ids["按钮63"])
        self.assertEqual(self.d.reg_get(POLICY_KEY, "NC_EnableAdminProhibits")["number"], 0)
        deadline = time.monotonic() + 10
        while not self.env.tool_calls("rundll32") and time.monotonic() < deadline:
            time.sleep(0.2)
        calls = self.env.tool_calls("rundll32")
        self.assertEqual(len(calls), 1)
        self.assertEqual(calls[0]["args"][0], "shell32.dll,Control_RunDLL")
        self.assertEqual(calls[0]["args"][1].lower(), r"c:\windows\system32\ncpa.cpl")


class AdapterPanelWithoutAdaptersTest(unittest.TestCase):
    """No Ethernet adapter: the box says so, and nothing is selected but that item."""

    def test_no_adapter_lists_the_not_found_item(self):
        env = kvharness.current()
        d = env.driver()
        self.addCleanup(d.close)
        for n in range(6):
            d.reg_del(rf"{CLASS_KEY}\{n:04d}")
        env.stand_in("devcon", DEVCON_FIND)
        env.stand_in("ipconfig", IPCONFIG)
        d.start(env.korvane)
        d.wait_window(CAPTION)
        combo = layout_source.load().control("组合框1").id
        d.click(layout_source.load().control("按钮62").id)
        deadline = time.monotonic() + 30
        while d.items(combo)["items"] != ["未发现网卡信息"] and time.monotonic() < deadline:
            time.sleep(0.2)
        self.assertEqual(d.items(combo), {"items": ["未发现网卡信息"], "selected": 0})
        d.kill()


class TempFolderWithABlankTest(unittest.TestCase):
    """A temporary-files folder whose path holds a blank: the real cmd still redirects into the
    scratch file there, and discovery lists the adapters."""

    FOLDER = r"C:\kv temp"

    def test_discovery_through_a_folder_with_a_blank(self):
        env = kvharness.current()
        setup = env.driver()
        self.addCleanup(setup.close)
        seed_adapters(env, setup)
        env.unix_path(self.FOLDER).mkdir(exist_ok=True)
        d = env.driver()
        self.addCleanup(d.close)
        d.setenv("TEMP", self.FOLDER)
        d.setenv("TMP", self.FOLDER)
        d.start(env.korvane)
        d.wait_window(CAPTION)
        layout = layout_source.load()
        combo = layout.control("组合框1").id
        # While no adapter is up (33 bytes of ipconfig output) the refresh tick's output stays in
        # the scratch file: in the folder with the blank.
        scratch = env.unix_path(self.FOLDER + r"\FindD.net")
        env.set_stand_in_answer("ipconfig", "x" * 33)
        try:
            d.click(layout.control("按钮62").id)
            deadline = time.monotonic() + 15
            while time.monotonic() < deadline and not (
                    scratch.exists() and scratch.read_bytes() == b"x" * 33):
                time.sleep(0.2)
            self.assertEqual(scratch.read_bytes(), b"x" * 33)
        finally:
            env.set_stand_in_answer("ipconfig", IPCONFIG)
        deadline = time.monotonic() + 30
        while d.items(combo)["items"] != [STATIC["desc"], DHCP["desc"]] and time.monotonic() < deadline:
            time.sleep(0.2)
        # The discovery's redirections went there too: it read both adapters' output back.
        self.assertEqual(d.items(combo)["items"], [STATIC["desc"], DHCP["desc"]])
        d.kill()


class DiscoveryWorkerTest(unittest.TestCase):
    """The real backend with two discovery workers racing the user-interface thread's handlers,
    and the program exiting while they run: no deadlock, and the globals outlive the workers."""

    def test_exit_waits_for_the_workers_before_the_globals_are_released(self):
        env = kvharness.current()
        d = env.driver()
        try:
            seed_adapters(env, d)
            result = env.unix_path(r"C:\kvworker.txt")
            result.unlink(missing_ok=True)
            d.start(env.program("kvworkercheck.exe"), r"C:\kvworker.txt")
            self.assertEqual(d.wait_exit(60000), 0)
            self.assertEqual(result.read_text().split(), ["items=2", "guids=2", "runs=2"])
        finally:
            d.close()

    def test_exit_waits_ten_seconds_at_most_for_a_worker_held_by_a_hanging_tool(self):
        env = kvharness.current()
        d = env.driver()
        try:
            seed_adapters(env, d)
            env.set_stand_in_answer("devcon", DEVCON_FIND, hang_ms=40000)
            result = env.unix_path(r"C:\kvworker.txt")
            result.unlink(missing_ok=True)
            begun = time.monotonic()
            d.start(env.program("kvworkercheck.exe"), r"C:\kvworker.txt")
            self.assertEqual(d.wait_exit(35000), 0)
            self.assertLess(time.monotonic() - begun, 30)
            # The workers still ran: the exit routine, which would release what they use, did not.
            self.assertFalse(result.exists())
        finally:
            env.set_stand_in_answer("devcon", DEVCON_FIND)
            d.close()


if __name__ == "__main__":
    unittest.main()
