"""The runtime's GBK conversion (win32/gbk.cpp) on Wine's real code page 936, both ways, through
kvgbkcheck.exe: ill-formed sequences each become U+FFFD on their own, characters outside the code
page become "?" (no best-fit look-alike), and zero bytes pass through."""

import unittest

import kvharness


class GbkConversionTest(unittest.TestCase):
    def setUp(self):
        self.env = kvharness.current()

    def convert(self, direction, hex_text):
        result = self.env.wine(self.env.program("kvgbkcheck.exe"), direction, hex_text)
        return result.stdout.decode("ascii").strip()

    def test_from_gbk(self):
        cases = [
            ("Chinese characters", "D6D0CEC4", "4E2D6587"),
            ("ASCII", "4142", "00410042"),
            ("an embedded zero", "410042", "004100000042"),
            ("a lead byte before an ASCII byte keeps the ASCII byte", "D630", "FFFD0030"),
            ("a lead byte before a blank", "8120D6D0", "FFFD00204E2D"),
            ("the last byte a lead byte", "41D6", "0041FFFD"),
            ("a lead byte after a character, then a lead byte at the end", "D6D6D0", "79CDFFFD"),
            ("an empty text", "", ""),
        ]
        for name, gbk, utf16 in cases:
            with self.subTest(name):
                self.assertEqual(self.convert("towide", gbk), utf16)

    def test_to_gbk(self):
        cases = [
            ("Chinese characters", "4E2D6587", "D6D0CEC4"),
            ("an embedded zero", "004100000042", "410042"),
            ("Latin A with grave: no best fit", "00C0", "3F"),
            ("Latin A with macron: no best fit", "01000041", "3F41"),
            ("Latin A with acute: no best fit", "00C1", "3F"),
            ("an unpaired surrogate", "D8000041", "3F41"),
        ]
        for name, utf16, gbk in cases:
            with self.subTest(name):
                self.assertEqual(self.convert("togbk", utf16), gbk)


if __name__ == "__main__":
    unittest.main()
