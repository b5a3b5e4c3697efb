"""The page 系统服务优化 and the button 开关机加速 on the real program: 开始优化 adds its progress lines
to 列表框2 and runs sc for each step (a stand-in that logs its command lines), then says it is done;
还原系统默认服务 starts the restore batch beside the program without waiting for it; the shipped
restore batch runs to its end under Wine's cmd against Wine's own sc; 开关机加速 writes its five
values into Wine's registry as 32-bit numbers."""

import shutil
import unittest

import kvharness
import layout_source

CAPTION = "KorvaneV3.0"
SERVICE_PAGE = 3
STARTUP_PAGE = 5
DONE = "清理完毕！稍后请手动重启计算机生效"
RESTORE_BATCH = "恢复系统默认服务.bat"
SERVICES_KEY = r"HKLM\SYSTEM\CurrentControlSet\Services"
FIRST_TAB = (20, 10)   # a point of the first page's tab, in 功能选择夹's client area


class ServiceOptimizerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.env = kvharness.current()
        cls.layout = layout_source.load()
        cls.ids = {name: cls.layout.control(name).id for name in ("功能选择夹", "列表框2", "按钮9", "按钮66")}
        cls.run_steps = kvharness.data_rows("service_run.tsv")
        cls.env.stand_in("sc")
        cls.d = cls.env.driver()
        cls.d.start(cls.env.korvane)
        cls.d.wait_window(CAPTION)
        cls.d.select(cls.ids["功能选择夹"], SERVICE_PAGE)

    @classmethod
    def tearDownClass(cls):
        try:
            cls.d.kill()
            cls.d.close()
        finally:
            cls.env.remove_stand_in("sc")

    def lines(self):
        return self.d.items(self.ids["列表框2"])["items"]

    def test_1_a_run_adds_every_line_before_its_command_and_shows_the_message_after_the_last(self):
        self.env.clear_tool_calls()
        result = self.d.click(self.ids["按钮9"], wait_ms=180000)
        # What had happened by the time the message box showed.
        calls = [c["cmdline"] for c in self.env.tool_calls("sc")]
        lines = self.lines()
        self.assertFalse(result["done"])
        box = result["msgbox"]
        self.assertEqual(box["text"], DONE)
        self.assertEqual(len(box["buttons"]), 1)
        self.assertEqual(calls, [command for _, command in self.run_steps])
        self.assertEqual(lines, [line for line, _ in self.run_steps])
        self.d.answer("ok")
        self.d.no_msgbox()

    def test_2_a_click_during_a_run_is_ignored_and_a_second_run_appends(self):
        before = len(self.lines())
        self.env.clear_tool_calls()
        first = self.d.click(self.ids["按钮9"], wait_ms=300)
        self.assertEqual(first, {"done": False, "msgbox": None})
        self.assertTrue(kvharness.wait_until(lambda: len(self.env.tool_calls("sc")) >= 10))
        # The second click reaches the program while the first run waits for sc, and is ignored.
        self.assertEqual(self.d.click(self.ids["按钮9"]), {"done": True})
        box = self.d.msgbox(180000)
        self.assertEqual(box["text"], DONE)
        self.assertEqual(len(self.env.tool_calls("sc")), len(self.run_steps))
        lines = self.lines()
        self.assertEqual(len(lines), before + len(self.run_steps))
        self.assertEqual(lines[before:], [line for line, _ in self.run_steps])
        self.d.answer("ok")

    def test_3_the_program_answers_while_a_run_waits_for_sc(self):
        # The window takes part in the run: it is painted and answers between entries.
        self.env.clear_tool_calls()
        self.d.click(self.ids["按钮9"], wait_ms=300)
        self.assertTrue(kvharness.wait_until(lambda: len(self.env.tool_calls("sc")) >= 20))
        self.assertEqual(self.d.info("main")["text"], CAPTION)
        self.d.msgbox(180000)
        self.d.answer("ok")

    def test_4_a_click_posted_during_a_run_is_handled_before_the_run_ends(self):
        # Reading the caption is a sent message, which the wait for sc serves anyway; a posted
        # click (on a tab of 功能选择夹) waits in the queue until the run lets input through.
        tabs = self.ids["功能选择夹"]
        self.env.clear_tool_calls()
        self.d.click(self.ids["按钮9"], wait_ms=300)
        self.assertTrue(kvharness.wait_until(lambda: len(self.env.tool_calls("sc")) >= 20))
        self.d.post_mouse(tabs, *FIRST_TAB)
        calls_when_seen = []

        def switched():
            if self.d.items(tabs)["selected"] != 0:
                return False
            calls_when_seen.append(len(self.env.tool_calls("sc")))
            return True

        try:
            self.assertTrue(kvharness.wait_until(switched, timeout=180), "the click was lost")
            self.assertLess(calls_when_seen[0], len(self.run_steps),
                            "the posted click waited until the run had ended")
            self.d.msgbox(180000)
            self.d.answer("ok")
        finally:
            self.d.select(tabs, SERVICE_PAGE)


class ServiceRestoreTest(unittest.TestCase):
    """还原系统默认服务 in a program folder of its own, with a restore batch that leaves a marker."""

    def setUp(self):
        self.env = kvharness.current()
        self.layout = layout_source.load()
        folder = self.env.unix_path(r"C:\kvrestore")
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        shutil.copyfile(self.env.korvane, folder / "korvane.exe")
        self.marker = self.env.unix_path(r"C:\kvrestore\marker.txt")
        self.finished = self.env.unix_path(r"C:\kvrestore\finished.txt")
        # Started, it marks that; then it takes a few seconds before it ends.
        (folder / RESTORE_BATCH).write_bytes(
            b"@echo off\r\necho started %*> C:\\kvrestore\\marker.txt\r\n"
            b"ping -n 4 127.0.0.1 >nul\r\necho done> C:\\kvrestore\\finished.txt\r\n")
        self.d = self.env.driver()
        self.d.start(folder / "korvane.exe")
        self.d.wait_window(CAPTION)
        self.d.select(self.layout.control("功能选择夹").id, SERVICE_PAGE)

    def tearDown(self):
        self.d.kill()
        self.d.close()

    def test_the_button_starts_the_batch_by_its_bare_name_and_returns_at_once(self):
        self.assertEqual(self.d.click(self.layout.control("按钮66").id), {"done": True})
        self.assertFalse(self.finished.exists())
        self.d.no_msgbox()
        self.assertTrue(kvharness.wait_until(self.marker.exists))
        self.assertEqual(self.marker.read_bytes().strip(), b"started")
        self.assertTrue(kvharness.wait_until(self.finished.exists))

    def test_with_the_batch_missing_nothing_happens(self):
        (self.env.unix_path(r"C:\kvrestore") / RESTORE_BATCH).unlink()
        self.assertEqual(self.d.click(self.layout.control("按钮66").id), {"done": True})
        self.d.no_msgbox(1000)
        self.assertEqual(self.d.windows()[0]["text"], CAPTION)
        self.assertEqual(len(self.d.windows()), 1)


class ShippedRestoreBatchTest(unittest.TestCase):
    """The restore batch that ships beside korvane.exe, run for real by Wine's cmd against Wine's
    own sc: it runs to its end, skips the services Wine does not have and sets the others'."""

    def test_it_runs_to_its_end_and_sets_the_start_types(self):
        env = kvharness.current()
        env.remove_stand_in("sc")
        d = env.driver()
        try:
            d.reg_set(rf"{SERVICES_KEY}\Spooler", "Start", "REG_DWORD", "4")
            d.reg_set(rf"{SERVICES_KEY}\TermService", "Start", "REG_DWORD", "2")
            batch = env.unix_path(r"C:\kvrestore-real") / RESTORE_BATCH
            batch.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(env.korvane.parent / RESTORE_BATCH, batch)
            result = d.run(rf'cmd /c C:\kvrestore-real\{RESTORE_BATCH} /nopause', 240000)
            out = result["stdout"].replace("\r\n", "\n")
            self.assertEqual(result["exitCode"], 0, out)
            self.assertIn("跳过 Alerter：本机没有这个服务\n", out)
            self.assertIn("已恢复 Spooler：auto\n", out)
            self.assertIn("已恢复 TermService：demand\n", out)
            self.assertRegex(out, r"完成：\d+ 个服务已改回默认启动类型，\d+ 个服务本机没有、已跳过，0 个服务未能修改。")
            self.assertNotIn("请按任意键继续", out)
            self.assertEqual(d.reg_get(rf"{SERVICES_KEY}\Spooler", "Start")["number"], 2)
            self.assertEqual(d.reg_get(rf"{SERVICES_KEY}\TermService", "Start")["number"], 3)
            # Every service of the table is either restored or skipped, once.
            reported = [line.split(" ", 1)[1].split("：")[0] for line in out.split("\n")
                        if line.startswith(("已恢复 ", "跳过 "))]
            self.assertEqual(len(reported), 79)
            self.assertEqual(len(set(reported)), 79)
        finally:
            d.close()


class SpeedUpTest(unittest.TestCase):
    VALUES = [
        (r"HKCU\Control Panel\Desktop", "AutoEndTasks", 1),
        (r"HKCU\Control Panel\Desktop", "HungAppTimeout", 1000),
        (r"HKLM\SYSTEM\CurrentControlSet\Control", "WaitToKillServiceTimeout", 1000),
        (r"HKCU\Control Panel\Desktop", "MenuShowDelay", 0),
        (r"HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management\PrefetchParameters",
         "EnablePrefetcher", 3),
    ]

    def test_the_five_values_as_32_bit_numbers_also_where_text_stood(self):
        env = kvharness.current()
        layout = layout_source.load()
        d = env.driver()
        try:
            for key, name, _ in self.VALUES:
                d.reg_set(key, name, "REG_SZ", "400")
            d.start(env.korvane)
            d.wait_window(CAPTION)
            d.select(layout.control("功能选择夹").id, STARTUP_PAGE)
            for _ in range(2):
                result = d.click(layout.control("按钮65").id)
                self.assertEqual(result["msgbox"]["text"], "加速完成")
                self.assertEqual(len(result["msgbox"]["buttons"]), 1)
                d.answer("ok")
                for key, name, number in self.VALUES:
                    with self.subTest(name=name):
                        self.assertEqual(d.reg_get(key, name),
                                         {"type": "REG_DWORD", "hex": number.to_bytes(4, "little").hex(),
                                          "number": number})
                for key, name, _ in self.VALUES:
                    d.reg_set(key, name, "REG_DWORD", "77")
        finally:
            d.kill()
            d.close()


if __name__ == "__main__":
    unittest.main()
