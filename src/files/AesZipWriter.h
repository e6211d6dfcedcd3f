#pragma once
// Our own writer of WinZip AES zips (AE-2, AES-256). Unlike a general archiver it draws no
// random numbers, so the same entries and password always give the same bytes.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tv {

// The complete archive holding the entries in the order given, each deflated when that makes it
// smaller, encrypted and authenticated with the password. Empty when the entries do not fit a
// plain (non-Zip64) archive or compression fails.
std::optional<std::string> aesZipBytes(
    const std::vector<std::pair<std::string, std::string>>& entries, const std::string& password);

}  // namespace tv
