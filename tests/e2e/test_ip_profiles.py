"""IP profiles on the real program: 保存 writes the five addresses under the name in 方案名 to
ipconfig.ini in the program's folder (whatever the current folder), 刷新列表 lists the profiles,
selecting one fills the five IP boxes; the file reads right through the Windows profile functions
and what they write reads right in the program; a read-only file gives the failure message and
stays as it was."""

import os
import stat
import subprocess
import unittest

import kvharness
import layout_source

CAPTION = "KorvaneV3.0"
BOXES = [f"IP编辑框{n}" for n in range(1, 6)]


def profile_bytes(name, addresses):
    keys = ["地址", "掩码", "网关", "首选", "备用"]
    lines = [f"[{name}]", f"方案名={name}"] + [f"{k}={a}" for k, a in zip(keys, addresses)]
    return ("\r\n".join(lines) + "\r\n").encode("gbk")


class IpProfilesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.env = kvharness.current()
        layout = layout_source.load()
        cls.cid = {name: layout.control(name).id for name in (
            "方案名", "列表框1", "保存配置", "刷新", *BOXES)}

    def start(self, folder_name, from_other_folder=False):
        self.exe, self.folder = self.env.program_folder(folder_name)
        self.ini = self.folder / "ipconfig.ini"
        self.d = self.env.driver()
        if from_other_folder:
            # cmd starts it with cmd's own current folder (system32), not the program's.
            self.d.start(r"C:\windows\system32\cmd.exe", "/c", "start", '""', self.exe)
            self.d.attach(CAPTION, 15000)
        else:
            self.d.start(self.exe)
            self.d.wait_window(CAPTION)
        # The discovery worker that the start-up starts empties and fills the IP boxes.
        self.d.wait_started()

    def tearDown(self):
        if getattr(self, "ini", None) is not None and self.ini.exists():
            os.chmod(self.ini, stat.S_IRUSR | stat.S_IWUSR)
        if getattr(self, "d", None) is not None:
            self.d.kill()
            self.d.close()

    def fill_boxes(self, addresses):
        for box, address in zip(BOXES, addresses):
            self.d.setip(self.cid[box], address)

    def boxes(self):
        return [self.d.ip(self.cid[box]) for box in BOXES]

    def save(self, name):
        """Saves under the name; the message box's (title, text), answered."""
        self.d.settext(self.cid["方案名"], name)
        result = self.d.click(self.cid["保存配置"])
        self.assertFalse(result["done"], "a message box follows the save")
        box = result["msgbox"]
        self.d.answer("ok")
        return box["title"], box["text"]

    def relist(self):
        self.d.click(self.cid["刷新"])
        return self.d.items(self.cid["列表框1"])["items"]

    def probe(self, *words):
        """The Windows profile functions, through kvprofile.exe: its answer lines."""
        out = self.env.wine(self.env.program("kvprofile.exe"), *words).stdout
        return out.decode("ascii").split()

    @staticmethod
    def hex(text):
        return text.encode("gbk").hex() or "-"

    def test_save_list_and_load_through_the_programs_own_file(self):
        self.start("kvprofiles")
        self.assertEqual(self.relist(), [], "no ipconfig.ini: an empty list")
        home = ["192.168.1.10", "255.255.255.0", "192.168.1.1", "192.168.1.1", "8.8.8.8"]
        self.fill_boxes(home)
        self.assertEqual(self.save("内网"), ("提示", "配置信息保存完毕！"))
        self.assertEqual(self.ini.read_bytes(), profile_bytes("内网", home))
        office = ["10.0.0.5", "255.0.0.0", "10.0.0.1", "", ""]
        self.fill_boxes(office)
        self.assertEqual(self.save("公司"), ("提示", "配置信息保存完毕！"))
        self.assertEqual(self.d.items(self.cid["列表框1"])["items"], [], "saving does not refill the list")
        self.assertEqual(self.relist(), ["内网", "公司"])
        self.assertEqual(self.relist(), ["内网", "公司"])

        self.fill_boxes([""] * 5)
        self.d.select(self.cid["列表框1"], 0)
        self.assertEqual(self.boxes(), home)
        self.d.select(self.cid["列表框1"], 1)
        self.assertEqual(self.boxes(), office)

        # Saving under an existing name replaces its values and adds no second section.
        self.fill_boxes(["172.16.0.2", "255.255.0.0", "172.16.0.1", "114.114.114.114", "223.5.5.5"])
        self.assertEqual(self.save("内网"), ("提示", "配置信息保存完毕！"))
        self.assertEqual(self.relist(), ["内网", "公司"])
        self.assertEqual(self.ini.read_bytes().count("[内网]".encode("gbk")), 1)

        # The Windows profile functions read what the program wrote.
        windows_path = self.exe.rsplit("\\", 1)[0] + r"\ipconfig.ini"
        self.assertEqual(self.probe("sections", windows_path), [self.hex("内网"), self.hex("公司")])
        self.assertEqual(self.probe("read", windows_path, self.hex("内网"), self.hex("首选")),
                         [self.hex("114.114.114.114")])

    def test_a_file_the_windows_functions_wrote_is_listed_and_loaded(self):
        self.start("kvprofiles-windows")
        windows_path = self.exe.rsplit("\\", 1)[0] + r"\ipconfig.ini"
        for key, value in (("地址", "10.1.1.9"), ("掩码", "255.255.255.0"), ("网关", "10.1.1.1"),
                           ("备用", "1.0.0.1")):
            self.assertEqual(self.probe("write", windows_path, self.hex("家里"), self.hex(key),
                                        self.hex(value)), ["ok"])
        # ... and by hand: a comment, blanks and a last line without a line end.
        self.ini.write_bytes(self.ini.read_bytes() + "; 手写\r\n\r\n[ 备份 ]\r\n 地址 = 10.9.9.9".encode("gbk"))
        self.assertEqual(self.relist(), ["家里", "备份"])
        self.fill_boxes(["7.7.7.7"] * 5)
        self.d.select(self.cid["列表框1"], 0)
        self.assertEqual(self.boxes(), ["10.1.1.9", "255.255.255.0", "10.1.1.1", "", "1.0.0.1"],
                         "the missing 首选 empties its box")
        self.d.select(self.cid["列表框1"], 1)
        self.assertEqual(self.boxes(), ["10.9.9.9", "", "", "", ""])

    def test_started_from_another_folder_it_keeps_its_own_file(self):
        self.start("kvprofiles-cwd", from_other_folder=True)
        stray = self.env.unix_path(r"C:\windows\system32\ipconfig.ini")
        stray.unlink(missing_ok=True)
        self.fill_boxes(["192.168.9.9", "255.255.255.0", "192.168.9.1", "", ""])
        self.assertEqual(self.save("内网"), ("提示", "配置信息保存完毕！"))
        self.assertTrue(self.ini.exists())
        self.assertFalse(stray.exists())
        self.assertEqual(self.relist(), ["内网"])

    def test_a_read_only_file_gives_the_failure_message_and_stays_as_it_was(self):
        self.start("kvprofiles-readonly")
        before = profile_bytes("内网", ["1.1.1.1", "255.0.0.0", "", "", ""])
        self.ini.write_bytes(before)
        os.chmod(self.ini, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)   # Windows: read-only
        self.fill_boxes(["2.2.2.2", "255.255.0.0", "", "", ""])
        self.assertEqual(self.save("内网"), ("提示", "配置信息保存失败！"))
        self.assertEqual(self.ini.read_bytes(), before)
        self.assertEqual(sorted(p.name for p in self.folder.iterdir()), ["ipconfig.ini", "korvane.exe"],
                         "no new file is left behind")

    def test_a_file_that_cannot_be_replaced_stays_byte_for_byte(self):
        self.start("kvprofiles-immutable")
        before = profile_bytes("内网", ["1.1.1.1", "255.0.0.0", "", "", ""]) + b"\x00\xff junk"
        self.ini.write_bytes(before)
        # Not read-only as Windows sees it, yet the replace fails: the file system refuses it.
        if subprocess.run(["chattr", "+i", str(self.ini)], capture_output=True).returncode != 0:
            self.skipTest("chattr +i is not available here")
        try:
            self.fill_boxes(["2.2.2.2", "255.255.0.0", "", "", ""])
            self.assertEqual(self.save("内网"), ("提示", "配置信息保存失败！"))
            self.assertEqual(self.ini.read_bytes(), before)
            self.assertEqual(sorted(p.name for p in self.folder.iterdir()), ["ipconfig.ini", "korvane.exe"],
                             "the new file is removed again")
        finally:
            subprocess.run(["chattr", "-i", str(self.ini)])


if __name__ == "__main__":
    unittest.main()
