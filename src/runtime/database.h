// The record file (database): read-only tables in the runtime's record file format
// (docs/record-file.md), each opened under an alias. Every operation may be called from any
// thread.
#pragma once

#include "runtime/text.h"
#include "runtime/value.h"

namespace rt {

// Records and fields are numbered from 1. The operations work on the current table: the one opened
// last. Each table has a current record, the first one when it is opened.
class Database {
 public:
  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  virtual ~Database() = default;

  // Reads the record file at `path` (never writing it, and holding nothing of it open) and makes
  // it the current table under `alias`, in place of a table opened before under that alias. A
  // file that is missing, unreadable, damaged or not a record file of ours opens as a table with
  // no records, and the result is false; true when the file was read whole.
  virtual bool OpenDatabase(const Text& path, const Text& alias) = 0;
  // The current table's number of records; 0 when no table is open.
  virtual int DatabaseRecordCount() = 0;
  // Makes `record` the current record; false, and the current record unchanged, when the table
  // has no such record.
  virtual bool DatabaseGoToRecord(int record) = 0;
  // A field of the current record, by its number: a text, an integer or bytes as the field's
  // type is (an absent value is its type's empty value); the empty text when there is no
  // current record or no such field.
  virtual Value DatabaseReadField(int field) = 0;
};

}  // namespace rt
