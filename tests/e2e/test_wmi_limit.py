"""korvane's WMI calls against a WMI that never answers.

kvstalledwmi.dll (tools/stalled_wmi.cpp) is registered for this test in place of Wine's WMI
locator; its ConnectServer sleeps for two minutes. kvwmilimit.exe (tools/wmi_limit_check.cpp)
makes two calls of the real WMI capability on its user-interface thread while another thread
sends that thread a message. Each call must end, with no instance, long before WMI would answer,
and the wait must keep serving the sent message."""

import re
import shutil
import unittest

import kvharness

LOCATOR = r"HKLM\Software\Classes\CLSID\{4590F811-1D3A-11D0-891F-00AA004B2E24}\InprocServer32"
FOLDER = r"C:\kvwmilimit"
STALL_MS = 120000


class WmiCallLimitTest(unittest.TestCase):
    def test_calls_to_a_wmi_that_never_answers_end_without_instances(self):
        env = kvharness.current()
        folder = env.unix_path(FOLDER)
        folder.mkdir(parents=True, exist_ok=True)
        for name in ("kvstalledwmi.dll", "kvwmilimit.exe"):
            shutil.copyfile(env.program(name), folder / name)
        d = env.driver()
        wines_locator = d.reg_get(LOCATOR, "")["text"]
        try:
            d.reg_set(LOCATOR, "", "REG_SZ", FOLDER + r"\kvstalledwmi.dll")
            result = env.wine(FOLDER + r"\kvwmilimit.exe", timeout=STALL_MS / 1000)
        finally:
            d.reg_set(LOCATOR, "", "REG_SZ", wines_locator)
            d.close()
        out = result.stdout.decode("ascii")
        calls = [(int(n), int(ms)) for n, ms in re.findall(r"call\d instances=(\d+) ms=(\d+)", out)]
        self.assertEqual(len(calls), 2, out)
        for instances, ms in calls:
            self.assertEqual(instances, 0)
            self.assertLess(ms, STALL_MS / 4, out)
        self.assertIn("sent served_during_wait=1", out)


if __name__ == "__main__":
    unittest.main()
