"""The start-up sequence on the real program: with korvane.ini naming the stand-in lookup service,
the boxes hold the served address and its location, the welcome line, Wine's host name and one
block per adapter Windows lists; the profiles, the adapter box, the start-up list and the hardware
tree are filled, and the notification-area icon is there, answers its mouse events and goes with
the program. Without a host every box holds what the cuts give for an empty page."""

import unittest

import kvharness
import layout_source
from lookup_server import LookupServer, MAIN_RESULT, OWN_ADDRESS

CAPTION = "KorvaneV3.0"
WM_APP_ICON, ICON_ID = 0x8001, 1  # the icon's callback message and id
WM_LBUTTONUP, WM_RBUTTONUP = 0x0202, 0x0205
SEPARATOR = "=" * 48



class StartupSequenceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.env = kvharness.current()
        layout = layout_source.load()
        cls.cid = {name: layout.control(name).id for name in (
            "编辑框1", "编辑框6", "编辑框9", "标签1", "计算机名_编辑框", "编辑框5", "方案名", "列表框1",
            "组合框1", "超级列表框1", "树型框1")}
        cls.server = LookupServer()
        cls.exe, cls.folder = cls.env.program_folder("kvstartup")
        (cls.folder / "korvane.ini").write_bytes(f"[lookup]\r\nhost={cls.server.host}\r\n".encode("gbk"))
        (cls.folder / "ipconfig.ini").write_bytes("[家里]\r\n地址=192.168.0.5\r\n".encode("gbk"))
        cls.d = cls.env.driver()
        cls.d.reg_set(r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run", "开机测试", "REG_SZ",
                      r"C:\tools\kv.exe")
        cls.d.start(cls.exe)
        cls.d.wait_window(CAPTION)
        cls.tray = cls.d.wait_started()

    @classmethod
    def tearDownClass(cls):
        try:
            cls.d.kill()
            cls.d.reg_del(r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run", "开机测试")
            cls.d.close()
        finally:
            cls.server.close()

    def text(self, name):
        return self.d.text(self.cid[name])

    def test_1_the_boxes_hold_what_the_sequence_found(self):
        self.assertIsNotNone(self.tray, "no notification-area icon after start")
        self.assertEqual(self.text("编辑框1"), OWN_ADDRESS)
        self.assertEqual(self.text("编辑框6"), MAIN_RESULT)
        self.assertEqual(self.text("标签1"), f"您的IP是{OWN_ADDRESS}  欢迎您,来自{MAIN_RESULT}的朋友!")
        self.assertEqual([r.decode() for r in self.server.take_requests()],
                         ["/ip2city.asp", f"/ips.asp?ip={OWN_ADDRESS}&action=2"])
        host = self.d.run("cmd /c hostname")["stdout"].strip()
        self.assertEqual(self.text("计算机名_编辑框").lower(), host.lower())
        self.assertEqual(self.text("方案名"), "内网")
        self.assertEqual(self.d.items(self.cid["列表框1"])["items"], ["家里"])

    def test_2_one_block_of_eight_lines_per_adapter(self):
        lines = self.text("编辑框5").split("\r\n")
        self.assertEqual(lines[-1], "", "every line ends in CR LF")
        lines = lines[:-1]
        self.assertEqual(len(lines) % 8, 0, lines)
        blocks = [lines[i:i + 8] for i in range(0, len(lines), 8)]
        for block in blocks:
            self.assertEqual((block[0], block[7]), (SEPARATOR, SEPARATOR))
            self.assertRegex(block[1], r"^第\d+个网卡信息：$")
            for line, label in zip(block[2:7], ["网卡名称：", "物理地址：", "局域网IP：", "子网掩码：", "默认网关："]):
                self.assertTrue(line.startswith(label), line)
        # One block per adapter that Windows lists, in its order.
        self.assertEqual([block[3] for block in blocks],
                         ["物理地址：" + address for address in kvharness.host_adapter_addresses()])
        if blocks:
            self.assertEqual("物理地址：" + self.text("编辑框9"), blocks[-1][3], "the last adapter's MAC")

    def test_3_adapter_box_start_up_list_and_tree_are_filled(self):
        self.assertTrue(kvharness.wait_until(lambda: self.d.items(self.cid["组合框1"])["items"]),
                        "the discovery worker filled nothing")
        rows = self.d.listview(self.cid["超级列表框1"])["rows"]
        self.assertIn(["开机测试", r"C:\tools\kv.exe"], rows)
        tree = self.d.tree(self.cid["树型框1"])
        self.assertEqual([i["text"] for i in tree], ["系统信息", "硬件信息"])
        self.assertTrue(tree[0]["children"][0]["text"].startswith("计算机名："), tree[0])
        self.assertTrue(tree[1]["children"], "no hardware lines")

    def test_4_the_icon_restores_minimises_and_pops_up_the_menu(self):
        self.d.send(self.tray, WM_APP_ICON, ICON_ID, WM_LBUTTONUP)
        self.assertTrue(kvharness.wait_until(lambda: not self.d.info("main")["visible"]), "left button: not minimised")
        self.d.send(self.tray, WM_APP_ICON, ICON_ID, WM_LBUTTONUP)
        self.assertTrue(kvharness.wait_until(lambda: self.d.info("main")["visible"]), "left button: not restored")
        self.d.send(self.tray, WM_APP_ICON, ICON_ID, WM_RBUTTONUP, wait_ms=1000)
        self.assertTrue(kvharness.wait_until(
            lambda: any(w["class"] == "#32768" for w in self.d.windows()), 5), "right button: no pop-up menu")
        self.d.send(self.tray, 0x001F, 0, 0)  # WM_CANCELMODE closes the menu

    def test_5_the_icon_comes_back_when_the_shell_restarts(self):
        self.assertTrue(self.d.tray_icon(self.tray, ICON_ID, delete=True))
        self.assertFalse(self.d.tray_icon(self.tray, ICON_ID))
        self.d.send(self.tray, self.d.message_id("TaskbarCreated"), 0, 0)
        self.assertTrue(self.d.tray_icon(self.tray, ICON_ID), "not put back after TaskbarCreated")

    def test_6_exit_takes_the_icon_away(self):
        self.d.menu_command(5103, wait_ms=1000)  # 退出
        self.assertEqual(self.d.wait_exit(15000), 0)
        self.assertFalse(self.d.tray_icon(self.tray, ICON_ID), "the icon outlived the program")


class StartupWithoutHostTest(unittest.TestCase):
    def setUp(self):
        self.env = kvharness.current()
        self.exe, folder = self.env.program_folder("kvnohost")
        self.d = self.env.driver()
        self.d.start(self.exe)
        self.d.wait_window(CAPTION)
        layout = layout_source.load()
        self.cid = {n: layout.control(n).id for n in ("编辑框1", "编辑框6", "标签1")}

    def tearDown(self):
        self.d.kill()
        self.d.close()

    def test_the_boxes_hold_what_the_cuts_give_for_an_empty_page(self):
        self.assertTrue(kvharness.wait_until(lambda: self.d.text(self.cid["标签1"]) != "欢迎"), "no welcome line")
        self.assertEqual(self.d.text(self.cid["标签1"]), "您的IP是  欢迎您,来自的朋友!")
        self.assertEqual((self.d.text(self.cid["编辑框1"]), self.d.text(self.cid["编辑框6"])), ("", ""))


if __name__ == "__main__":
    unittest.main()
