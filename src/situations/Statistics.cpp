#include "situations/Statistics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

#include "core/FileProblem.h"
#include "core/Numbers.h"

namespace tv {

namespace {

// A statistics file can be of any size, so the walk keeps for each line only what it needs:
// whether the line was empty, whether its check number held, and its first letter.
enum class LineKind : std::uint8_t { Empty, Rejected, Accepted };

struct LineMark {
  LineKind kind = LineKind::Empty;
  unsigned char letter = 0;
};

// A record's check number has at most eight digits; a longer remainder is tampering whatever
// its value, and keeping a bounded prefix keeps a single huge line from filling memory.
constexpr std::size_t KeptRemainderLength = 256;

// Builds one LineMark from the bytes of a line as they stream past.
class LineScanner {
 public:
  explicit LineScanner(Long episode) : m_episode(episode) {}

  void add(char c) {
    if (m_length == 0) {
      m_first = static_cast<unsigned char>(c);
    } else if (m_rest.size() < KeptRemainderLength) {
      m_rest += c;
    }
    ++m_length;
  }
  bool empty() const { return m_length == 0; }

  LineMark finish() {
    LineMark mark;
    if (m_length > 0) {
      mark.letter = m_first;
      mark.kind = remainderMatches() ? LineKind::Accepted : LineKind::Rejected;
    }
    m_length = 0;
    m_rest.clear();
    return mark;
  }

 private:
  bool remainderMatches() const {
    const double expected = StatExpectedRemainder(m_first, m_episode);
    // A line of a single character has the remainder -1, which no letter expects.
    if (m_length < 2) return false;
    const double rounded = RoundHalfEven(LeadingNumber(m_rest));
    // fmod keeps the sign of a negative number, as the remainder of the records does; an
    // infinite or undefined number gives NaN and matches nothing.
    return std::fmod(rounded, static_cast<double>(StatModulus)) == expected;
  }

  Long m_episode;
  std::size_t m_length = 0;
  unsigned char m_first = 0;
  std::string m_rest;
};

// The newest StatLineCapacity lines; older ones are overwritten as the file is read.
class LineRing {
 public:
  void push(LineMark mark) {
    if (m_marks.size() < StatLineCapacity) {
      m_marks.push_back(mark);
    } else {
      m_marks[m_total % StatLineCapacity] = mark;
    }
    ++m_total;
  }
  std::size_t size() const { return m_marks.size(); }
  // k = 0 is the newest line.
  const LineMark& newest(std::size_t k) const {
    const std::size_t newestIndex = (m_total - 1) % StatLineCapacity;
    return m_marks[(newestIndex + StatLineCapacity - k) % StatLineCapacity];
  }

 private:
  std::vector<LineMark> m_marks;
  std::size_t m_total = 0;
};

// Lines end at LF; a CR right before it belongs to the line end.
bool readLines(const std::filesystem::path& path, Long episode, LineRing& ring) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  LineScanner scanner(episode);
  bool pendingCr = false;
  std::array<char, 65536> buffer{};
  while (in) {
    in.read(buffer.data(), buffer.size());
    const std::streamsize got = in.gcount();
    for (std::streamsize i = 0; i < got; ++i) {
      const char c = buffer[static_cast<std::size_t>(i)];
      if (c == '\n') {
        pendingCr = false;
        ring.push(scanner.finish());
        continue;
      }
      if (pendingCr) scanner.add('\r');
      pendingCr = c == '\r';
      if (!pendingCr) scanner.add(c);
    }
  }
  if (in.bad()) return false;
  if (pendingCr) scanner.add('\r');
  if (!scanner.empty()) {
    const LineMark last = scanner.finish();
    if (last.kind != LineKind::Rejected) ring.push(last);
  }
  return true;
}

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
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = FileProblemText(errno);
    return false;
  }
  struct stat before {};
  const bool sized = ::fstat(fd, &before) == 0;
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
  LineRing ring;
  if (!readLines(g.resolveForReading(path), g.Episode, ring)) return false;

  for (std::size_t k = 0; k < ring.size(); ++k) {
    const LineMark& line = ring.newest(k);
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
  summary = summaryText(starts, wins, draws, defeats);
  return draws + 2 * wins >= 14;
}

}  // namespace tv
