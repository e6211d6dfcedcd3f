#pragma once
// Windows-1251 is the code page of every text file and name the game stores; inside, the
// program works in UTF-8.
#include <string>
#include <string_view>

namespace tv {

// Characters that Windows-1251 cannot hold become '?'; invalid UTF-8 bytes too.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view cp1251);

// Number of characters (code points) of a UTF-8 text.
std::size_t Utf8Length(std::string_view utf8);
// The first `count` characters of a UTF-8 text, as a text box of that length keeps them.
std::string Utf8Prefix(std::string_view utf8, std::size_t count);

}  // namespace tv
