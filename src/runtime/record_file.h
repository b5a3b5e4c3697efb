// The runtime's record file: a small read-only table of typed fields, stored in a format of our
// own (docs/record-file.md gives it byte by byte).
//
// Reading checks the whole file once, before anything is handed out: the signature, the version,
// every field type and every length against the file's size. A file that fails any check (damaged,
// truncated, written by something else, or of a later version) gives no table at all, so a caller
// never sees part of a damaged file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/text.h"
#include "runtime/value.h"

namespace rt {

enum class FieldType : std::uint8_t {
  Text = 1,     // GBK bytes without a zero byte
  Integer = 2,  // a signed 64-bit number
  Bytes = 3,    // any bytes
};

struct FieldSpec {
  FieldType type = FieldType::Text;
  Text name;  // 1 to 255 bytes
  friend bool operator==(const FieldSpec&, const FieldSpec&) = default;
};

inline constexpr std::uint16_t kRecordFileVersion = 1;
inline constexpr int kMaxFields = 255;

// A checked record file; records and fields are numbered from 1.
class RecordFile {
 public:
  // The table in `bytes`, or nothing when they are not a sound record file of this version.
  static std::optional<RecordFile> Parse(ByteArray bytes);

  int RecordCount() const { return static_cast<int>(records_.size()); }
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  const std::vector<FieldSpec>& Fields() const { return fields_; }
  // The value of a field of a record. An absent value reads as the empty value of its field's
  // type ("" for a text, 0, no bytes); a record or field outside the table reads as "".
  Value Read(int record, int field) const;

 private:
  RecordFile() = default;

  ByteArray bytes_;
  std::vector<FieldSpec> fields_;
  std::vector<std::size_t> records_;  // offset of each record's first value
};

// One record's values, in field order; nullopt is an absent value.
using RecordValues = std::vector<std::optional<Value>>;

// The file of a table, or nothing when the table cannot be stored: no field or more than 255, a
// name of 0 or more than 255 bytes, a record with another number of values than there are fields,
// a value whose type is not its field's, or a text holding a zero byte.
std::optional<ByteArray> BuildRecordFile(const std::vector<FieldSpec>& fields,
                                         const std::vector<RecordValues>& records);

// Lists: a record file of one text field, "entry", with one record per entry.
inline constexpr const char* kListFieldName = "entry";
// The entries of a list text: one a line, lines ended by LF or CR LF; empty lines are no entry.
std::vector<Text> ListEntries(const Text& listText);
std::optional<ByteArray> BuildListFile(const std::vector<Text>& entries);
// Every record as one line, its values (as ValueDisplayText shows them) separated by tabs, each
// line ended by CR LF. For a list file this gives its list text back.
Text DumpRecordFile(const RecordFile& file);

}  // namespace rt
