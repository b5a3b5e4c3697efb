"""The junk cleanup of the page 系统垃圾清理 on the real program: 按钮64 reads filelist.edb beside
the program (built here by our kvrecdb tool), shows each entry and its status in the grid,
deletes the files, and moves the bar to 100; 按钮61 starts the cleanup batch by its bare name."""

import shutil
import subprocess
import unittest

import kvharness
import layout_source

CAPTION = "KorvaneV3.0"
BATCH = "清理系统垃圾WIN7安全专版.bat"
JUNK_PAGE = 4

# The program's own folder for these tests, inside the prefix, and the junk beside it.
PROGRAM_DIR = r"C:\kvjunk"
JUNK = PROGRAM_DIR + "\\junk\\"
JUNK_FILES = ["plain.log", "a.tmp", "B.TMP", "x.tmpx", "held.log", "held.dmp", "gone.dmp",
              "keep.txt", r"sub.tmp\inner.tmp", r"sub.tmp\inner.dmp", "清理.tmp"]
HELD = ["held.log", "held.dmp"]
ROWS = [  # entry, status
    (JUNK + "plain.log", "清除完毕"),
    (JUNK + "missing.log", "找不到文件"),
    (JUNK + "held.log", "无法清除"),
    (JUNK + "*.tmp", "全部清除"),        # not x.tmpx (found by its short name), not the folder sub.tmp
    (JUNK + "*.dmp", "1个文件无法清除"),  # held.dmp is held open; sub.tmp\inner.dmp is below
    (JUNK + "sub*", "找不到文件"),        # only the folder matches
    (JUNK + "nothing\\*", "找不到文件"),
]
LEFT = ["x.tmpx", "held.log", "held.dmp", "keep.txt", r"sub.tmp\inner.tmp", r"sub.tmp\inner.dmp"]


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


class JunkCleanupTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.env = kvharness.current()
        layout = layout_source.load()
        cls.ids = {name: layout.control(name).id for name in ("功能选择夹", "高级表格1", "进度条1", "按钮64", "按钮61")}

    def setUp(self):
        self.folder = self.env.unix_path(PROGRAM_DIR)
        shutil.rmtree(self.folder, ignore_errors=True)
        self.folder.mkdir(parents=True)
        self.holder = None
        self.d = None

    def tearDown(self):
        if self.d is not None:
            self.d.kill()
            self.d.close()
        if self.holder is not None:
            self.holder.stdin.close()
            self.holder.wait(timeout=30)

    # --- Helpers ------------------------------------------------------------------------------

    def build_list(self, entries, target):
        """filelist.edb made by our tool from a GBK list, as the shipped one is."""
        listing = self.folder / "list.txt"
        listing.write_bytes("".join(e + "\r\n" for e in entries).encode("gbk"))
        tool = self.env.program("kvrecdb.exe")
        self.env.wine(tool, "build", windows_path(listing), windows_path(target))
        return target

    def start(self, program):
        self.d = self.env.driver()
        self.d.start(program)
        self.d.wait_window(CAPTION)
        self.d.select(self.ids["功能选择夹"], JUNK_PAGE)

    def hold(self, paths):
        self.holder = subprocess.Popen(["wine", str(self.env.program("kvhold.exe")), *paths], env=self.env.env,
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        line = self.holder.stdout.readline().decode(errors="replace").strip()
        self.assertEqual(line, "held")

    def clean(self):
        result = self.d.click(self.ids["按钮64"], wait_ms=30000)
        self.assertEqual(result, {"done": True})
        return self.d.listview(self.ids["高级表格1"])["rows"]

    def copy_program(self):
        program = self.folder / "korvane.exe"
        shutil.copyfile(self.env.korvane, program)
        return program

    # --- Tests --------------------------------------------------------------------------------

    def test_each_row_shows_its_status_and_only_the_listed_files_go(self):
        junk = self.env.unix_path(JUNK)
        for name in JUNK_FILES:
            path = junk / name.replace("\\", "/")
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(b"junk")
        program = self.copy_program()
        self.build_list([entry for entry, _ in ROWS], self.folder / "filelist.edb")
        self.hold([JUNK + name for name in HELD])
        self.start(program)
        self.assertEqual(self.d.progress(self.ids["进度条1"]), {"pos": 0, "min": 0, "max": 100})

        rows = self.clean()

        self.assertEqual(rows, [[entry, status] for entry, status in ROWS])
        self.assertEqual(self.d.progress(self.ids["进度条1"])["pos"], 100)
        left = sorted(str(p.relative_to(junk)).replace("/", "\\") for p in junk.rglob("*") if p.is_file())
        self.assertEqual(left, sorted(LEFT))
        self.assertTrue((junk / "sub.tmp").is_dir())

        # Again: every entry whose files went now finds none; the held ones are still held.
        rows = self.clean()
        self.assertEqual([status for _, status in rows],
                         ["找不到文件", "找不到文件", "无法清除", "找不到文件", "1个文件无法清除", "找不到文件", "找不到文件"])

    def test_a_found_name_goes_as_itself_and_one_gbk_cannot_hold_is_never_reported_gone(self):
        junk = self.env.unix_path(JUNK)
        # "a." as \\?\ makes it (an ordinary path of it names "a"), beside "a"; in a folder of its
        # own, a file whose name GBK cannot hold (Hangul).
        files = {"dots/a.": True, "dots/a": False, "wide/한글.tmp": False}
        for name in files:
            path = junk / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(b"junk")
        rows = [(JUNK + "dots\\*.", "全部清除"), (JUNK + "wide\\*", "找不到文件")]
        program = self.copy_program()
        self.build_list([entry for entry, _ in rows], self.folder / "filelist.edb")
        self.start(program)

        self.assertEqual(self.clean(), [[entry, status] for entry, status in rows])
        for name, goes in files.items():
            self.assertEqual((junk / name).exists(), not goes, name)

    def test_a_damaged_list_leaves_the_grid_empty_and_every_file(self):
        junk = self.env.unix_path(JUNK)
        junk.mkdir(parents=True)
        (junk / "a.tmp").write_bytes(b"junk")
        program = self.copy_program()
        good = self.build_list([JUNK + "*.tmp"], self.folder / "good.edb").read_bytes()
        self.start(program)
        for damaged in (good[:-2], b"X" + good[1:], b"not a record file\r\n"):
            (self.folder / "filelist.edb").write_bytes(damaged)
            self.assertEqual(self.clean(), [])
            self.assertTrue((junk / "a.tmp").exists())
            self.assertEqual(self.d.progress(self.ids["进度条1"])["pos"], 0)
        self.d.no_msgbox()

    def test_the_shipped_list_opens_and_lists_its_entries(self):
        shipped = (kvharness.REPO / "shipped" / "filelist.txt").read_bytes().decode("gbk").split("\r\n")[:-1]
        # Junk the shipped list names, seeded in the prefix's Windows folder.
        seeded = {r"C:\Windows\Temp\kvjunk-1.tmp": r"C:\Windows\Temp\*",
                  r"C:\Windows\Minidump\kvjunk.dmp": r"C:\Windows\Minidump\*.dmp",
                  r"C:\Windows\setuperr.log": r"C:\Windows\setuperr.log"}
        for path in seeded:
            unix = self.env.unix_path(path)
            unix.parent.mkdir(parents=True, exist_ok=True)
            unix.write_bytes(b"junk")
        self.start(self.env.korvane)  # the build's folder, with the shipped filelist.edb beside it
        rows = self.clean()
        self.assertEqual([entry for entry, _ in rows], shipped)
        statuses = dict(rows)
        self.assertEqual(statuses[r"C:\Windows\setuperr.log"], "清除完毕")
        self.assertEqual(statuses[r"C:\Windows\Minidump\*.dmp"], "全部清除")
        self.assertIn(statuses[r"C:\Windows\Temp\*"], ("全部清除",) + tuple(f"{n}个文件无法清除" for n in range(1, 100)))
        for status in statuses.values():
            self.assertRegex(status, r"^(清除完毕|无法清除|找不到文件|全部清除|\d+个文件无法清除)$")
        for path in seeded:
            self.assertFalse(self.env.unix_path(path).exists(), path)
        self.assertEqual(self.d.progress(self.ids["进度条1"])["pos"], 100)

    def test_the_batch_button_starts_the_batch_beside_the_program_each_time(self):
        program = self.copy_program()
        marker = PROGRAM_DIR + "\\marker.txt"
        (self.folder / BATCH).write_bytes(f"@echo off\r\necho ran>>{marker}\r\n".encode("gbk"))
        self.start(program)
        marker_file = self.env.unix_path(marker)
        runs = lambda: marker_file.read_bytes().count(b"ran") if marker_file.exists() else 0
        # A click once the earlier copy has written: two copies appending to one file at the same
        # moment would keep one another out of it.
        for n in (1, 2):
            self.assertEqual(self.d.click(self.ids["按钮61"]), {"done": True})
            self.assertTrue(kvharness.wait_until(lambda: runs() >= n))
        self.assertEqual(marker_file.read_bytes().split(), [b"ran", b"ran"])
        self.d.no_msgbox()

        # Without the batch nothing happens and nothing is shown.
        (self.folder / BATCH).unlink()
        self.assertEqual(self.d.click(self.ids["按钮61"]), {"done": True})
        self.d.no_msgbox()


    def test_the_shipped_batch_empties_only_the_two_temporary_folders(self):
        shutil.copyfile(kvharness.REPO / "shipped" / BATCH, self.folder / BATCH)
        seeded = ["user/Temp/a.txt", "user/Temp/deep/b.txt", "user/Temp/deep/deeper/c.txt", "user/keep.txt",
                  "sys/Temp/d.log", "sys/Temp/old/e.log", "sys/keep.txt", "Tempo/f.txt", "Temp2/g.txt"]
        cases = [  # TEMP, SystemRoot (inside C:\kvjunk; None: unset), what is left
            ("user\\Temp", "sys", ["Temp2/g.txt", "Tempo/f.txt", "sys/keep.txt", "user/keep.txt"]),
            ("Tempo", None, sorted(seeded)),
            (None, "sys", sorted(["Temp2/g.txt", "Tempo/f.txt", "sys/keep.txt", "user/Temp/a.txt",
                                  "user/Temp/deep/b.txt", "user/Temp/deep/deeper/c.txt", "user/keep.txt"])),
            # Conservative: with a trailing backslash the name is not seen as Temp, so nothing goes.
            ("user\\Temp\\", None, sorted(seeded)),
        ]
        for temp, root, left in cases:
            for name in seeded:
                path = self.folder / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_bytes(b"junk")
            lines = ["@echo off", "cd /d " + PROGRAM_DIR]
            lines.append(f"set \"TEMP={PROGRAM_DIR}\\{temp}\"" if temp else "set TEMP=")
            lines.append(f"set \"SystemRoot={PROGRAM_DIR}\\{root}\"" if root else "set SystemRoot=")
            lines.append(f"call {BATCH} < nul")
            (self.folder / "wrap.bat").write_bytes(("\r\n".join(lines) + "\r\n").encode("gbk"))
            self.env.wine("cmd", "/c", PROGRAM_DIR + "\\wrap.bat", timeout=60)
            found = sorted(str(p.relative_to(self.folder)) for p in self.folder.rglob("*")
                           if p.is_file() and p.suffix in (".txt", ".log"))
            self.assertEqual(found, left, f"TEMP={temp} SystemRoot={root}")
            self.assertTrue((self.folder / "user" / "Temp").is_dir())
            self.assertTrue((self.folder / "sys" / "Temp").is_dir())


if __name__ == "__main__":
    unittest.main()
