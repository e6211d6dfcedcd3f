/*
 * Reads zips through libarchive and writes them in two ways: encrypted ones are built whole in
 * memory by aesZipBytes, plain ones are rewritten entry by entry through libarchive. Whatever is
 * written goes to temporary siblings first and is renamed into place only when its content is
 * complete. Reading is strictly sequential: each header is fetched before its data, and the
 * OutsideFile has to outlive the reader that works on its descriptor.
 */
#include "files/ZipArchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "core/OutsideFile.h"
#include "files/AesZipWriter.h"
#include "files/ReplaceFile.h"

namespace tv {

namespace {

constexpr mode_t EntryPermissions = 0644;
// Serves both as libarchive's read block and as the size of the copy buffers, which live on the
// stack.
constexpr std::size_t CopyBlock = 65536;
// The files the game packs are snapshots of a few hundred kilobytes at most.
constexpr std::size_t LargestZipEntry = 64 * MiB;

// Read and write handles share the type archive but need different free functions, so each has its
// own deleter and pointer type.
struct ReadArchiveDeleter {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteArchiveDeleter {
  void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryDeleter {
  void operator()(archive_entry* e) const { archive_entry_free(e); }
};
using ReadArchive = std::unique_ptr<archive, ReadArchiveDeleter>;
using WriteArchive = std::unique_ptr<archive, WriteArchiveDeleter>;
using Entry = std::unique_ptr<archive_entry, EntryDeleter>;

// Reads from a file opened the game's way, which the caller keeps open meanwhile: libarchive's
// own open would wait for ever on a pipe of the archive's name.
ReadArchive openZipForReading(const OutsideFile& zip, const std::string& password) {
  if (!zip) return nullptr;
  ReadArchive a(archive_read_new());
  if (!a) return nullptr;
  archive_read_support_format_zip(a.get());
  // libarchive refuses an empty passphrase, so an empty password simply registers none. A wrong
  // password is not noticed here but later, when entry data is read.
  if (!password.empty() && archive_read_add_passphrase(a.get(), password.c_str()) != ARCHIVE_OK) {
    return nullptr;
  }
  if (archive_read_open_fd(a.get(), zip.descriptor(), CopyBlock) != ARCHIVE_OK) return nullptr;
  return a;
}

// The UTF-8 form is null when the stored name cannot be converted; the raw bytes are used then,
// and an empty name when there are none either.
std::string entryName(archive_entry* e) {
  if (const char* utf8 = archive_entry_pathname_utf8(e)) return utf8;
  if (const char* raw = archive_entry_pathname(e)) return raw;
  return {};
}

// The last component of an entry name, whichever separator the archiver used.
std::string baseNameOf(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A name such as "dir/" leaves an empty base, while "." and ".." would name the folder itself or
// its parent instead of a file in it.
bool isUsableBaseName(const std::string& base) {
  return !base.empty() && base != "." && base != "..";
}

// On a failed write, writeError holds the system's reason; a damaged entry leaves it 0.
bool copyDataToFile(archive* a, const std::filesystem::path& path, int& writeError) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    writeError = errno;
    return false;
  }
  std::array<char, CopyBlock> buffer{};
  bool ok = true;
  for (;;) {
    const la_ssize_t got = archive_read_data(a, buffer.data(), buffer.size());
    // Damaged data and a wrong password both end here, with writeError untouched so that the
    // caller can tell them from a full disk.
    if (got < 0) {
      ok = false;
      break;
    }
    if (got == 0) break;
    if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(got), out) !=
        static_cast<std::size_t>(got)) {
      writeError = errno;
      ok = false;
      break;
    }
  }
  if (std::fclose(out) != 0) {
    // Only the first failure counts: a close that fails after a damaged entry must not make it
    // look like a write problem.
    if (ok) writeError = errno;
    ok = false;
  }
  return ok;
}

bool copyDataToArchive(archive* from, archive* to) {
  std::array<char, CopyBlock> buffer{};
  for (;;) {
    const la_ssize_t got = archive_read_data(from, buffer.data(), buffer.size());
    if (got < 0) return false;
    if (got == 0) return true;
    if (archive_write_data(to, buffer.data(), static_cast<std::size_t>(got)) != got) return false;
  }
}

void removeAll(const std::map<std::filesystem::path, std::filesystem::path>& staged) {
  // The error code is there to keep remove from throwing; one file that cannot be deleted does not
  // stop the others.
  std::error_code ec;
  for (const auto& [target, temp] : staged) std::filesystem::remove(temp, ec);
}

Entry regularFileEntry(const std::string& name, std::size_t size, std::time_t mtime) {
  Entry e(archive_entry_new());
  if (!e) return nullptr;
  archive_entry_update_pathname_utf8(e.get(), name.c_str());
  archive_entry_set_filetype(e.get(), AE_IFREG);
  archive_entry_set_perm(e.get(), EntryPermissions);
  // The size is declared before any data is written, so it has to equal the number of bytes that
  // follow.
  archive_entry_set_size(e.get(), static_cast<la_int64_t>(size));
  archive_entry_set_mtime(e.get(), mtime, 0);
  return e;
}

bool writeEntry(archive* a, const std::string& name, const std::string& bytes, std::time_t mtime) {
  const Entry e = regularFileEntry(name, bytes.size(), mtime);
  if (!e || archive_write_header(a, e.get()) != ARCHIVE_OK) return false;
  if (!bytes.empty() &&
      archive_write_data(a, bytes.data(), bytes.size()) != static_cast<la_ssize_t>(bytes.size())) {
    return false;
  }
  return archive_write_finish_entry(a) == ARCHIVE_OK;
}

// Closing writes the central directory; only then is the archive complete.
bool closeWriter(WriteArchive& a) {
  // Closed explicitly because the deleter run by reset discards the result, and a failure to write
  // the end of the archive would go unnoticed.
  const bool closed = archive_write_close(a.get()) == ARCHIVE_OK;
  a.reset();
  return closed;
}

// Falls back to the current time when the file can no longer be examined, for instance because it
// was deleted after its content was read.
std::time_t modificationTime(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : std::time(nullptr);
}

// Copies every entry of an existing zip except the one named skipName into the writer.
bool copyEntriesExcept(const std::filesystem::path& zip, const std::string& skipName,
                       archive* writer) {
  const OutsideFile file(zip);
  ReadArchive reader = openZipForReading(file, "");
  if (!reader) return false;
  archive_entry* e = nullptr;
  int status = ARCHIVE_OK;
  while ((status = archive_read_next_header(reader.get(), &e)) == ARCHIVE_OK) {
    // The unread data needs no handling, as the next header call skips it. Every entry of that
    // name is dropped, duplicates included.
    if (entryName(e) == skipName) continue;
    if (archive_write_header(writer, e) != ARCHIVE_OK) return false;
    if (!copyDataToArchive(reader.get(), writer)) return false;
    if (archive_write_finish_entry(writer) != ARCHIVE_OK) return false;
  }
  // The loop also stops on a damaged header. Only a proper end of archive counts as success;
  // otherwise the rewritten zip would silently lose the entries after the damage.
  return status == ARCHIVE_EOF;
}

// Works in two phases: every chosen entry is first unpacked into its own temporary file, and only
// after the archive has been read to its end are these renamed over their targets. Until then a
// failure needs nothing but the removal of the temporaries.
bool unpackFlat(const std::filesystem::path& zip, const std::string& password,
                const std::filesystem::path& folder, const EntryFilter& filter, int& writeError) {
  const OutsideFile file(zip);
  ReadArchive a = openZipForReading(file, password);
  if (!a) return false;

  // target -> temporary file holding its new content
  std::map<std::filesystem::path, std::filesystem::path> staged;
  archive_entry* e = nullptr;
  int status = ARCHIVE_OK;
  while ((status = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
    if (archive_entry_filetype(e) != AE_IFREG) continue;
    const std::string base = baseNameOf(entryName(e));
    if (!isUsableBaseName(base) || !filter(base)) continue;

    const std::filesystem::path target = folder / base;
    const std::filesystem::path temp = reserveSiblingTemp(target);
    if (temp.empty()) writeError = errno;
    if (temp.empty() || !copyDataToFile(a.get(), temp, writeError)) {
      // This temporary is not in staged yet, so removeAll would miss it.
      if (!temp.empty()) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
      }
      removeAll(staged);
      return false;
    }
    // A later entry of the same base name wins, as it would when unpacked one by one.
    if (auto it = staged.find(target); it != staged.end()) {
      // The map holds the only record of the earlier temporary, so it is deleted before its path
      // is overwritten. With "a/x.txt" followed by "b/x.txt", both meant for x.txt, the content of
      // the second remains.
      std::error_code ec;
      std::filesystem::remove(it->second, ec);
      it->second = temp;
    } else {
      staged.emplace(target, temp);
    }
  }
  if (status != ARCHIVE_EOF) {
    removeAll(staged);
    return false;
  }

  bool allCommitted = true;
  for (const auto& [target, temp] : staged) {
    // After the first failed rename the remaining temporaries are deleted instead of renamed;
    // commitTemp has already dealt with the one that failed.
    if (!allCommitted) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
    } else if (!commitTemp(temp, target)) {
      writeError = errno;
      allCommitted = false;
    }
  }
  return allCommitted;
}

}  // namespace

bool ExtractZipFlat(const std::filesystem::path& zip, const std::string& password,
                    const std::filesystem::path& folder, const EntryFilter& filter,
                    int* writeError) {
  int error = 0;
  const bool done = unpackFlat(zip, password, folder, filter, error);
  // The local error lets callers pass null, and a success always reports 0.
  if (writeError) *writeError = done ? 0 : error;
  return done;
}

bool WriteEncryptedZip(const std::filesystem::path& zip,
                       const std::vector<std::pair<std::string, std::string>>& entries,
                       const std::string& password) {
  if (password.empty()) return false;
  std::vector<std::pair<std::string, std::string>> sorted = entries;
  // Sorts a copy by the bytes of the name, leaving the caller's list alone. Being stable, it keeps
  // entries of equal name in the order given, so the output stays reproducible.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::optional<std::string> bytes = aesZipBytes(sorted, password);
  return bytes && writeFileReplacing(zip, *bytes);
}

bool AddFileToZip(const std::filesystem::path& zip, const std::filesystem::path& file) {
  // The content is read before anything is created, so an unreadable file leaves nothing to clean
  // up.
  const FileBytes read = ReadOutsideFile(file, LargestZipEntry);
  if (!read) return false;
  const std::string& bytes = read.bytes;
  const std::string name = file.filename().string();

  const std::filesystem::path temp = reserveSiblingTemp(zip);
  if (temp.empty()) return false;
  bool ok = false;
  {
    WriteArchive a(archive_write_new());
    ok = a && archive_write_set_format_zip(a.get()) == ARCHIVE_OK &&
         archive_write_open_filename(a.get(), temp.c_str()) == ARCHIVE_OK;
    std::error_code ec;
    if (ok && std::filesystem::exists(zip, ec)) ok = copyEntriesExcept(zip, name, a.get());
    // The new entry goes last, so replacing b in a zip of a, b, c gives the order a, c, b.
    if (ok) ok = writeEntry(a.get(), name, bytes, modificationTime(file));
    // closeWriter stands first so that it runs even after a failure. The archive has to be
    // finished and released before commitTemp renames it.
    if (a) ok = closeWriter(a) && ok;
  }
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return false;
  }
  return commitTemp(temp, zip);
}

// Names in an encrypted zip are stored readable, so no password is needed. Folders and repeated
// names are listed as well, and damage part way through ends the list with the names found so far.
std::vector<std::string> ListZipEntries(const std::filesystem::path& zip) {
  std::vector<std::string> names;
  const OutsideFile file(zip);
  ReadArchive a = openZipForReading(file, "");
  if (!a) return names;
  archive_entry* e = nullptr;
  while (archive_read_next_header(a.get(), &e) == ARCHIVE_OK) names.push_back(entryName(e));
  return names;
}

}  // namespace tv
