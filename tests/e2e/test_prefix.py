"""The prefix the program runs in: a Chinese code page, the registry as the program reads and
writes it, and stand-in programs found before Windows's own."""

import unittest

import kvharness

KEY = r"HKCU\Software\KorvaneE2E\注册表"


class PrefixTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.env = kvharness.current()
        cls.d = cls.env.driver()

    @classmethod
    def tearDownClass(cls):
        cls.d.reg_del(r"HKCU\Software\KorvaneE2E")
        cls.d.close()

    def test_ansi_and_oem_code_pages_are_chinese(self):
        self.assertEqual(self.d.acp(), {"acp": 936, "oemcp": 936})

    def test_registry_values_are_written_and_read_as_gbk_bytes(self):
        cases = [
            ("REG_SZ", ["中文值"], {"type": "REG_SZ", "hex": "d6d0cec4d6b500", "text": "中文值"}),
            ("REG_EXPAND_SZ", [r"%SystemRoot%\工具"],
             {"type": "REG_EXPAND_SZ", "text": r"%SystemRoot%\工具",
              "hex": (r"%SystemRoot%\工具".encode("gbk") + b"\0").hex()}),
            ("REG_MULTI_SZ", ["甲", "乙乙"],
             {"type": "REG_MULTI_SZ", "hex": "bcd700d2d2d2d20000", "items": ["甲", "乙乙"]}),
            ("REG_MULTI_SZ", [], {"type": "REG_MULTI_SZ", "hex": "00", "items": []}),
            ("REG_DWORD", ["0x10"], {"type": "REG_DWORD", "hex": "10000000", "number": 16}),
            ("REG_BINARY", ["00ff10"], {"type": "REG_BINARY", "hex": "00ff10"}),
            ("REG_SZ", ["hex:d6d000"], {"type": "REG_SZ", "hex": "d6d000", "text": "中"}),
        ]
        for i, (type_, data, expected) in enumerate(cases):
            with self.subTest(type=type_, data=data):
                name = f"值{i}"
                self.d.reg_set(KEY, name, type_, *data)
                self.assertEqual(self.d.reg_get(KEY, name), expected)

    def test_registry_texts_reach_other_readers_as_the_same_characters(self):
        self.d.reg_set(KEY, "网卡", "REG_SZ", "本地连接 2")
        listing = self.env.wine("reg", "query", KEY, "/v", "网卡").stdout.decode("gbk")
        self.assertRegex(listing, r"网卡\s+REG_SZ\s+本地连接 2")

    def test_a_call_that_hangs_beside_an_open_session_fails_and_leaves_the_session(self):
        # Restarting the prefix's server would end the driver too: the timeout is the failure.
        with self.assertRaises(AssertionError) as raised:
            self.env.wine("cmd", "/c", "ping -n 60 127.0.0.1 >nul", timeout=3)
        self.assertNotIsInstance(raised.exception, kvharness.SetUpError)
        self.assertIn("timed out after 3 s", str(raised.exception))
        self.assertEqual(self.d.acp(), {"acp": 936, "oemcp": 936})

    def test_registry_keys_and_values_are_listed_and_deleted(self):
        self.d.reg_set(KEY + r"\子键甲", "a", "REG_DWORD", "1")
        self.d.reg_set(KEY + r"\子键乙", "", "REG_SZ", "默认")
        self.assertLessEqual({"子键甲", "子键乙"}, set(self.d.reg_keys(KEY)))
        self.assertEqual(self.d.reg_values(KEY + r"\子键乙"), [""])
        self.assertEqual(self.d.reg_get(KEY + r"\子键乙", "")["text"], "默认")
        self.assertTrue(self.d.reg_del(KEY + r"\子键甲", "a"))
        self.assertIsNone(self.d.reg_get(KEY + r"\子键甲", "a"))
        self.assertFalse(self.d.reg_del(KEY + r"\子键甲", "a"))
        self.assertTrue(self.d.reg_del(KEY + r"\子键乙"))
        self.assertIsNone(self.d.reg_keys(KEY + r"\子键乙"))
        self.assertIsNone(self.d.reg_get(KEY + r"\没有", "x"))

    def test_stand_ins_are_found_before_windows_programs(self):
        # devcon is on no Windows; shutdown is one of Wine's own programs in system32.
        self.env.stand_in("devcon", "网卡已禁用\r\n", exit_code=0)
        self.env.stand_in("shutdown", "", exit_code=3)
        cases = [
            ("cmd /c devcon disable *DEV_8139*", "devcon", ["disable", "*DEV_8139*"], "网卡已禁用\r\n", 0),
            ("devcon status \"PCI\\VEN 1\"", "devcon", ["status", "PCI\\VEN 1"], "网卡已禁用\r\n", 0),
            ("shutdown -s -t 0", "shutdown", ["-s", "-t", "0"], "", 3),
            ("cmd /c shutdown -r", "shutdown", ["-r"], "", 3),
            (r"C:\windows\system32\shutdown.exe -l", "shutdown", ["-l"], "", 3),
        ]
        for command_line, name, args, output, code in cases:
            with self.subTest(command_line):
                self.env.clear_tool_calls()
                result = self.d.run(command_line)
                self.assertEqual((result["stdout"], result["exitCode"]), (output, code))
                self.assertEqual([(c["name"], c["args"]) for c in self.env.tool_calls()],
                                 [(name, args)])


if __name__ == "__main__":
    unittest.main()
