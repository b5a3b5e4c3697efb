// The record file for tests, read from the in-memory files.
#pragma once

#include "runtime/record_database.h"

namespace rt::headless {

class HeadlessDatabase final : public RecordDatabase {
 public:
  explicit HeadlessDatabase(Files& files) : RecordDatabase(files) {}
};

}  // namespace rt::headless
