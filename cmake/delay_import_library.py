"""Makes a delay-import library for one DLL from MinGW-w64's ordinary import library: every
function that the import library names, imported on its first call instead of at load time.
  delay_import_library.py <nm> <dlltool> <import library> <dll name> <output library>"""

import subprocess
import sys
from pathlib import Path


def main(nm, dlltool, import_library, dll, output):
    symbols = subprocess.run([nm, "-g", "--defined-only", import_library], check=True,
                             capture_output=True, text=True).stdout.split()
    # Each imported function has its thunk (T Name) beside its import slot (I __imp_Name); a slot
    # without a thunk is data, which cannot be imported late.
    names = set(symbols)
    functions = sorted(s[len("__imp_"):] for s in names
                       if s.startswith("__imp_") and s[len("__imp_"):] in names)
    output = Path(output)
    definition = output.with_suffix(".def")
    definition.write_text(f"LIBRARY {dll}\nEXPORTS\n" + "".join(f"  {f}\n" for f in functions))
    subprocess.run([dlltool, "--input-def", str(definition), "--dllname", dll,
                    "--output-delaylib", str(output)], check=True)


if __name__ == "__main__":
    main(*sys.argv[1:])
