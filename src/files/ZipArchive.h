#pragma once
// Zip archives the game reads and writes itself: unpacking the episode archive, building it, and
// collecting fight snapshots into a fight's archive.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tv {

// Decides from an entry's base name whether it is to be unpacked.
using EntryFilter = std::function<bool(const std::string& baseName)>;

// Unpacks the regular files of a (possibly encrypted) zip whose base name passes the filter into
// folder, each under its base name only, so that no entry name can reach outside the folder.
// All or nothing: the files are replaced only once every chosen entry has been read; a missing
// or damaged archive or a wrong password leaves the folder as it was and returns false. When
// the folder could not take the files, writeError receives the system's reason (ENOSPC on a
// full disk); it is 0 when the archive itself failed.
bool ExtractZipFlat(const std::filesystem::path& zip, const std::string& password,
                    const std::filesystem::path& folder, const EntryFilter& filter,
                    int* writeError = nullptr);

// Writes a zip whose entries are AES-256 encrypted with the password. Entries are stored in
// name order with a fixed time stamp, so the same input lists the same archive.
bool WriteEncryptedZip(const std::filesystem::path& zip,
                       const std::vector<std::pair<std::string, std::string>>& entries,
                       const std::string& password);

// Adds a file, under its file name, to a plain zip, creating the zip when missing; an entry of
// the same name is replaced. The zip is rewritten through a temporary file, so a failure leaves
// it as it was.
bool AddFileToZip(const std::filesystem::path& zip, const std::filesystem::path& file);

// The entry names of a zip in their stored order; empty when it cannot be read.
std::vector<std::string> ListZipEntries(const std::filesystem::path& zip);

}  // namespace tv
