#include "files/AesZipWriter.h"

#include <nettle/aes.h>
#include <nettle/hmac.h>
#include <nettle/pbkdf2.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace tv {

namespace {

constexpr std::uint32_t LocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t CentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t EndOfCentralDirectorySignature = 0x06054b50;

constexpr std::uint16_t MethodStored = 0;
constexpr std::uint16_t MethodDeflated = 8;
constexpr std::uint16_t MethodWinZipAes = 99;
// 5.1 is the first version that knows AES encryption.
constexpr std::uint16_t VersionNeeded = 51;
// Made on Unix (high byte 3), so that readers take the file mode from the external attributes.
constexpr std::uint16_t VersionMadeBy = (3 << 8) | 63;
constexpr std::uint32_t ExternalAttributes = 0100644u << 16;

constexpr std::uint16_t FlagEncrypted = 1 << 0;
constexpr std::uint16_t FlagUtf8Name = 1 << 11;

// 2000-01-01 00:00:00 in MS-DOS form.
constexpr std::uint16_t DosTime = 0;
constexpr std::uint16_t DosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;

constexpr std::uint16_t AesExtraId = 0x9901;
constexpr std::uint16_t AesExtraDataSize = 7;
// AE-2 stores no CRC: the authentication code protects the data instead.
constexpr std::uint16_t AesVendorVersionAe2 = 2;
constexpr std::uint8_t AesStrength256 = 3;

constexpr std::size_t SaltSize = 16;
constexpr std::size_t KeySize = 32;
constexpr std::size_t VerifierSize = 2;
constexpr std::size_t DerivedSize = 2 * KeySize + VerifierSize;
constexpr unsigned KeyIterations = 1000;
constexpr std::size_t AuthCodeSize = 10;
constexpr int DeflateLevel = 9;

// Sizes and offsets of this value or above need Zip64, which this writer does not produce.
constexpr std::uint64_t MaxField32 = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t MaxEntries = std::numeric_limits<std::uint16_t>::max();
constexpr std::size_t MaxNameSize = std::numeric_limits<std::uint16_t>::max();

using Salt = std::array<std::uint8_t, SaltSize>;

struct EncodedEntry {
  std::uint16_t flags = FlagEncrypted;
  std::uint16_t actualMethod = MethodStored;
  std::uint64_t uncompressedSize = 0;
  // Salt, password verifier, encrypted data and authentication code, as stored.
  std::string payload;
};

void put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

const std::uint8_t* bytesOf(const std::string& s) {
  return reinterpret_cast<const std::uint8_t*>(s.data());
}

bool hasNonAsciiByte(const std::string& s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// Raw deflate (no zlib header), as zip stores it.
std::optional<std::string> deflateRaw(const std::string& bytes) {
  z_stream z{};
  if (deflateInit2(&z, DeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return std::nullopt;
  }
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = const_cast<Bytef*>(bytesOf(bytes));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&z, Z_FINISH);
  const std::size_t produced = out.size() - z.avail_out;
  deflateEnd(&z);
  if (status != Z_STREAM_END) return std::nullopt;
  out.resize(produced);
  return out;
}

// A random salt per entry would make every build of the archive differ. Deriving it from the
// password, the name and the content keeps builds reproducible while entries still get salts of
// their own; the password of the episode archive is a setting with a public default, so the salt
// reveals nothing an attacker does not already have.
Salt deriveSalt(const std::string& name, const std::string& bytes, const std::string& password) {
  hmac_sha256_ctx ctx;
  hmac_sha256_set_key(&ctx, password.size(), bytesOf(password));
  hmac_sha256_update(&ctx, name.size() + 1, reinterpret_cast<const std::uint8_t*>(name.c_str()));
  hmac_sha256_update(&ctx, bytes.size(), bytesOf(bytes));
  Salt salt{};
  hmac_sha256_digest(&ctx, salt.size(), salt.data());
  return salt;
}

// WinZip's CTR mode counts little-endian from 1, which nettle's big-endian ctr_crypt cannot do.
void aesCtrInPlace(const std::uint8_t* key, std::string& data) {
  aes256_ctx aes;
  aes256_set_encrypt_key(&aes, key);
  std::array<std::uint8_t, AES_BLOCK_SIZE> counter{};
  std::array<std::uint8_t, AES_BLOCK_SIZE> stream{};
  for (std::size_t at = 0; at < data.size(); at += AES_BLOCK_SIZE) {
    for (std::uint8_t& b : counter) {
      if (++b != 0) break;
    }
    aes256_encrypt(&aes, stream.size(), stream.data(), counter.data());
    const std::size_t n = std::min<std::size_t>(AES_BLOCK_SIZE, data.size() - at);
    for (std::size_t i = 0; i < n; ++i) data[at + i] = static_cast<char>(data[at + i] ^ stream[i]);
  }
}

std::optional<EncodedEntry> encodeEntry(const std::string& name, const std::string& bytes,
                                        const std::string& password) {
  EncodedEntry entry;
  entry.uncompressedSize = bytes.size();
  if (hasNonAsciiByte(name)) entry.flags |= FlagUtf8Name;

  std::optional<std::string> packed = deflateRaw(bytes);
  if (!packed) return std::nullopt;
  std::string data;
  if (packed->size() < bytes.size()) {
    entry.actualMethod = MethodDeflated;
    data = std::move(*packed);
  } else {
    data = bytes;
  }

  const Salt salt = deriveSalt(name, bytes, password);
  std::array<std::uint8_t, DerivedSize> derived{};
  pbkdf2_hmac_sha1(password.size(), bytesOf(password), KeyIterations, salt.size(), salt.data(),
                   derived.size(), derived.data());
  const std::uint8_t* aesKey = derived.data();
  const std::uint8_t* macKey = derived.data() + KeySize;
  const std::uint8_t* verifier = derived.data() + 2 * KeySize;

  aesCtrInPlace(aesKey, data);
  hmac_sha1_ctx mac;
  hmac_sha1_set_key(&mac, KeySize, macKey);
  hmac_sha1_update(&mac, data.size(), bytesOf(data));
  std::array<std::uint8_t, AuthCodeSize> code{};
  hmac_sha1_digest(&mac, code.size(), code.data());

  std::string& out = entry.payload;
  out.reserve(SaltSize + VerifierSize + data.size() + AuthCodeSize);
  out.append(salt.begin(), salt.end());
  out.append(verifier, verifier + VerifierSize);
  out += data;
  out.append(code.begin(), code.end());
  return entry;
}

void putAesExtra(std::string& out, const EncodedEntry& entry) {
  put16(out, AesExtraId);
  put16(out, AesExtraDataSize);
  put16(out, AesVendorVersionAe2);
  out += "AE";
  out.push_back(static_cast<char>(AesStrength256));
  put16(out, entry.actualMethod);
}

// The fields local and central headers share, from "version needed" to the extra field length.
void putCommonFields(std::string& out, const std::string& name, const EncodedEntry& entry) {
  put16(out, VersionNeeded);
  put16(out, entry.flags);
  put16(out, MethodWinZipAes);
  put16(out, DosTime);
  put16(out, DosDate);
  put32(out, 0);  // CRC, left out by AE-2
  put32(out, static_cast<std::uint32_t>(entry.payload.size()));
  put32(out, static_cast<std::uint32_t>(entry.uncompressedSize));
  put16(out, static_cast<std::uint16_t>(name.size()));
  put16(out, static_cast<std::uint16_t>(4 + AesExtraDataSize));
}

}  // namespace

std::optional<std::string> aesZipBytes(
    const std::vector<std::pair<std::string, std::string>>& entries, const std::string& password) {
  if (entries.size() >= MaxEntries) return std::nullopt;
  std::string archive;
  std::string central;
  for (const auto& [name, bytes] : entries) {
    if (name.size() > MaxNameSize || bytes.size() >= MaxField32) return std::nullopt;
    const std::optional<EncodedEntry> entry = encodeEntry(name, bytes, password);
    if (!entry || entry->payload.size() >= MaxField32) return std::nullopt;
    const std::uint64_t offset = archive.size();
    if (offset >= MaxField32) return std::nullopt;

    put32(archive, LocalHeaderSignature);
    putCommonFields(archive, name, *entry);
    archive += name;
    putAesExtra(archive, *entry);
    archive += entry->payload;

    put32(central, CentralHeaderSignature);
    put16(central, VersionMadeBy);
    putCommonFields(central, name, *entry);
    put16(central, 0);  // comment length
    put16(central, 0);  // disk number
    put16(central, 0);  // internal attributes
    put32(central, ExternalAttributes);
    put32(central, static_cast<std::uint32_t>(offset));
    central += name;
    putAesExtra(central, *entry);
  }
  const std::uint64_t centralOffset = archive.size();
  if (centralOffset >= MaxField32 || central.size() >= MaxField32) return std::nullopt;
  archive += central;

  put32(archive, EndOfCentralDirectorySignature);
  put16(archive, 0);  // this disk
  put16(archive, 0);  // disk holding the central directory
  put16(archive, static_cast<std::uint16_t>(entries.size()));
  put16(archive, static_cast<std::uint16_t>(entries.size()));
  put32(archive, static_cast<std::uint32_t>(central.size()));
  put32(archive, static_cast<std::uint32_t>(centralOffset));
  put16(archive, 0);  // comment length
  return archive;
}

}  // namespace tv
