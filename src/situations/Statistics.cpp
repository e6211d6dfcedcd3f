#include "situations/Statistics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/FileProblem.h"
#include "core/Numbers.h"
#include "core/OutsideFile.h"

namespace tv {

namespace {

// The walk looks only at what it needs of each line: whether it was empty, whether its check
// number held, and its first letter.
enum class LineKind : std::uint8_t { Empty, Rejected, Accepted };

struct LineMark {
  LineKind kind = LineKind::Empty;
  unsigned char letter = 0;
};

// A record's check number has at most eight digits; a longer remainder is tampering whatever
// its value, and only a bounded prefix of it is looked at.
constexpr std::size_t KeptRemainderLength = 256;
// A line longer than this is no record; the walk stops there without reading on to its start,
// so a file of one endless line costs no more than this.
constexpr std::size_t LongestLine = 64 * KiB;
constexpr std::size_t BackwardBlock = 64 * KiB;

LineMark markOf(std::string_view line, Long episode) {
  LineMark mark;
  if (line.empty()) return mark;
  mark.letter = static_cast<unsigned char>(line.front());
  // A line of a single character has the remainder -1, which no letter expects.
  bool matches = false;
  if (line.size() >= 2) {
    const std::string rest(line.substr(1, KeptRemainderLength));
    const double rounded = RoundHalfEven(LeadingNumber(rest));
    // fmod keeps the sign of a negative number, as the remainder of the records does; an
    // infinite or undefined number gives NaN and matches nothing.
    matches = std::fmod(rounded, static_cast<double>(StatModulus)) ==
              StatExpectedRemainder(mark.letter, episode);
  }
  mark.kind = matches ? LineKind::Accepted : LineKind::Rejected;
  return mark;
}

// The lines of a file from its end towards its start. The file is read in blocks from the end,
// so only the records the walk looks at are read, whatever the file's size. Lines end at LF; a
// CR right before it belongs to the line end.
class LinesFromTheEnd {
 public:
  explicit LinesFromTheEnd(const OutsideFile& file) : m_file(file), m_start(file.size()) {}

  // The next older line: its bytes, or an overlong line; false once the file's start has been
  // passed or it could not be read. `ended` tells whether a line end followed the line.
  bool next(std::string_view& line, bool& overlong, bool& ended) {
    if (m_done) return false;
    ended = m_lineEndSeen;
    for (;;) {
      // The bytes [m_start, m_end) of the file not yet given as lines begin m_buffer.
      const std::size_t length = static_cast<std::size_t>(m_end - m_start);
      const char* data = m_buffer.data();
      const void* lf = length > 0 ? memrchr(data, '\n', length) : nullptr;
      if (lf) {
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
        line = std::string_view(data + at + 1, length - at - 1);
        m_end = m_start + at;
        m_lineEndSeen = true;
        break;
      }
      if (m_start == 0) {
        line = std::string_view(data, length);
        m_done = true;
        break;
      }
      if (length > LongestLine) {
        overlong = true;
        m_done = true;
        return true;
      }
      if (!readEarlierBlock()) {
        m_failed = true;
        m_done = true;
        return false;
      }
    }
    overlong = false;
    if (ended && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }
  // The file could not be read back to where the walk had to go.
  bool failed() const { return m_failed; }

 private:
  // Puts the block before m_start in front of the bytes not yet given, dropping the lines that
  // have been.
  bool readEarlierBlock() {
    const std::size_t kept = static_cast<std::size_t>(m_end - m_start);
    const auto block = static_cast<std::size_t>(std::min<std::uint64_t>(BackwardBlock, m_start));
    std::string bytes(block + kept, '\0');
    std::size_t filled = 0;
    while (filled < block) {
      const long long got =
          m_file.readAt(m_start - block + filled, bytes.data() + filled, block - filled);
      if (got <= 0) return false;
      filled += static_cast<std::size_t>(got);
    }
    std::copy_n(m_buffer.begin(), kept, bytes.begin() + static_cast<std::ptrdiff_t>(block));
    m_buffer = std::move(bytes);
    m_start -= block;
    return true;
  }

  const OutsideFile& m_file;
  std::string m_buffer;
  std::uint64_t m_start;
  std::uint64_t m_end = m_start;
  bool m_lineEndSeen = false;
  bool m_done = false;
  bool m_failed = false;
};

std::string summaryText(Long starts, Long wins, Long draws, Long defeats) {
  if (starts >= 12) {
    std::string text =
        "Посл. 12 боёв: побед " + std::to_string(wins) + ", пораж. " + std::to_string(defeats);
    if (draws > 0) text += ", ничьих " + std::to_string(draws);
    return text;
  }
  std::string text = "Проведено менее двенадцати боёв";
  if (starts > 6) text += " (" + std::to_string(starts) + ")";
  return text;
}

}  // namespace

Long StatExpectedRemainder(Long letterCode, Long episode) {
  return static_cast<Long>((static_cast<std::int64_t>(letterCode) * (episode + StatAddend)) %
                           StatModulus);
}

Long StatCheckNumber(Long letterCode, Long episode, Long salt) {
  return StatExpectedRemainder(letterCode, episode) + salt * StatModulus;
}

Long DrawStatSalt(Game& g) {
  const auto salt = static_cast<Long>(IntFloor(g.Rnd() * StatSaltRange));
  return MinOf(MaxOf(salt, Long{0}), StatSaltRange - 1);
}

bool AppendStatRecord(const std::filesystem::path& file, const std::string& line,
                      std::string& reason) {
  const std::string record = line + "\r\n";
  // Without waiting: a pipe of that name would keep the open waiting for a reader for ever.
  const int fd =
      ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) {
    reason = FileProblemText(errno);
    return false;
  }
  struct stat before {};
  const bool sized = ::fstat(fd, &before) == 0;
  if (sized && !S_ISREG(before.st_mode)) {
    ::close(fd);
    reason = FileProblemText(ENXIO);
    return false;
  }
  ssize_t written = -1;
  do {
    written = ::write(fd, record.data(), record.size());
  } while (written < 0 && errno == EINTR);
  const int writeError = written < 0 ? errno : ENOSPC;
  const bool whole = written == static_cast<ssize_t>(record.size());
  // A line cut short by a full disk is taken back, so the file stays a list of whole records.
  if (!whole && sized) {
    [[maybe_unused]] const int ignored = ::ftruncate(fd, before.st_size);
  }
  const bool closed = ::close(fd) == 0;
  if (whole && closed) return true;
  reason = FileProblemText(whole ? errno : writeError);
  return false;
}

bool SummariseStatistics(Game& g, const std::filesystem::path& path, Long& starts, Long& wins,
                         Long& draws, Long& defeats, std::string& summary) {
  const OutsideFile file(g.Files.resolveForReading(path));
  if (!file) return false;
  LinesFromTheEnd lines(file);
  std::string_view text;
  bool overlong = false, ended = false;
  for (std::size_t walked = 0; walked < StatLineCapacity && lines.next(text, overlong, ended);) {
    if (overlong) break;
    const LineMark line = markOf(text, g.Episode);
    // The last line without its line end: nothing, or a record whose append was cut off when
    // it fails its check.
    if (!ended && line.kind != LineKind::Accepted) continue;
    ++walked;
    if (line.kind == LineKind::Empty) return false;
    if (line.kind == LineKind::Rejected) break;
    switch (line.letter) {
      case 'S':
        ++starts;
        break;
      case 'V':
        ++wins;
        break;
      case 'N':
        ++draws;
        break;
      case 'D':
        ++defeats;
        break;
      default:
        break;
    }
    if (starts >= 12) break;
  }
  if (lines.failed()) return false;
  summary = summaryText(starts, wins, draws, defeats);
  return draws + 2 * wins >= 14;
}

}  // namespace tv
