// Names are stored as 32 Windows-1251 characters; the code page conversion must keep every
// Cyrillic letter, "ё" and "Ё" included.
#include <gtest/gtest.h>

#include <string>

#include "core/Cp1251.h"
#include "core/Fighter.h"

namespace tv {
namespace {

// Checks the conversion between UTF-8 and Windows-1251, cutting by characters instead of bytes,
// the fixed-width fighter name and the cleaning of text that came as raw bytes. The cases mix
// characters of one to four UTF-8 bytes, so a byte count taken for a character count shows up as a
// wrong length or a split letter.
TEST(Cp1251, CyrillicRoundTripsWithOneBytePerLetter) {
  std::string alphabet;
  for (char32_t cp = U'А'; cp <= U'я'; ++cp) {
    // Encodes the letter by hand as two UTF-8 bytes, enough for any code point from U+0080 to
    // U+07FF. "А" is U+0410, which gives 0xD0 0x90.
    alphabet += static_cast<char>(0xC0 | (cp >> 6));
    alphabet += static_cast<char>(0x80 | (cp & 0x3F));
  }
  // "Ё" and "ё" lie outside the run from "А" to "я" in Unicode, so the loop misses them.
  alphabet += "Ёё №«»—";
  const std::string bytes = Utf8ToCp1251(alphabet);
  EXPECT_EQ(bytes.size(), Utf8Length(alphabet));
  EXPECT_EQ(Cp1251ToUtf8(bytes), alphabet);

  EXPECT_EQ(Utf8ToCp1251("Ё"), "\xA8");
  EXPECT_EQ(Utf8ToCp1251("ё"), "\xB8");
  EXPECT_EQ(Utf8ToCp1251("А"), "\xC0");
  EXPECT_EQ(Utf8ToCp1251("я"), "\xFF");
  EXPECT_EQ(Utf8ToCp1251("Ёж ёж\r\n"), "\xA8\xE6 \xB8\xE6\r\n");
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1251("a€ſb"), "a\x88?b");
  // A byte that is not valid UTF-8 also costs one question mark, and the text after it survives.
  EXPECT_EQ(Utf8ToCp1251("x\xFFy"), "x?y");
  // And they are named once each, in the order they come.
  EXPECT_EQ(CharactersOutsideCp1251("a€ſbſ😀ЁёÄ"), "ſ😀Ä");
  EXPECT_EQ(CharactersOutsideCp1251("x\xFFy"), "\xFF");
  EXPECT_EQ(CharactersOutsideCp1251("Кирилл, №5 — «ok»"), "");
}

TEST(Utf8Prefix, KeepsWholeCharacters) {
  struct Case {
    std::string text;
    std::size_t count;
    std::string prefix;
  };
  // A count beyond the end gives the whole text. In "a€b" two characters are four bytes, since "€"
  // alone takes three.
  const Case cases[] = {
      {"Ёжик", 2, "Ёж"}, {"Ёжик", 4, "Ёжик"}, {"Ёжик", 9, "Ёжик"}, {"Ёжик", 0, ""},
      {"a€b", 2, "a€"},  {"", 3, ""},         {"1234", 3, "123"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Prefix(c.text, c.count), c.prefix) << c.text;
}

TEST(FighterName, LongNamesAreCutAndShortOnesPadded) {
  Fighter f;
  const std::string forty = "Александр Сергеевич Пушкинский-Задунайск";
  ASSERT_EQ(Utf8Length(forty), 40u);
  f.setNameUtf8(forty);
  EXPECT_EQ(Cp1251ToUtf8(std::string(f.Name.data(), f.Name.size())),
            "Александр Сергеевич Пушкинский-З");
  EXPECT_EQ(Utf8Length(f.nameUtf8()), 32u);

  f.setNameUtf8("Ёжа");
  // Three letters and 29 spaces make 32, so nothing of the longer name set before remains.
  EXPECT_EQ(f.nameUtf8(), "Ёжа" + std::string(29, ' '));
  EXPECT_EQ(static_cast<unsigned char>(f.Name[0]), 0xA8);

  f.setNameUtf8("");
  EXPECT_EQ(f.nameUtf8(), std::string(32, ' '));
}

// Text that came from the file system or a file, made fit to show.
TEST(TextOfBytes, InvalidUtf8BecomesReplacementCharacters) {
  struct Case {
    std::string bytes, text;
  };
  // In these cases each offending byte gets its own replacement character: two for the overlong
  // pair, three for the surrogate. The literal with \xff is split because "b" would be read as
  // another hex digit.
  for (const Case& c : {Case{"Таливерия", "Таливерия"},
                        Case{"a\xff"
                             "b",
                             "a\uFFFD"
                             "b"},
                        Case{"\xd0", "\uFFFD"},                      // cut short
                        Case{"\xc0\xaf", "\uFFFD\uFFFD"},            // overlong
                        Case{"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},  // a surrogate
                        Case{"\xf0\x9f\x98\x80", "\U0001F600"}, Case{"", ""}}) {
    EXPECT_EQ(ValidUtf8(c.bytes), c.text) << c.bytes;
  }
}

TEST(TextOfBytes, ControlCharactersBecomeSpaces) {
  constexpr char Raw[] = "Ва\0ся\r\n\t\x1b[31m\x7f";
  // The explicit length keeps the NUL inside the text and drops only the terminator. CR, LF, tab
  // and ESC become four spaces, while the printable rest of the escape sequence stays.
  EXPECT_EQ(WithoutControlCharacters(std::string(Raw, sizeof Raw - 1)), "Ва ся    [31m ");
  EXPECT_EQ(WithoutControlCharacters("a\xc2\x85"
                                     "b\xc2\xa0"),
            "a b\xc2\xa0");  // NEL, not NBSP
  EXPECT_EQ(WithoutControlCharacters("Ёжик"), "Ёжик");
}

}  // namespace
}  // namespace tv
