// The record file on Win32, read through Win32Files.
#pragma once

#include "runtime/record_database.h"

namespace rt::win32 {

class Win32Database final : public RecordDatabase {
 public:
  explicit Win32Database(Files& files) : RecordDatabase(files) {}
};

}  // namespace rt::win32
