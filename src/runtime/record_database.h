// The record-file database over a backend's files: the same in every backend, since the record
// file is the runtime's own format and only its bytes come from the operating system.
#pragma once

#include <map>
#include <mutex>
#include <optional>

#include "runtime/database.h"
#include "runtime/files.h"
#include "runtime/record_file.h"

namespace rt {

// A record file larger than this is no table of ours; it is not read.
inline constexpr long long kMaxRecordFileSize = 64ll << 20;

class RecordDatabase : public Database {
 public:
  explicit RecordDatabase(Files& files) : files_(files) {}

  bool OpenDatabase(const Text& path, const Text& alias) override;
  int DatabaseRecordCount() override;
  bool DatabaseGoToRecord(int record) override;
  Value DatabaseReadField(int field) override;

 private:
  struct Table {
    std::optional<RecordFile> file;  // none: a table with no records
    int record = 1;
  };
  Table* Current();

  Files& files_;
  std::mutex mutex_;
  std::map<Text, Table> tables_;  // by alias
  Text current_;
};

}  // namespace rt
