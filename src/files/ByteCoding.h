#pragma once
// Little-endian encoding of the game's binary files, byte by byte, so the layout never depends on
// the compiler's structure packing or the machine's byte order.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Types.h"

namespace tv {

class ByteWriter {
 public:
  explicit ByteWriter(std::string& out) : m_out(out) {}

  void byte(Byte v) { m_out += static_cast<char>(v); }
  void integer(std::int16_t v) { unsignedBytes(static_cast<std::uint16_t>(v), 2); }
  void boolean(bool v) { integer(toBoolean(v)); }
  void longValue(Long v) { unsignedBytes(static_cast<std::uint32_t>(v), 4); }
  void doubleValue(double v) { unsignedBytes(std::bit_cast<std::uint64_t>(v), 8); }
  void bytes(const char* data, std::size_t n) { m_out.append(data, n); }

 private:
  void unsignedBytes(std::uint64_t v, int width) {
    for (int i = 0; i < width; ++i) byte(static_cast<Byte>(v >> (8 * i)));
  }
  std::string& m_out;
};

// Reads from a buffer the caller has checked to be long enough.
class ByteReader {
 public:
  explicit ByteReader(const unsigned char* data) : m_data(data) {}

  Byte byte() { return m_data[m_pos++]; }
  std::int16_t integer() { return static_cast<std::int16_t>(unsignedBytes(2)); }
  bool boolean() { return isTrue(integer()); }
  Long longValue() { return static_cast<Long>(static_cast<std::uint32_t>(unsignedBytes(4))); }
  double doubleValue() { return std::bit_cast<double>(unsignedBytes(8)); }
  void bytes(char* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>(byte());
  }
  std::size_t position() const { return m_pos; }

 private:
  std::uint64_t unsignedBytes(int width) {
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(byte()) << (8 * i);
    return v;
  }
  const unsigned char* m_data;
  std::size_t m_pos = 0;
};

}  // namespace tv
