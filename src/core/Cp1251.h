#pragma once
// Windows-1251 is the code page of every text file and name the game stores; inside, the
// program works in UTF-8.
#include <string>
#include <string_view>

namespace tv {

// Characters that Windows-1251 cannot hold become '?'; invalid UTF-8 bytes too.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view cp1251);
// The characters of a UTF-8 text that Windows-1251 cannot hold, each once, in the order they
// first appear (invalid bytes as they stand); empty when it holds them all.
std::string CharactersOutsideCp1251(std::string_view utf8);

// Number of characters (code points) of a UTF-8 text.
std::size_t Utf8Length(std::string_view utf8);
// The first `count` characters of a UTF-8 text, as a text box of that length keeps them.
std::string Utf8Prefix(std::string_view utf8, std::size_t count);

// The bytes as UTF-8 text, each byte that is no part of a valid UTF-8 character turned into
// U+FFFD: a file name of the system's bytes, shown in a message.
std::string ValidUtf8(std::string_view bytes);
// The text with every control character (C0, DEL, and C1 as UTF-8 encodes it) turned into a
// space: a name read from a file may hold NUL, line breaks or escapes, which must reach neither
// the screen nor a log as they are.
std::string WithoutControlCharacters(std::string_view text);

}  // namespace tv
