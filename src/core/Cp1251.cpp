/*
 * Converts text between UTF-8 and Windows-1251 and cleans UTF-8 text, byte by byte and without
 * shared state. Both directions use one table of the upper 128 bytes: by index towards UTF-8, by
 * search towards Windows-1251. Decoding for conversion is lenient, turning broken input into
 * U+FFFD, which the table lacks, so it ends as a question mark. Checking bytes of unknown origin
 * goes through a separate, stricter test that also rejects overlong forms and surrogates.
 */
#include "core/Cp1251.h"

#include <array>
#include <cstdint>

namespace tv {

namespace {

// Code points of the bytes 0x80..0xFF; 0 marks the one byte (0x98) the code page leaves empty.
constexpr std::array<std::uint16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Three bytes are enough here: the callers pass only table entries, which are 16 bits wide, or
// U+FFFD. For example 0x0410 gives 0xD0 0x90.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Decodes one code point at text[i], advancing i; returns 0xFFFD for malformed input.
std::uint32_t nextCodePoint(std::string_view text, std::size_t& i) {
  // The index moves past the lead byte before anything can fail, so a caller's loop always gets
  // ahead, even on malformed input.
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  std::uint32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return 0xFFFD;
    const auto cont = static_cast<unsigned char>(text[i]);
    // The offending byte is not consumed and starts the next character: 0xD0 0x41 gives U+FFFD and
    // then "A".
    if ((cont & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (cont & 0x3F);
    ++i;
  }
  return cp;
}

// The byte of a code point of the upper half; 0 when the code page has none for it.
char upperHalfByte(std::uint32_t cp) {
  for (std::size_t b = 0; b < kUpperHalf.size(); ++b) {
    // The zero test keeps the empty slot from matching code point 0. A real match is at least
    // 0x80, so 0 is free to mean "none"; 0x0410 sits at index 64 and gives 0xC0.
    if (kUpperHalf[b] != 0 && kUpperHalf[b] == cp) return static_cast<char>(0x80 + b);
  }
  return 0;
}

}  // namespace

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  // Each code point takes at least one byte and yields exactly one, so the result never outgrows
  // this.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::uint32_t cp = nextCodePoint(utf8, i);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    const char mapped = upperHalfByte(cp);
    out += mapped != 0 ? mapped : '?';
  }
  return out;
}

std::string CharactersOutsideCp1251(std::string_view utf8) {
  std::string outside;
  std::size_t i = 0;
  while (i < utf8.size()) {
    // The start is kept because decoding moves the index; the character is then copied as its
    // original bytes, which also works for malformed ones.
    const std::size_t start = i;
    const std::uint32_t cp = nextCodePoint(utf8, i);
    if (cp < 0x80 || upperHalfByte(cp) != 0) continue;
    const std::string_view character = utf8.substr(start, i - start);
    if (outside.find(character) == std::string::npos) outside += character;
  }
  return outside;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  // A Cyrillic letter takes two bytes in UTF-8. Signs such as 0x2116 take three, so this is an
  // estimate and the string may still grow.
  out.reserve(cp1251.size() * 2);
  for (const char c : cp1251) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      const std::uint16_t cp = kUpperHalf[byte - 0x80];
      appendUtf8(out, cp == 0 ? 0xFFFD : cp);
    }
  }
  return out;
}

std::size_t Utf8Length(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) {
    // Only bytes that begin a character count, so a two-byte letter adds one.
    if (!isContinuationByte(c)) ++count;
  }
  return count;
}

std::string Utf8Prefix(std::string_view utf8, std::size_t count) {
  std::size_t end = 0;
  std::size_t characters = 0;
  for (; end < utf8.size(); ++end) {
    if (isContinuationByte(utf8[end])) continue;
    // The stop comes at the first byte of the character after the last wanted one, so that one
    // keeps its continuation bytes. With three two-byte letters and a count of 2 the loop ends at
    // offset 4. A count beyond the text returns all of it.
    if (characters == count) break;
    ++characters;
  }
  return std::string(utf8.substr(0, end));
}

namespace {

// The length of the valid UTF-8 character at the start of the bytes, 0 when there is none.
std::size_t validCharacterLength(std::string_view bytes) {
  const auto b = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // The bytes must not be empty, as the first is read unchecked; the loop in ValidUtf8 sees to
  // that.
  const unsigned char lead = b(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  // The length is tested first, so a character cut off at the end is refused before its second
  // byte is read.
  if (bytes.size() < length || b(1) < low || b(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!isContinuationByte(bytes[i])) return 0;
  return length;
}

}  // namespace

std::string ValidUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t length = validCharacterLength(bytes);
    if (length == 0) {
      text += "\xEF\xBF\xBD";
      // Only one byte is dropped, so a valid character right behind a bad byte survives. A
      // three-byte character missing its last byte becomes two replacement characters.
      bytes.remove_prefix(1);
    } else {
      text.append(bytes.substr(0, length));
      bytes.remove_prefix(length);
    }
  }
  return text;
}

std::string WithoutControlCharacters(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      clean += ' ';
    } else if (c == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // 0xC2 followed by 0x80 to 0x9F is one C1 control, so both bytes become a single space and
      // the second is skipped. Other pairs, such as 0xC2 0xA0, are copied unchanged.
      clean += ' ';
      ++i;
    } else {
      clean += static_cast<char>(c);
    }
  }
  return clean;
}

}  // namespace tv
