#include "runtime/record_database.h"

namespace rt {

bool RecordDatabase::OpenDatabase(const Text& path, const Text& alias) {
  // One read, and every check on the bytes it gave: a file that changes meanwhile is taken as it
  // was read or not at all.
  ByteArray bytes = files_.ReadFileBytes(path);
  std::optional<RecordFile> file;
  if (bytes.size() <= static_cast<std::size_t>(kMaxRecordFileSize)) {
    file = RecordFile::Parse(std::move(bytes));
  }
  std::lock_guard lock(mutex_);
  const bool read = file.has_value();
  tables_[alias] = Table{std::move(file), 1};
  current_ = alias;
  return read;
}

// Call with mutex_ held, and use the pointer only while holding it.
RecordDatabase::Table* RecordDatabase::Current() {
  auto it = tables_.find(current_);
  return it == tables_.end() ? nullptr : &it->second;
}

int RecordDatabase::DatabaseRecordCount() {
  std::lock_guard lock(mutex_);
  const Table* table = Current();
  return table == nullptr || !table->file ? 0 : table->file->RecordCount();
}

bool RecordDatabase::DatabaseGoToRecord(int record) {
  std::lock_guard lock(mutex_);
  Table* table = Current();
  if (table == nullptr || !table->file || record < 1 || record > table->file->RecordCount()) return false;
  table->record = record;
  return true;
}

Value RecordDatabase::DatabaseReadField(int field) {
  std::lock_guard lock(mutex_);
  const Table* table = Current();
  if (table == nullptr || !table->file) return Text{};
  return table->file->Read(table->record, field);
}

}  // namespace rt
