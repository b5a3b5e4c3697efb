"""The program on a system whose ANSI code page is not 936 (en_US.UTF-8, code page 1252): the
texts it hands to Windows (temporary paths, files, command lines, the computer name) reach Windows
as the Chinese characters they are, through the program's own GBK conversion."""

import unittest

import kvharness
import layout_source

CAPTION = "KorvaneV3.0"
SERVICE_PAGE = 3
JUNK_PAGE = 4
STARTUP_PAGE = 5
CU_RUN = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
STARTUP_ITEM = ("中文启动项", r"C:\程序\启动.exe")
CLASS_KEY = r"HKLM\SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}"
PROGRAM = "kvcodepage"
TEMP_FOLDER = r"C:\临时文件"
OUTPUT = rf"C:\{PROGRAM}\stdout.txt"
DEVICE = r"PCI\VEN_8086"
RESTARTED = "PCI\\VEN_8086&DEV_100E\\3&0&0: Restarted\r\n1 device(s) restarted.\r\n"
BATCHES = {"按钮66": (SERVICE_PAGE, "恢复系统默认服务.bat", "restore.txt"),
           "按钮61": (JUNK_PAGE, "清理系统垃圾WIN7安全专版.bat", "cleanup.txt")}
COMPUTER_NAME = "中文电脑名"
NAME_VALUES = [
    (r"HKLM\System\CurrentControlSet\Control\ComputerName\ActiveComputerName", "ComputerName"),
    (r"HKLM\System\CurrentControlSet\Control\ComputerName\ComputerName", "ComputerName"),
    (r"HKLM\System\CurrentControlSet\Services\Tcpip\Parameters", "NV Hostname"),
    (r"HKLM\System\CurrentControlSet\Services\Tcpip\Parameters", "Hostname"),
]


class InAnotherCodePageTest(unittest.TestCase):
    """One prefix in code page 1252 for the class; the program runs from a folder of its own,
    with its stand-in devcon beside it and the temporary-files folder named in Chinese."""

    @classmethod
    def setUpClass(cls):
        layout = layout_source.load()
        cls.ids = {name: layout.control(name).id for name in (
            "功能选择夹", "计算机名_编辑框", "按钮4", "编辑框9", "按钮2", "超级列表框1", *BATCHES)}
        cls.other = kvharness.current().other_prefix("en_US.UTF-8")
        cls.program, cls.folder = cls.other.program_folder(PROGRAM)
        cls.other.stand_in_beside(cls.folder, "devcon", RESTARTED)
        cls.temp = cls.other.unix_path(TEMP_FOLDER)
        cls.temp.mkdir(parents=True)
        cls.d = cls.other.driver()
        # Discovery's one candidate (0000) and the MAC change's PCI subkey (0001).
        for n in range(12):
            cls.d.reg_del(rf"{CLASS_KEY}\{n:04d}")
        key = rf"{CLASS_KEY}\0000"
        cls.d.reg_set(key + r"\Linkage", "UpperBind", "REG_MULTI_SZ", "Tcpip")
        cls.d.reg_set(key + r"\Ndi\Interfaces", "LowerRange", "REG_SZ", "ethernet")
        for name, data in (("DriverDesc", "KV NIC"), ("NetCfgInstanceId", "{KV}"), ("MatchingDeviceId", DEVICE)):
            cls.d.reg_set(key, name, "REG_SZ", data)
        cls.d.reg_set(rf"{CLASS_KEY}\0001", "ComponentId", "REG_SZ", DEVICE + "&DEV_100E")
        cls.d.reg_del(CU_RUN)
        cls.d.reg_set(CU_RUN, STARTUP_ITEM[0], "REG_SZ", STARTUP_ITEM[1])
        for variable in ("TMP", "TEMP"):
            cls.d.setenv(variable, TEMP_FOLDER)
        cls.start()

    @classmethod
    def start(cls):
        cls.d.start_to(OUTPUT, cls.program)
        cls.d.wait_window(CAPTION)

    @classmethod
    def tearDownClass(cls):
        try:
            cls.d.kill()
        finally:
            cls.other.close()

    def test_0_the_system_code_page_is_1252(self):
        self.assertEqual(self.d.acp()["acp"], 1252)

    def test_1_discovery_and_the_mac_change_remove_their_files_from_a_chinese_temp_folder(self):
        # Discovery at start-up tests the candidate with devcon, its output in FindD.net there.
        self.assertTrue(kvharness.wait_until(lambda: self.other.tool_calls("devcon")))
        self.assertEqual([c["args"] for c in self.other.tool_calls("devcon")], [["find", DEVICE]])
        self.assertTrue(kvharness.wait_until(lambda: not any(self.temp.iterdir())), list(self.temp.iterdir()))

        self.other.clear_tool_calls()
        self.d.settext(self.ids["编辑框9"], "00AA00BB00CC")
        self.assertEqual(self.d.click(self.ids["按钮2"], wait_ms=20000), {"done": True})
        self.assertEqual([c["args"] for c in self.other.tool_calls("devcon")], [["restart", "=net", DEVICE]])
        # The tool's output was read back from the temporary file, which is gone.
        output = self.other.unix_path(OUTPUT).read_bytes().decode("gbk")
        self.assertIn(">正在重启设备网卡....重启完毕\r\n", output)
        self.assertEqual(list(self.temp.iterdir()), [])

    def test_2_the_chinese_named_batches_start(self):
        for button, (page, batch, marker) in BATCHES.items():
            with self.subTest(batch):
                (self.folder / batch).write_bytes(f"@echo off\r\necho ran>{marker}\r\n".encode("gbk"))
                self.d.select(self.ids["功能选择夹"], page)
                self.assertEqual(self.d.click(self.ids[button]), {"done": True})
                self.assertTrue(kvharness.wait_until(lambda: (self.folder / marker).exists()))

    def test_3_a_chinese_computer_name_is_written_and_shown_back_byte_for_byte(self):
        self.d.select(self.ids["功能选择夹"], 0)
        self.d.settext(self.ids["计算机名_编辑框"], COMPUTER_NAME)
        self.assertEqual(self.d.click(self.ids["按钮4"])["msgbox"]["text"], "修改成功")
        self.d.answer("ok")
        for key, name in NAME_VALUES:
            self.assertEqual(self.d.reg_get(key, name),
                             {"type": "REG_SZ", "hex": (COMPUTER_NAME.encode("gbk") + b"\0").hex(),
                              "text": COMPUTER_NAME}, name)
        # Started again, the program shows the name it reads from Windows.
        self.d.kill()
        type(self).start()
        self.assertEqual(self.d.text(self.ids["计算机名_编辑框"]), COMPUTER_NAME)

    def test_4_a_chinese_run_key_value_is_listed_as_it_is(self):
        self.d.select(self.ids["功能选择夹"], STARTUP_PAGE)
        self.assertIn(list(STARTUP_ITEM), self.d.listview(self.ids["超级列表框1"])["rows"])


if __name__ == "__main__":
    unittest.main()
