/*
 * Checks the binary table format from both ends: BuildRecordFile and BuildListFile turn fields and
 * records into bytes, and RecordFile::Parse turns bytes back into a table or gives nothing. One
 * test pins the exact layout, others check values by type, refused input on either side, and the
 * conversion between line lists and files. MixedFile supplies the common sample, whose byte
 * offsets the test of damaged files relies on. The fuzz test edits sample files at random and
 * passes each one that still parses to CheckReadsConsistently, which stores the values again and
 * compares.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "runtime/record_file.h"
#include "test_support.h"

namespace {

using namespace rt;

// Taking int lets a list mix characters and numbers; each value is cut to its low 8 bits.
ByteArray Bytes(std::initializer_list<int> values) {
  ByteArray out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

ByteArray Cat(std::initializer_list<ByteArray> parts) {
  ByteArray out;
  for (const ByteArray& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Eight bytes long, which puts the version at offset 8, the field count at 10 and the record count
// at 12.
const ByteArray kSignature = Bytes({'K', 'V', 'R', 'E', 'C', 'D', 'B', 0x1A});

// A table of every field type, with an absent value of each.
const std::vector<FieldSpec> kMixedFields = {
    {FieldType::Text, "路径"}, {FieldType::Integer, "size"}, {FieldType::Bytes, "raw"}};
// The second record has no values and the third has an empty text and empty bytes, so absent and
// empty can be compared. 1 << 40 needs more than 32 bits.
const std::vector<RecordValues> kMixedRecords = {
    {Value{Text("C:\\Windows\\Temp\\*.tmp")}, Value{std::int64_t{-2}}, Value{ByteArray{0x00, 0xFF}}},
    {std::nullopt, std::nullopt, std::nullopt},
    {Value{Text("")}, Value{std::int64_t{1} << 40}, Value{ByteArray{}}},
};

// The result is dereferenced unchecked, so the two tables above must stay storable. Changing them
// also shifts the offsets used in ADamagedOrForeignFileGivesNoTable.
ByteArray MixedFile() { return *BuildRecordFile(kMixedFields, kMixedRecords); }

TEST(RecordFile, ListFileBytesAreTheDocumentedLayout) {
  // Signature, version 1, one field, two records; the field "entry" of type text; then each
  // record's one value as its length and its bytes (a Chinese character is two bytes).
  const Text second = "乙";
  // The character would take three bytes in UTF-8. This stops the test early if the literal has
  // another encoding than the length 2 written below.
  ASSERT_EQ(second.size(), 2u);
  const ByteArray expected = Cat({kSignature, Bytes({1, 0, 1, 0, 2, 0, 0, 0}),
                                  Bytes({1, 5, 'e', 'n', 't', 'r', 'y'}),
                                  Bytes({1, 0, 0, 0, 'a'}),
                                  Bytes({2, 0, 0, 0}), TextToBytes(second)});
  EXPECT_EQ(*BuildListFile({"a", second}), expected);

  std::optional<RecordFile> file = RecordFile::Parse(expected);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->RecordCount(), 2);
  // Fields() is a plain vector that counts from 0, while Read counts records and fields from 1.
  EXPECT_EQ(file->Fields(), (std::vector<FieldSpec>{{FieldType::Text, "entry"}}));
  EXPECT_TEXT_EQ(ValueText(file->Read(1, 1)), "a");
  EXPECT_TEXT_EQ(ValueText(file->Read(2, 1)), second);
}

TEST(RecordFile, EveryFieldTypeReadsBackAndAnAbsentValueIsItsTypesEmptyValue) {
  std::optional<RecordFile> file = RecordFile::Parse(MixedFile());
  ASSERT_TRUE(file);
  ASSERT_EQ(file->RecordCount(), 3);
  ASSERT_EQ(file->FieldCount(), 3);
  EXPECT_EQ(file->Fields(), kMixedFields);
  struct Case {
    int record, field;
    Value expected;
  } cases[] = {
      {1, 1, Text("C:\\Windows\\Temp\\*.tmp")}, {1, 2, std::int64_t{-2}}, {1, 3, ByteArray{0x00, 0xFF}},
      {2, 1, Text("")},                          {2, 2, std::int64_t{0}},  {2, 3, ByteArray{}},
      {3, 1, Text("")},                          {3, 2, std::int64_t{1} << 40}, {3, 3, ByteArray{}},
      // Outside the table: the empty text.
      {0, 1, Text("")}, {4, 1, Text("")}, {1, 0, Text("")}, {1, 4, Text("")},
  };
  for (const Case& c : cases) {
    // The comparison covers the type held as well as the content, so an empty Text does not pass
    // for an empty ByteArray.
    EXPECT_EQ(file->Read(c.record, c.field), c.expected) << c.record << "," << c.field;
  }
}

TEST(RecordFile, AValueThatIsNotATextIsRuntimeErrorFiveWhenTakenAsText) {
  std::optional<RecordFile> file = RecordFile::Parse(MixedFile());
  ASSERT_TRUE(file);
  for (int field : {2, 3}) {
    try {
      ValueText(file->Read(1, field));
      // Reached only when ValueText returns instead of throwing.
      ADD_FAILURE() << "field " << field << " was taken as a text";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code, kErrorWrongValueType);
    }
  }
  EXPECT_TEXT_EQ(ValueDisplayText(file->Read(1, 2)), "-2");
  EXPECT_TEXT_EQ(ValueDisplayText(file->Read(1, 3)), "00FF");
}

// Writes a little-endian number into a copy of `bytes` at `at`.
ByteArray Patched(ByteArray bytes, std::size_t at, std::uint64_t value, int size) {
  // The lowest byte goes first: 0x7FFFFFF0 in 4 bytes is stored as F0 FF FF 7F. at() throws on an
  // offset outside the file, so a wrong offset cannot pass unnoticed.
  for (int i = 0; i < size; ++i) bytes.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

TEST(RecordFile, ADamagedOrForeignFileGivesNoTable) {
  const ByteArray good = MixedFile();
  // If the undamaged file did not parse, every case below would pass without showing anything.
  ASSERT_TRUE(RecordFile::Parse(good));
  // The layout of `good`: header 16, fields at 16 (text "路径": 2+4), 22 (integer "size": 2+4),
  // 28 (bytes "raw": 2+3); the first record's text length at 33.
  const std::size_t firstLength = 33;
  // Some offsets used here: 17 and 23 are the length bytes of the first two field names. The first
  // text is 21 bytes long, so the length of the integer after it is at 33 + 4 + 21 = 58. After the
  // first length, size - 33 - 4 bytes are left, and one more than that is the smallest length that
  // runs past the end.
  struct Case {
    const char* what;
    ByteArray bytes;
  } cases[] = {
      {"empty", {}},
      {"header cut", ByteArray(good.begin(), good.begin() + 15)},
      {"wrong signature", Patched(good, 0, 'X', 1)},
      {"signature without its last byte", Patched(good, 7, 0, 1)},
      {"a later version", Patched(good, 8, 2, 2)},
      {"version 0", Patched(good, 8, 0, 2)},
      {"no field", Patched(good, 10, 0, 2)},
      {"more fields than stored", Patched(good, 10, 4, 2)},
      {"one record more than stored", Patched(good, 12, 4, 4)},
      {"a record count no file could hold", Patched(good, 12, 0x7FFFFFFF, 4)},
      {"a record count above the int range", Patched(good, 12, 0x80000000u, 4)},
      {"unknown field type", Patched(good, 16, 9, 1)},
      {"field type 0", Patched(good, 22, 0, 1)},
      {"empty field name", Patched(good, 17, 0, 1)},
      {"field name past the end", Patched(ByteArray(good.begin(), good.begin() + 24), 23, 200, 1)},
      {"value length past the end", Patched(good, firstLength, 0x7FFFFFF0u, 4)},
      {"value length one past the end", Patched(good, firstLength, good.size() - firstLength - 4 + 1, 4)},
      {"an integer of 4 bytes", Patched(good, firstLength + 4 + 21, 4, 4)},
      {"a zero byte inside a text", Patched(good, firstLength + 4, 0, 1)},
      {"a byte after the last record", Cat({good, Bytes({0})})},
      {"the last byte missing", ByteArray(good.begin(), good.end() - 1)},
      {"a text list, not a record file", TextToBytes("C:\\Windows\\Temp\\*.tmp\r\n")},
      // One integer field, one record whose value is 4 bytes long: sound lengths, wrong size.
      {"an integer of 4 bytes in a file that is otherwise sound",
       Cat({kSignature, Bytes({1, 0, 1, 0, 1, 0, 0, 0}), Bytes({2, 1, 'n'}), Bytes({4, 0, 0, 0, 7, 0, 0, 0})})},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(RecordFile::Parse(c.bytes)) << c.what;
  }
  // Every shorter file is damaged.
  for (std::size_t size = 0; size < good.size(); ++size) {
    // Each cut fails because the counts in the header fix how much must follow, and the last
    // record ends exactly at the end of the file.
    EXPECT_FALSE(RecordFile::Parse(ByteArray(good.begin(), good.begin() + static_cast<long>(size)))) << size;
  }
}

// A record needs exactly one value for each field, of that field's type; one that is absent must
// be given as nullopt, not left out. A name's length is stored in a single byte, which is why 256
// bytes are too many.
TEST(RecordFile, WhatCannotBeStoredBuildsNoFile) {
  const std::vector<FieldSpec> text = {{FieldType::Text, "entry"}};
  struct Case {
    const char* what;
    std::vector<FieldSpec> fields;
    std::vector<RecordValues> records;
  } cases[] = {
      {"no field", {}, {}},
      {"a field without a name", {{FieldType::Text, ""}}, {}},
      {"a name of 256 bytes", {{FieldType::Text, Text(256, 'n')}}, {}},
      {"an unknown type", {{static_cast<FieldType>(7), "x"}}, {}},
      {"a record of two values for one field", text, {{Value{Text("a")}, Value{Text("b")}}}},
      {"a record without its value", text, {{}}},
      {"an integer in a text field", text, {{Value{std::int64_t{1}}}}},
      {"a text in an integer field", {{FieldType::Integer, "n"}}, {{Value{Text("1")}}}},
      {"a text with a zero byte", text, {{Value{Text("a\0b", 3)}}}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(BuildRecordFile(c.fields, c.records)) << c.what;
  }
  // The field count takes two bytes in the file, so the limit of 255 is a rule of its own and not
  // the size of its place in the header.
  std::vector<FieldSpec> many(255, FieldSpec{FieldType::Integer, "n"});
  EXPECT_TRUE(BuildRecordFile(many, {}));
  many.push_back(many.back());
  EXPECT_FALSE(BuildRecordFile(many, {}));
}

// A line ends at LF, and a CR just before it is dropped, but a CR elsewhere stays in the entry, as
// in "a\rb". Empty lines give no entry, and blanks around an entry are kept. The dump ends each
// entry with CR LF, so "a\nb" comes back as "a\r\nb\r\n".
TEST(RecordFile, ListTextsGiveOneEntryALineAndDumpBack) {
  struct Case {
    Text list;
    std::vector<Text> entries;
    Text dump;
  } cases[] = {
      {"", {}, ""},
      {"a\r\nb\r\n", {"a", "b"}, "a\r\nb\r\n"},
      {"a\nb", {"a", "b"}, "a\r\nb\r\n"},
      {"\r\n\r\na\r\n\r\n", {"a"}, "a\r\n"},
      {"C:\\临时\\*.tmp\r\n  x \r\n", {"C:\\临时\\*.tmp", "  x "}, "C:\\临时\\*.tmp\r\n  x \r\n"},
      {"a\rb\r\n", {"a\rb"}, "a\rb\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_TEXT_EQ(ListEntries(c.list), c.entries) << testing_support::Utf8(c.list);
    std::optional<RecordFile> file = RecordFile::Parse(*BuildListFile(ListEntries(c.list)));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->RecordCount(), static_cast<int>(c.entries.size()));
    EXPECT_TEXT_EQ(DumpRecordFile(*file), c.dump);
  }
  std::optional<RecordFile> mixed = RecordFile::Parse(MixedFile());
  ASSERT_TRUE(mixed);
  // Tabs separate the fields and CR LF ends each record. The absent integer shows as 0, bytes show
  // as hex digits, and 1 << 40 is 1099511627776.
  EXPECT_TEXT_EQ(DumpRecordFile(*mixed), "C:\\Windows\\Temp\\*.tmp\t-2\t00FF\r\n\t0\t\r\n\t1099511627776\t\r\n");
}

// Checks what a parsed file gives: each value has its field's type, and storing the values read
// again gives a file that reads the same.
void CheckReadsConsistently(const RecordFile& file) {
  std::vector<RecordValues> records;
  for (int r = 1; r <= file.RecordCount(); ++r) {
    RecordValues values;
    for (int f = 1; f <= file.FieldCount(); ++f) {
      Value value = file.Read(r, f);
      const FieldType type = file.Fields()[static_cast<std::size_t>(f - 1)].type;
      // The numbers are positions among the alternatives of Value: text 0, integer 1, bytes 2.
      ASSERT_EQ(value.index(), type == FieldType::Text ? 0u : type == FieldType::Integer ? 1u : 2u);
      values.push_back(std::move(value));
    }
    records.push_back(std::move(values));
  }
  // Whatever Parse accepts must be storable again. The results are compared by what they read and
  // not by their bytes, because an absent value has been read as an empty one by now.
  std::optional<ByteArray> again = BuildRecordFile(file.Fields(), records);
  ASSERT_TRUE(again);
  std::optional<RecordFile> reread = RecordFile::Parse(*again);
  ASSERT_TRUE(reread);
  ASSERT_EQ(reread->RecordCount(), file.RecordCount());
  for (int r = 1; r <= file.RecordCount(); ++r) {
    for (int f = 1; f <= file.FieldCount(); ++f) ASSERT_EQ(reread->Read(r, f), file.Read(r, f));
  }
}

// A seeded loop of damaged files: flipped, overwritten, cut, inserted and random bytes. The brief
// run is part of ./test; KORVANE_FUZZ_ITERATIONS (and KORVANE_FUZZ_SEED) make a longer one by hand.
TEST(RecordFile, FuzzedFilesNeverCrashTheReader) {
  const char* iterationsText = std::getenv("KORVANE_FUZZ_ITERATIONS");
  const char* seedText = std::getenv("KORVANE_FUZZ_SEED");
  // A text that is not a number gives 0 iterations, and the check on parsed at the end then fails.
  const long iterations = iterationsText ? std::atol(iterationsText) : 20000;
  const unsigned seed = seedText ? static_cast<unsigned>(std::atol(seedText)) : 15u;
  std::mt19937 random(seed);
  // Gives a number from 0 to n - 1, and 0 for n = 0, where the remainder would be undefined.
  auto below = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random() % n); };

  const std::vector<ByteArray> seeds = {MixedFile(), *BuildListFile({"C:\\Windows\\Temp\\*.tmp", "x", ""}),
                                        *BuildListFile({})};
  long parsed = 0;
  for (long i = 0; i < iterations; ++i) {
    ByteArray bytes = seeds[below(seeds.size())];
    const int edits = 1 + static_cast<int>(below(4));
    for (int e = 0; e < edits; ++e) {
      switch (below(6)) {
        case 0:
          if (!bytes.empty()) bytes[below(bytes.size())] ^= static_cast<std::uint8_t>(1u << below(8));
          break;
        case 1:  // a length-sized run of 0xFF or of a random byte: lengths and counts gone wild
          if (bytes.size() >= 4) {
            // The last possible start is size - 4, so that all four bytes fit; a file of 4 bytes
            // leaves only offset 0.
            std::size_t at = below(bytes.size() - 3);
            std::uint8_t fill = below(2) ? 0xFF : static_cast<std::uint8_t>(random());
            for (int k = 0; k < 4; ++k) bytes[at + static_cast<std::size_t>(k)] = fill;
          }
          break;
        // The + 1 lets the size stay as it is; the file is never made longer here.
        case 2: bytes.resize(below(bytes.size() + 1)); break;
        case 3: bytes.insert(bytes.begin() + static_cast<long>(below(bytes.size() + 1)), static_cast<std::uint8_t>(random())); break;
        case 4:
          if (!bytes.empty()) bytes.erase(bytes.begin() + static_cast<long>(below(bytes.size())));
          break;
        default:
          // Seven times out of eight this edit does nothing, which helps some files to stay
          // readable.
          if (below(8) == 0) {
            bytes.resize(below(64));
            for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
          }
          break;
      }
    }
    std::optional<RecordFile> file = RecordFile::Parse(bytes);
    // Refusing a damaged file is a correct answer; only files that parse have anything more to
    // check.
    if (!file) continue;
    ++parsed;
    CheckReadsConsistently(*file);
    // A failed ASSERT leaves only CheckReadsConsistently, not this loop, so it is asked for here.
    // The iteration and seed in the message are what a rerun needs.
    if (::testing::Test::HasFatalFailure()) {
      ADD_FAILURE() << "iteration " << i << " of seed " << seed;
      return;
    }
  }
  // The mutations keep some files sound, so the reading side is exercised too.
  EXPECT_GT(parsed, 0);
}

}  // namespace
