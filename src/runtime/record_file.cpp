/*
 * Parses, reads and builds record files: a header, the field descriptions, then each record's
 * values, each behind a four-byte length. Parse walks the whole block once and keeps only the
 * offset where each record starts; Read later walks from that offset to the wanted field, relying
 * on the checks already made. BuildRecordFile writes the same layout and refuses what Parse would
 * reject by type, name or zero byte. The list functions are a one-field use of the same format.
 */
#include "runtime/record_file.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace rt {
namespace {

constexpr std::uint8_t kSignature[8] = {'K', 'V', 'R', 'E', 'C', 'D', 'B', 0x1A};
constexpr std::size_t kHeaderSize = 16;
// Stands in the length's place for an absent value, with no data after it. Storable therefore
// demands sizes below it, which also makes them fit four bytes.
constexpr std::uint32_t kAbsentLength = 0xFFFFFFFFu;
constexpr std::size_t kLengthSize = 4;

bool KnownType(std::uint8_t type) {
  return type == static_cast<std::uint8_t>(FieldType::Text) ||
         type == static_cast<std::uint8_t>(FieldType::Integer) ||
         type == static_cast<std::uint8_t>(FieldType::Bytes);
}

// Reads little-endian numbers and blocks from a byte block, never past its end.
class Cursor {
 public:
  explicit Cursor(const ByteArray& bytes, std::size_t at = 0) : bytes_(bytes), at_(at) {}

  // The position never passes the end, so this subtraction cannot wrap. A cursor must be started
  // inside the block or at its end.
  std::size_t Left() const { return bytes_.size() - at_; }
  std::size_t At() const { return at_; }

  bool Number(std::size_t size, std::uint64_t& value) {
    // Comparing with what is left, not adding to the position, keeps a huge length from
    // overflowing. On failure neither the position nor the value changes.
    if (Left() < size) return false;
    value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(bytes_[at_ + i]) << (8 * i);
    at_ += size;
    return true;
  }
  bool Skip(std::size_t size) {
    if (Left() < size) return false;
    at_ += size;
    return true;
  }
  const std::uint8_t* Here() const { return bytes_.data() + at_; }

 private:
  const ByteArray& bytes_;
  std::size_t at_;
};

bool HasZeroByte(const std::uint8_t* data, std::size_t size) {
  return std::memchr(data, 0, size) != nullptr;
}

void PutNumber(ByteArray& out, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

Value EmptyValue(FieldType type) {
  switch (type) {
    case FieldType::Integer: return std::int64_t{0};
    case FieldType::Bytes: return ByteArray{};
    case FieldType::Text: break;
  }
  return Text{};
}

// The value must hold exactly the field's type; nothing is converted.
bool Storable(FieldType type, const Value& value) {
  switch (type) {
    case FieldType::Text: {
      const Text* text = std::get_if<Text>(&value);
      return text != nullptr && text->find('\0') == Text::npos && text->size() < kAbsentLength;
    }
    case FieldType::Integer: return std::holds_alternative<std::int64_t>(value);
    case FieldType::Bytes: {
      const ByteArray* bytes = std::get_if<ByteArray>(&value);
      return bytes != nullptr && bytes->size() < kAbsentLength;
    }
  }
  return false;
}

}  // namespace

std::optional<RecordFile> RecordFile::Parse(ByteArray bytes) {
  if (bytes.size() < kHeaderSize || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
    return std::nullopt;
  }
  Cursor in(bytes, sizeof kSignature);
  std::uint64_t version = 0, fieldCount = 0, recordCount = 0;
  // These results need no check: the signature's 8 bytes plus 2 + 2 + 4 make the 16 already tested
  // for.
  in.Number(2, version);
  in.Number(2, fieldCount);
  in.Number(4, recordCount);
  // The record count must fit the int that RecordCount returns and Read takes.
  if (version != kRecordFileVersion || fieldCount < 1 || fieldCount > kMaxFields || recordCount > INT_MAX) {
    return std::nullopt;
  }

  RecordFile file;
  for (std::uint64_t f = 0; f < fieldCount; ++f) {
    std::uint64_t type = 0, nameLength = 0;
    if (!in.Number(1, type) || !in.Number(1, nameLength)) return std::nullopt;
    if (!KnownType(static_cast<std::uint8_t>(type)) || nameLength == 0) return std::nullopt;
    // Taken before Skip moves on, but read only once Skip has shown that the whole name is there.
    const std::uint8_t* name = in.Here();
    if (!in.Skip(nameLength) || HasZeroByte(name, nameLength)) return std::nullopt;
    file.fields_.push_back({static_cast<FieldType>(type), Text(reinterpret_cast<const char*>(name), nameLength)});
  }

  // No memory is set aside for the count read: each record kept has been read from the file.
  for (std::uint64_t r = 0; r < recordCount; ++r) {
    // An offset, unlike a pointer, does not depend on where the bytes live when the file is moved
    // or copied. With at least one field, each record takes at least 4 bytes, so a false count
    // soon runs out of input.
    file.records_.push_back(in.At());
    for (const FieldSpec& field : file.fields_) {
      std::uint64_t length = 0;
      if (!in.Number(kLengthSize, length)) return std::nullopt;
      if (length == kAbsentLength) continue;
      const std::uint8_t* data = in.Here();
      if (!in.Skip(length)) return std::nullopt;
      // Read takes 8 bytes for an integer without looking at the length, so no other length may
      // pass.
      if (field.type == FieldType::Integer && length != 8) return std::nullopt;
      if (field.type == FieldType::Text && HasZeroByte(data, length)) return std::nullopt;
    }
  }
  // Bytes left over after the last record also make the file unsound.
  if (in.Left() != 0) return std::nullopt;
  // The cursor refers to this block, so it is given away only after the last check.
  file.bytes_ = std::move(bytes);
  return file;
}

Value RecordFile::Read(int record, int field) const {
  if (record < 1 || record > RecordCount() || field < 1 || field > FieldCount()) return Text{};
  // The file was checked whole by Parse, so every length read here lies inside it.
  Cursor in(bytes_, records_[static_cast<std::size_t>(record - 1)]);
  std::uint64_t length = 0;
  // Fields have no offsets of their own, so the earlier ones are stepped over. With "ab", an
  // absent value and an integer, field 3 is reached from 0 by 4 + 2 = 6, then 4 more = 10; its
  // data starts at 14.
  for (int f = 1; f < field; ++f) {
    in.Number(kLengthSize, length);
    if (length != kAbsentLength) in.Skip(length);
  }
  in.Number(kLengthSize, length);
  const FieldType type = fields_[static_cast<std::size_t>(field - 1)].type;
  if (length == kAbsentLength) return EmptyValue(type);
  const std::uint8_t* data = in.Here();
  switch (type) {
    case FieldType::Integer: {
      std::uint64_t number = 0;
      in.Number(8, number);
      return static_cast<std::int64_t>(number);
    }
    case FieldType::Bytes: return ByteArray(data, data + length);
    case FieldType::Text: break;
  }
  return Text(reinterpret_cast<const char*>(data), length);
}

std::optional<ByteArray> BuildRecordFile(const std::vector<FieldSpec>& fields,
                                         const std::vector<RecordValues>& records) {
  if (fields.empty() || fields.size() > kMaxFields || records.size() > INT_MAX) return std::nullopt;
  ByteArray out(std::begin(kSignature), std::end(kSignature));
  // The order and widths here must match what Parse reads.
  PutNumber(out, kRecordFileVersion, 2);
  PutNumber(out, fields.size(), 2);
  PutNumber(out, records.size(), 4);
  for (const FieldSpec& field : fields) {
    if (!KnownType(static_cast<std::uint8_t>(field.type)) || field.name.empty() || field.name.size() > 255 ||
        field.name.find('\0') != Text::npos) {
      return std::nullopt;
    }
    out.push_back(static_cast<std::uint8_t>(field.type));
    out.push_back(static_cast<std::uint8_t>(field.name.size()));
    out.insert(out.end(), field.name.begin(), field.name.end());
  }
  for (const RecordValues& record : records) {
    if (record.size() != fields.size()) return std::nullopt;
    for (std::size_t f = 0; f < fields.size(); ++f) {
      // Absent and empty stay distinct in the file (length 0xFFFFFFFF against 0), though Read
      // gives the same result for both.
      if (!record[f]) {
        PutNumber(out, kAbsentLength, kLengthSize);
        continue;
      }
      const Value& value = *record[f];
      if (!Storable(fields[f].type, value)) return std::nullopt;
      // Storable has matched the value to its field, so the type it holds picks the layout, and
      // the last branch can only be a text.
      if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) {
        PutNumber(out, 8, kLengthSize);
        // The unsigned cast keeps the bit pattern, so -2 is stored as FE followed by seven FF
        // bytes and Read casts it back to -2.
        PutNumber(out, static_cast<std::uint64_t>(*number), 8);
      } else if (const ByteArray* block = std::get_if<ByteArray>(&value)) {
        PutNumber(out, block->size(), kLengthSize);
        out.insert(out.end(), block->begin(), block->end());
      } else {
        const Text& text = std::get<Text>(value);
        PutNumber(out, text.size(), kLengthSize);
        out.insert(out.end(), text.begin(), text.end());
      }
    }
  }
  return out;
}

std::vector<Text> ListEntries(const Text& listText) {
  std::vector<Text> entries;
  std::size_t start = 0;
  while (start < listText.size()) {
    std::size_t end = listText.find('\n', start);
    if (end == Text::npos) end = listText.size();
    Text line = listText.substr(start, end - start);
    // Only one CR before the LF is dropped: "a\r\n\r\nb" gives "a" and "b", the middle line being
    // empty by then.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) entries.push_back(std::move(line));
    // When the last line has no LF, this lands one past the size and ends the loop.
    start = end + 1;
  }
  return entries;
}

// An empty entry is stored as a record of its own, but an entry holding a zero byte makes the
// whole build return nothing.
std::optional<ByteArray> BuildListFile(const std::vector<Text>& entries) {
  std::vector<RecordValues> records;
  records.reserve(entries.size());
  for (const Text& entry : entries) records.push_back({Value{entry}});
  return BuildRecordFile({{FieldType::Text, kListFieldName}}, records);
}

Text DumpRecordFile(const RecordFile& file) {
  Text out;
  for (int r = 1; r <= file.RecordCount(); ++r) {
    for (int f = 1; f <= file.FieldCount(); ++f) {
      if (f > 1) out += '\t';
      out += ValueDisplayText(file.Read(r, f));
    }
    // The last record gets a line end too, and a file without records gives an empty text.
    out += "\r\n";
  }
  return out;
}

}  // namespace rt
