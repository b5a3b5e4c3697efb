// Profile (INI) files on Win32: our own reader and writer (runtime/profile_file.h) over whole-file
// reads, and writes that go to a new file beside the old one which then takes its place in one
// step (MoveFileEx), so that a failure or a crash midway leaves the old file whole.
#pragma once

#include "runtime/profile_file.h"

namespace rt::win32 {

class Win32ProfileFiles final : public PortableProfileFiles {
 private:
  ReadResult ReadWhole(const Text& path, Text& contents) override;
  // A read-only file is not replaced, as the Windows profile functions do not write it either.
  bool ReplaceWhole(const Text& path, const Text& contents) override;
};

}  // namespace rt::win32
