// Our WinZip AES writer, checked against an independent reader (libarchive): what it writes opens
// with the password only, every build of the same input is the same bytes, and damage to the
// encrypted data is caught by the authentication code.
//
// Cases: a round trip with a 1 MB incompressible entry (stored), a compressible one (deflated)
// and an empty one; wrong passwords; byte-identical repeated writes; salts of their own per
// entry; the fixed header fields; one damaged byte in each part of an entry's stored data.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>

#include "files/ZipArchive.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

using test::readFile;
using test::writeFile;

const std::string Password = "zu = m * m - r <= 91";
using Entries = std::vector<std::pair<std::string, std::string>>;

const auto everything = [](const std::string&) { return true; };

// Bytes that no compressor can shrink, the same on every run.
std::string noiseBytes(std::size_t size, std::uint32_t seed) {
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return bytes;
}

std::string textBytes() {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "Line " + std::to_string(i) + " of the episode list\r\n";
  return text;
}

std::uint32_t le(const std::string& s, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s.at(at + i));
  return v;
}

// One local header of an archive and where its stored data lies.
struct LocalEntry {
  std::string name;
  std::uint32_t versionNeeded, flags, method, time, date, crc, storedSize, size;
  std::string extra;
  std::size_t dataAt;
};

std::vector<LocalEntry> localEntries(const std::string& zip) {
  std::vector<LocalEntry> entries;
  std::size_t at = 0;
  while (at + 30 <= zip.size() && le(zip, at, 4) == 0x04034b50) {
    LocalEntry e{};
    e.versionNeeded = le(zip, at + 4, 2);
    e.flags = le(zip, at + 6, 2);
    e.method = le(zip, at + 8, 2);
    e.time = le(zip, at + 10, 2);
    e.date = le(zip, at + 12, 2);
    e.crc = le(zip, at + 14, 4);
    e.storedSize = le(zip, at + 18, 4);
    e.size = le(zip, at + 22, 4);
    const std::size_t nameSize = le(zip, at + 26, 2);
    const std::size_t extraSize = le(zip, at + 28, 2);
    e.name = zip.substr(at + 30, nameSize);
    e.extra = zip.substr(at + 30 + nameSize, extraSize);
    e.dataAt = at + 30 + nameSize + extraSize;
    at = e.dataAt + e.storedSize;
    entries.push_back(e);
  }
  return entries;
}

const LocalEntry& entryNamed(const std::vector<LocalEntry>& entries, const std::string& name) {
  for (const LocalEntry& e : entries) {
    if (e.name == name) return e;
  }
  throw std::runtime_error("no entry " + name);
}

std::string saltOf(const std::string& zip, const LocalEntry& e) {
  return zip.substr(e.dataAt, 16);
}

class AesZipWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(out); }
  test::TestFolder folder;
  std::filesystem::path zip = folder / "e";
  std::filesystem::path out = folder / "out";
  const Entries entries = {{"Episodes", textBytes()},
                           {"2.bxs", noiseBytes(1 << 20, 7)},
                           {"empty.txt", ""},
                           {"1.txt", "short"}};
};

TEST_F(AesZipWriterTest, WhatItWritesOpensWithThePasswordOnly) {
  ASSERT_TRUE(WriteEncryptedZip(zip, entries, Password));
  EXPECT_EQ(ListZipEntries(zip),
            (std::vector<std::string>{"1.txt", "2.bxs", "Episodes", "empty.txt"}));

  for (const std::string& wrong : {std::string("zu = m * m - r <= 92"), std::string("x")}) {
    EXPECT_FALSE(ExtractZipFlat(zip, wrong, out, everything)) << wrong;
    EXPECT_TRUE(std::filesystem::is_empty(out)) << wrong;
  }
  ASSERT_TRUE(ExtractZipFlat(zip, Password, out, everything));
  for (const auto& [name, bytes] : entries) {
    ASSERT_TRUE(std::filesystem::is_regular_file(out / name)) << name;
    EXPECT_TRUE(readFile(out / name) == bytes) << name;
  }
}

TEST_F(AesZipWriterTest, EveryEntryIsWinZipAes256WithFixedFields) {
  ASSERT_TRUE(WriteEncryptedZip(zip, entries, Password));
  const std::string bytes = readFile(zip);
  const auto stored = localEntries(bytes);
  ASSERT_EQ(stored.size(), entries.size());
  for (const LocalEntry& e : stored) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.method, 99u);
    EXPECT_EQ(e.flags & 1u, 1u);
    EXPECT_EQ(e.crc, 0u);
    EXPECT_EQ(e.time, 0u);
    EXPECT_EQ(e.date, (20u << 9) | (1u << 5) | 1u);
    EXPECT_GE(e.versionNeeded, 51u);
    // Vendor version 2, vendor "AE", strength 3 (AES-256), then the real method.
    ASSERT_EQ(e.extra.size(), 11u);
    EXPECT_EQ(e.extra.substr(0, 9), std::string("\x01\x99\x07\x00\x02\x00"
                                                "AE\x03",
                                                9));
  }
  // Incompressible data is stored, text is deflated; either way salt, verifier and code surround
  // the encrypted data.
  const auto actualMethod = [](const LocalEntry& e) { return le(e.extra, 9, 2); };
  EXPECT_EQ(actualMethod(entryNamed(stored, "2.bxs")), 0u);
  EXPECT_EQ(entryNamed(stored, "2.bxs").storedSize, (1u << 20) + 16 + 2 + 10);
  EXPECT_EQ(actualMethod(entryNamed(stored, "Episodes")), 8u);
  EXPECT_LT(entryNamed(stored, "Episodes").storedSize, textBytes().size() / 4);
  EXPECT_EQ(entryNamed(stored, "empty.txt").storedSize, 16u + 2 + 10);
  EXPECT_EQ(entryNamed(stored, "empty.txt").size, 0u);
}

TEST_F(AesZipWriterTest, TheSameInputGivesTheSameBytes) {
  ASSERT_TRUE(WriteEncryptedZip(zip, entries, Password));
  ASSERT_TRUE(WriteEncryptedZip(folder / "again", {entries.rbegin(), entries.rend()}, Password));
  const std::string first = readFile(zip);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == readFile(folder / "again"));

  // A different password gives different bytes.
  ASSERT_TRUE(WriteEncryptedZip(folder / "other", entries, Password + "!"));
  EXPECT_FALSE(first == readFile(folder / "other"));
}

TEST_F(AesZipWriterTest, EachEntryGetsASaltOfItsOwn) {
  const Entries same = {
      {"a.txt", "same"}, {"b.txt", "same"}, {"c.txt", "other"}, {"d.txt", ""}, {"e.txt", ""}};
  ASSERT_TRUE(WriteEncryptedZip(zip, same, Password));
  const std::string bytes = readFile(zip);
  const auto stored = localEntries(bytes);
  ASSERT_EQ(stored.size(), same.size());
  std::set<std::string> salts;
  for (const LocalEntry& e : stored) salts.insert(saltOf(bytes, e));
  EXPECT_EQ(salts.size(), same.size());
  // Identical content under different names is not recognisable as such.
  EXPECT_NE(bytes.substr(stored[0].dataAt, stored[0].storedSize),
            bytes.substr(stored[1].dataAt, stored[1].storedSize));

  // The same name with new content is salted anew.
  ASSERT_TRUE(WriteEncryptedZip(folder / "changed", {{"a.txt", "changed"}}, Password));
  const std::string changed = readFile(folder / "changed");
  EXPECT_NE(saltOf(changed, localEntries(changed).at(0)), saltOf(bytes, stored[0]));
}

struct Damage {
  const char* what;
  const char* entry;
  // Offset from the start of the entry's stored data; negative counts from its end.
  long offset;
};

void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.what;
}

class AesZipDamageTest : public AesZipWriterTest, public ::testing::WithParamInterface<Damage> {};

// Changing a byte of the stored 1 MB entry would still unpack without complaint if nobody checked
// the authentication code; the reader must refuse the whole archive instead.
TEST_P(AesZipDamageTest, OneChangedByteIsCaught) {
  ASSERT_TRUE(WriteEncryptedZip(zip, entries, Password));
  std::string bytes = readFile(zip);
  const LocalEntry e = entryNamed(localEntries(bytes), GetParam().entry);
  const long offset = GetParam().offset;
  const std::size_t at = offset >= 0 ? e.dataAt + offset : e.dataAt + e.storedSize + offset;
  bytes.at(at) = static_cast<char>(bytes.at(at) ^ 0x20);
  writeFile(zip, bytes);
  writeFile(out / "1.txt", "old");

  EXPECT_FALSE(ExtractZipFlat(zip, Password, out, everything));
  EXPECT_EQ(readFile(out / "1.txt"), "old");
  EXPECT_FALSE(std::filesystem::exists(out / "2.bxs"));
}

INSTANTIATE_TEST_SUITE_P(Parts, AesZipDamageTest,
                         ::testing::Values(Damage{"StoredData", "2.bxs", 16 + 2 + 500000},
                                           Damage{"StoredDataLastByte", "2.bxs", -11},
                                           Damage{"DeflatedData", "Episodes", 16 + 2 + 40},
                                           Damage{"AuthenticationCode", "2.bxs", -1},
                                           Damage{"Salt", "1.txt", 3},
                                           Damage{"Verifier", "1.txt", 16}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tv
