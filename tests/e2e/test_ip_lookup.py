"""The IP lookup of the page 网络相关 on the real program, against a stand-in of the lookup service on
127.0.0.1 (lookup_server.py) named in korvane.ini beside the program: 按钮1 fills the three result
boxes, an empty query is refused, the query reaches the server percent-encoded, a silent, failing
or oversized server leaves the boxes empty within the time-out, and with no host set no request is
made."""

import time
import unittest

import kvharness
import layout_source
from lookup_server import (LookupServer, MAIN_RESULT, REFERENCE_1, REFERENCE_2, decoded_query)

CAPTION = "KorvaneV3.0"
QUERYING = "正在查询……"
# The whole fetch may take 5 s; the handler then returns at once.
TIME_OUT_S = 5


class IpLookupTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.env = kvharness.current()
        layout = layout_source.load()
        cls.cid = {name: layout.control(name).id for name in (
            "按钮1", "编辑框7", "编辑框2", "编辑框3", "编辑框4", "刷新")}
        cls.server = LookupServer()
        cls.exe, cls.folder = cls.env.program_folder("kvlookup")
        cls.set_host(None)   # no host while the program starts: it fetches nothing then
        cls.d = cls.env.driver()
        cls.d.start(cls.exe)
        cls.d.wait_window(CAPTION)

    @classmethod
    def tearDownClass(cls):
        try:
            cls.d.kill()
            cls.d.close()
        finally:
            cls.server.close()

    @classmethod
    def set_host(cls, host):
        lines = "; 查询服务\r\n[lookup]\r\n" + (f"host={host}\r\n" if host is not None else "")
        (cls.folder / "korvane.ini").write_bytes(lines.encode("gbk"))

    def setUp(self):
        self.set_host(self.server.host)
        self.server.set_mode("pages")
        self.server.take_requests()

    def results(self):
        return [self.d.text(self.cid[name]) for name in ("编辑框2", "编辑框3", "编辑框4")]

    def look_up(self, query, wait_ms=15000):
        self.d.settext(self.cid["编辑框7"], query)
        return self.d.click(self.cid["按钮1"], wait_ms=wait_ms)

    def test_lookup_fills_the_three_boxes(self):
        self.assertEqual(self.look_up("8.8.8.8"), {"done": True})
        self.assertEqual(self.results(), [MAIN_RESULT, REFERENCE_1, REFERENCE_2])
        self.assertEqual(self.server.take_requests(), [b"/ips.asp?ip=8.8.8.8&action=2"])

    def test_an_empty_query_is_refused_and_nothing_is_requested(self):
        result = self.look_up("")
        self.assertFalse(result["done"])
        self.assertEqual((result["msgbox"]["title"], result["msgbox"]["text"]),
                         ("错误", "请输入要查询的IP/域名"))
        self.d.answer("ok")
        self.assertEqual(self.results(), [QUERYING] * 3)
        self.assertEqual(self.server.take_requests(), [])

    def test_the_query_reaches_the_server_percent_encoded(self):
        query = " a&action=1#x 中文 "
        self.assertEqual(self.look_up(query), {"done": True})
        requests = self.server.take_requests()
        self.assertEqual(requests, [b"/ips.asp?ip=%20a%26action%3D1%23x%20%D6%D0%CE%C4%20&action=2"])
        self.assertEqual(decoded_query(requests[0]), query.encode("gbk"))

    def test_a_silent_server_leaves_the_boxes_empty_within_the_time_out(self):
        self.server.set_mode("silent")
        started = time.monotonic()
        self.assertEqual(self.look_up("1.2.3.4", wait_ms=(TIME_OUT_S + 5) * 1000), {"done": True})
        elapsed = time.monotonic() - started
        self.assertLess(elapsed, TIME_OUT_S + 2)
        self.assertEqual(self.results(), ["", "", ""])
        self.assertEqual(len(self.server.take_requests()), 1)
        # The window answers again: the next lookup works.
        self.server.set_mode("pages")
        self.assertEqual(self.look_up("8.8.4.4"), {"done": True})
        self.assertEqual(self.results(), [MAIN_RESULT, REFERENCE_1, REFERENCE_2])

    def test_timed_out_lookups_leave_no_threads_behind(self):
        """A fetch given up on is cancelled: ten lookups against the silent server leave the
        program with the threads that one left."""
        self.server.set_mode("silent")
        self.assertEqual(self.look_up("1.2.3.4", wait_ms=(TIME_OUT_S + 5) * 1000), {"done": True})
        after_one = self.d.threads()
        for n in range(9):
            self.assertEqual(self.look_up(f"1.2.3.{n + 5}", wait_ms=(TIME_OUT_S + 5) * 1000), {"done": True})
        self.assertEqual(len(self.server.take_requests()), 10)
        counts = []
        settled = kvharness.wait_until(lambda: counts.append(self.d.threads()) or counts[-1] <= after_one,
                                       timeout=TIME_OUT_S * 3)
        self.assertTrue(settled, f"{counts[-1]} threads after ten lookups, {after_one} after one")
        self.assertEqual(self.results(), ["", "", ""])

    def test_an_error_page_or_an_oversized_reply_gives_empty_boxes(self):
        for mode in ("error", "oversized"):
            with self.subTest(mode=mode):
                self.server.set_mode(mode)
                self.assertEqual(self.look_up("1.2.3.4"), {"done": True})
                self.assertEqual(self.results(), ["", "", ""])
                self.assertEqual(len(self.server.take_requests()), 1)

    def test_with_no_host_set_no_request_is_made(self):
        for contents in (None, ""):
            with self.subTest(host=contents):
                self.set_host(contents)
                self.assertEqual(self.look_up("8.8.8.8"), {"done": True})
                self.assertEqual(self.results(), ["", "", ""])
                self.assertEqual(self.server.take_requests(), [])
        (self.folder / "korvane.ini").unlink()
        self.assertEqual(self.look_up("8.8.8.8"), {"done": True})
        self.assertEqual(self.server.take_requests(), [])


if __name__ == "__main__":
    unittest.main()
