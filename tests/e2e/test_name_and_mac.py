"""The computer-name and MAC-address changes of the frame 信息修改 on the real program: the four
buttons write the registry, restart the adapter through devcon (a stand-in found by cmd's search)
and report every step on standard output, first redirected to a file, then in a console."""

import json
import re
import time
import unittest

import kvharness
import layout_source

CAPTION = "KorvaneV3.0"
CLASS_KEY = r"HKLM\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}"
NAME_VALUES = [
    (r"HKLM\System\CurrentControlSet\Control\ComputerName\ActiveComputerName", "ComputerName"),
    (r"HKLM\System\CurrentControlSet\Control\ComputerName\ComputerName", "ComputerName"),
    (r"HKLM\System\CurrentControlSet\Services\Tcpip\Parameters", "NV Hostname"),
    (r"HKLM\System\CurrentControlSet\Services\Tcpip\Parameters", "Hostname"),
]

# Subkeys 0001 to 0010 are looked at: 0001 and 0003 hold stored addresses, 0002, 0005 (in lower
# case) and 0010 are PCI devices, so the last of them, 0010, is chosen; 0000 and 0011 are not
# looked at.
SUBKEYS = {
    "0000": {"ComponentId": r"PCI\VEN_AAAA&DEV_0000"},
    "0001": {"ComponentId": "ms_pppoeminiport", "NetworkAddress": "00E04C123456"},
    "0002": {"ComponentId": r"PCI\VEN_10EC&DEV_8168&SUBSYS_816810EC"},
    "0003": {"ComponentId": r"ROOT\NET\0000", "NetworkAddress": "0011"},
    "0005": {"ComponentId": r"pci\ven_8086&dev_100e"},
    "0010": {"ComponentId": r"PCI\VEN_1AF4&DEV_1000&SUBSYS_00011AF4&REV_00"},
    "0011": {"ComponentId": r"PCI\VEN_FFFF&DEV_FFFF"},
}
CHOSEN = "0010"
DEVICE = r"PCI\VEN_1AF4"
OLD_ADDRESSES = ">原网卡地址为：00-E0-4C-12-34-56\r\n>原网卡地址为：00-11----\r\n"
RESTARTED = "PCI\\VEN_1AF4&DEV_1000\\3&13C0B0C5&0&18: Restarted\r\n1 device(s) restarted.\r\n"
NOT_RESTARTED = "PCI\\VEN_1AF4&DEV_1000\\3&13C0B0C5&0&18: Requires reboot\r\nNo devices restarted.\r\n"
# The temporary folder holds a blank, so the restart command must quote the path after ">".
TEMP_FOLDER = r"C:\kv temp"

GREEN, RED = 0x0A, 0x0C
SERVICE_PAGE = 3
SERVICES_DONE = "清理完毕！稍后请手动重启计算机生效"
SERVICE_STEPS = 130
RESTORE_BATCH = "恢复系统默认服务.bat"


def seed_class_subkeys(d):
    for n in range(12):
        d.reg_del(rf"{CLASS_KEY}\{n:04d}")
    for subkey, values in SUBKEYS.items():
        for name, data in values.items():
            d.reg_set(rf"{CLASS_KEY}\{subkey}", name, "REG_SZ", data)


def remove_class_subkeys(d):
    for n in range(12):
        d.reg_del(rf"{CLASS_KEY}\{n:04d}")


def reg_sz(text):
    return {"type": "REG_SZ", "hex": (text.encode("gbk") + b"\0").hex(), "text": text}


def saved_names(d):
    """The four computer-name values as they are, for restore_names."""
    return [d.reg_get(key, name) for key, name in NAME_VALUES]


def restore_names(d, saved):
    """Puts the four values back, so that later tests find the prefix's own computer name."""
    for (key, name), value in zip(NAME_VALUES, saved):
        if value is None:
            d.reg_del(key, name)
        else:
            d.reg_set(key, name, value["type"], value["text"])


class NameAndMacTest(unittest.TestCase):
    """One program run with its standard output going to a file; each test reads what its
    button added to that file."""

    @classmethod
    def setUpClass(cls):
        cls.env = kvharness.current()
        layout = layout_source.load()
        cls.ids = {name: layout.control(name).id for name in (
            "计算机名_编辑框", "按钮4", "按钮5", "编辑框9", "按钮2", "按钮3")}
        cls.d = cls.env.driver()
        cls.saved_names = saved_names(cls.d)
        seed_class_subkeys(cls.d)
        cls.env.stand_in("devcon", RESTARTED)
        cls.temp = cls.env.unix_path(TEMP_FOLDER)
        cls.temp.mkdir(parents=True, exist_ok=True)
        for variable in ("TMP", "TEMP"):
            cls.d.setenv(variable, TEMP_FOLDER)
        cls.output = cls.env.unix_path(r"C:\kvstdout.txt")
        cls.read_so_far = 0
        cls.d.start_to(r"C:\kvstdout.txt", cls.env.korvane)
        cls.d.wait_window(CAPTION)

    @classmethod
    def tearDownClass(cls):
        try:
            cls.d.kill()
            remove_class_subkeys(cls.d)
            restore_names(cls.d, cls.saved_names)
        finally:
            cls.d.close()

    def new_output(self):
        """The bytes standard output received since the last call."""
        data = self.output.read_bytes()
        cls = type(self)
        added, cls.read_so_far = data[cls.read_so_far:], len(data)
        return added

    def assert_names_written(self, name):
        for key, value in NAME_VALUES:
            self.assertEqual(self.d.reg_get(key, value), reg_sz(name), f"{key}\\{value}")

    def click_mac_button(self, button):
        self.env.clear_tool_calls()
        result = self.d.click(self.ids[button], wait_ms=20000)
        self.assertEqual(result, {"done": True})
        self.d.no_msgbox()

    def assert_restart_ran(self):
        self.assertEqual([c["args"] for c in self.env.tool_calls("devcon")], [["restart", "=net", DEVICE]])
        self.assertEqual(list(self.temp.iterdir()), [], "the temporary file is removed")

    def expected_mac_box(self, before):
        addresses = kvharness.host_adapter_addresses()
        return addresses[-1] if addresses else before

    def test_1_typed_name_is_written_with_its_blanks_then_the_outcome_shows(self):
        name = "  KV-PC 1 "
        self.d.settext(self.ids["计算机名_编辑框"], name)
        result = self.d.click(self.ids["按钮4"])
        self.assertFalse(result["done"])
        self.assertEqual(result["msgbox"]["text"], "修改成功")
        # The message comes after the writes and after the progress text.
        self.assert_names_written(name)
        self.assertEqual(self.new_output(), f">正在指定新计算机名称《{name}》.... 修改完毕".encode("gbk"))
        self.d.answer("ok")
        self.assertEqual(self.d.text(self.ids["计算机名_编辑框"]), name)

    def test_2_random_name_has_six_digits_and_is_shown_in_the_box(self):
        result = self.d.click(self.ids["按钮5"])
        self.assertEqual(result["msgbox"]["text"], "修改成功")
        name = self.d.text(self.ids["计算机名_编辑框"])
        self.assertRegex(name, r"^[0-9]{6}$")
        self.assertTrue(111111 <= int(name) <= 999999, name)
        self.assert_names_written(name)
        self.d.answer("ok")
        self.assertEqual(self.new_output(), f">正在指定新计算机名称《{name}》.... 修改完毕".encode("gbk"))

    def test_3_typed_address_goes_under_the_last_pci_subkey_and_devcon_restarts_it(self):
        address = "0A1B2C3D4E5F"
        self.env.set_stand_in_answer("devcon", RESTARTED)
        self.d.settext(self.ids["编辑框9"], address)
        self.click_mac_button("按钮2")
        self.assertEqual(self.d.reg_get(rf"{CLASS_KEY}\{CHOSEN}", "networkaddress"), reg_sz(address))
        for other in ("0000", "0002", "0005", "0011"):
            self.assertIsNone(self.d.reg_get(rf"{CLASS_KEY}\{other}", "networkaddress"), other)
        self.assert_restart_ran()
        self.assertEqual(self.new_output().decode("gbk"),
                         OLD_ADDRESSES + f">正在写入新 MAC地址<{address}>....写入成功\r\n"
                         ">正在重启设备网卡....重启完毕\r\n")
        self.assertEqual(self.d.text(self.ids["编辑框9"]), self.expected_mac_box(address))

    def test_4_random_address_and_a_restart_devcon_does_not_confirm(self):
        self.env.set_stand_in_answer("devcon", NOT_RESTARTED)
        self.d.settext(self.ids["编辑框9"], "不变")
        self.click_mac_button("按钮3")
        written = self.d.reg_get(rf"{CLASS_KEY}\{CHOSEN}", "networkaddress")
        address = written["text"]
        self.assertRegex(address, r"^00[0-9]{10}$")
        pairs = [int(address[i:i + 2]) for i in range(2, 12, 2)]
        self.assertTrue(all(11 <= pair <= 99 for pair in pairs), address)
        self.assertEqual(written, reg_sz(address))
        self.assert_restart_ran()
        # The old-address lines now include the address the previous test wrote under 0010.
        self.assertEqual(self.new_output().decode("gbk"),
                         OLD_ADDRESSES + ">原网卡地址为：0A-1B-2C-3D-4E-5F\r\n"
                         f">正在写入新 MAC地址<{address}>....写入成功\r\n"
                         ">正在重启设备网卡....重启失败\r\n")
        self.assertEqual(self.d.text(self.ids["编辑框9"]), self.expected_mac_box("不变"))

    def test_5_without_a_pci_subkey_nothing_is_written_or_restarted(self):
        remove_class_subkeys(self.d)
        # PCI devices only outside 0001 to 0010, and one subkey inside that is none.
        without_pci = {"0000": SUBKEYS["0000"], "0001": {"ComponentId": "ms_pppoeminiport"},
                       "0011": SUBKEYS["0011"]}
        for subkey, values in without_pci.items():
            for name, data in values.items():
                self.d.reg_set(rf"{CLASS_KEY}\{subkey}", name, "REG_SZ", data)
        address = "0A1B2C3D4E5F"
        self.d.settext(self.ids["编辑框9"], address)
        self.click_mac_button("按钮2")
        for n in range(12):
            self.assertIsNone(self.d.reg_get(rf"{CLASS_KEY}\{n:04d}", "networkaddress"), n)
        self.assertEqual(self.env.tool_calls("devcon"), [])
        self.assertEqual(self.new_output().decode("gbk"), f">正在写入新 MAC地址<{address}>....写入失败\r\n")
        self.assertEqual(self.d.text(self.ids["编辑框9"]), self.expected_mac_box(address))


class WithoutStandardOutputTest(unittest.TestCase):
    """Standard output leading nowhere (the null device, as when started from a shortcut): the
    changes run in full all the same."""

    def test_the_changes_still_write_the_registry_and_run_devcon(self):
        env = kvharness.current()
        layout = layout_source.load()
        ids = {name: layout.control(name).id for name in ("计算机名_编辑框", "按钮4", "编辑框9", "按钮2")}
        d = env.driver()
        saved = saved_names(d)
        try:
            seed_class_subkeys(d)
            env.stand_in("devcon", RESTARTED)
            env.clear_tool_calls()
            d.start(env.korvane)
            d.wait_window(CAPTION)
            d.settext(ids["编辑框9"], "00AA00BB00CC")
            self.assertEqual(d.click(ids["按钮2"], wait_ms=20000), {"done": True})
            self.assertEqual(d.reg_get(rf"{CLASS_KEY}\{CHOSEN}", "networkaddress"), reg_sz("00AA00BB00CC"))
            self.assertEqual([c["args"] for c in env.tool_calls("devcon")], [["restart", "=net", DEVICE]])
            d.settext(ids["计算机名_编辑框"], "KV-NUL")
            self.assertEqual(d.click(ids["按钮4"])["msgbox"]["text"], "修改成功")
            d.answer("ok")
            self.assertEqual(d.reg_get(*NAME_VALUES[0]), reg_sz("KV-NUL"))
        finally:
            d.kill()
            remove_class_subkeys(d)
            restore_names(d, saved)
            d.close()


class FromAConsoleTest(unittest.TestCase):
    """The program started from a command prompt (cmd's start /wait): its progress text reaches
    that console, the results in their colours and everything else in the console's own."""

    DEFAULT = 0x1E  # yellow on blue: not a colour the program could assume

    def run_in_console(self, stand_in, actions, program=None):
        """Starts the program (the build's, or the Windows path `program`) from a console whose
        default attribute is DEFAULT, in the program's folder, with the stand-in (name, output) in
        place, runs actions(driver, ids) on it, closes it and gives what the console shows."""
        env = kvharness.current()
        layout = layout_source.load()
        ids = {name: layout.control(name).id for name in (
            "计算机名_编辑框", "按钮4", "编辑框9", "按钮2", "功能选择夹", "按钮9", "按钮66")}
        host, d = env.driver(), env.driver()
        dump = env.unix_path(r"C:\kvconsole.json")
        dump.unlink(missing_ok=True)
        saved = saved_names(d)
        try:
            seed_class_subkeys(d)
            env.stand_in(*stand_in)
            korvane = program or "Z:" + str(env.korvane).replace("/", "\\")
            folder = korvane.rpartition("\\")[0]
            host.start(env.program("kvconsole.exe"), r"C:\kvconsole.json", hex(self.DEFAULT),
                       f'cmd /c cd /d "{folder}" && start "" /wait "{korvane}"')
            d.attach(CAPTION, 30000)
            actions(d, ids)
            d.close_window()
            self.assertEqual(host.wait_exit(60000), 0)
            shown = json.loads(dump.read_text(encoding="utf-8"))
        finally:
            remove_class_subkeys(d)
            restore_names(d, saved)
            host.close()
            d.close()
        self.assertEqual(shown["exitCode"], 0)
        return shown["rows"]

    def test_progress_text_reaches_the_console_in_its_colours(self):
        def actions(d, ids):
            d.settext(ids["编辑框9"], "0A1B2C3D4E5F")
            self.assertEqual(d.click(ids["按钮2"], wait_ms=20000), {"done": True})
            d.settext(ids["计算机名_编辑框"], "KV-CON")
            self.assertEqual(d.click(ids["按钮4"])["msgbox"]["text"], "修改成功")
            d.answer("ok")

        rows = self.run_in_console(("devcon", RESTARTED), actions)
        plain = self.DEFAULT
        self.assertEqual(rows[:5], [
            [[">原网卡地址为：00-E0-4C-12-34-56", plain]],
            [[">原网卡地址为：00-11----", plain]],
            [[">正在写入新 MAC地址<0A1B2C3D4E5F>....", plain], ["写入成功", GREEN]],
            [[">正在重启设备网卡....", plain], ["重启完毕", GREEN]],
            [[">正在指定新计算机名称《KV-CON》.... ", plain], ["修改完毕", GREEN]],
        ])

    def test_hidden_runs_and_shown_batches_after_a_change_show_nothing_in_the_console(self):
        # The name change makes the program write into the prompt's console; the sc runs of
        # 开始优化 that follow are hidden, the restore batch of 还原系统默认服务 is shown in a
        # console of its own, and what they print must not reach the prompt's.
        env = kvharness.current()
        program, folder = env.program_folder("kvconsoleprog")
        marker = folder / "restored.txt"
        (folder / RESTORE_BATCH).write_bytes(b"@echo off\r\necho RESTORE BATCH\r\necho ran>restored.txt\r\n")

        def actions(d, ids):
            d.settext(ids["计算机名_编辑框"], "KV-HIDE")
            self.assertEqual(d.click(ids["按钮4"])["msgbox"]["text"], "修改成功")
            d.answer("ok")
            d.select(ids["功能选择夹"], SERVICE_PAGE)
            env.clear_tool_calls()
            self.assertEqual(d.click(ids["按钮9"], wait_ms=180000)["msgbox"]["text"], SERVICES_DONE)
            d.answer("ok")
            self.assertEqual(len(env.tool_calls("sc")), SERVICE_STEPS)
            self.assertEqual(d.click(ids["按钮66"]), {"done": True})
            self.assertTrue(kvharness.wait_until(marker.exists))

        try:
            rows = self.run_in_console(("sc", "[SC] ChangeServiceConfig SUCCESS\r\n"), actions, program)
        finally:
            env.remove_stand_in("sc")
        self.assertEqual(rows, [
            [[">正在指定新计算机名称《KV-HIDE》.... ", self.DEFAULT], ["修改完毕", GREEN]],
        ])

if __name__ == "__main__":
    unittest.main()
