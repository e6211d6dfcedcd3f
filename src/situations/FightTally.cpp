/*
 * Writes fight tallies as JSON objects, reads them back, and adds the shards of a run into one
 * total. Text passes through Reader into a map of members, and TallyFields moves those into a
 * FightTally with type and range checks. ReadTallies appends to the caller's vector, so several
 * files can be gathered before MergeTallies groups them by label and addUp proves that each group
 * covers its seeds exactly once. Problems come back as false with an error text.
 */
#include "situations/FightTally.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include "core/OutsideFile.h"
#include "situations/SituationFile.h"

namespace tv {

namespace {

// --- writing ---

void appendString(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes would be negative and pass for control characters below
    // 0x20; the unsigned copy prevents that.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;  // UTF-8 passes as it is
    }
  }
  out += '"';
}

// Builds one object in the order of the member calls; the caller must not repeat a key, as nothing
// here checks for it.
class ObjectWriter {
 public:
  void member(const char* key, const std::string& value) {
    open(key);
    appendString(m_out, value);
  }
  template <class Number>
  void member(const char* key, Number value) {
    open(key);
    m_out += std::to_string(value);
  }
  std::string close() { return m_out + "}"; }

 private:
  void open(const char* key) {
    // The text starts as "{", so a length above 1 means that a member is already there and a comma
    // is due.
    m_out += m_out.size() > 1 ? "," : "";
    appendString(m_out, key);
    m_out += ':';
  }
  std::string m_out = "{";
};

// --- reading: flat objects of strings and whole numbers, which is all a tally holds ---

using Value = std::variant<std::string, std::int64_t, std::uint64_t>;
using Members = std::map<std::string, Value>;

// A recursive descent parser over text it does not own: the string must outlive the reader. m_at
// is the next unread byte. A failed parse returns nothing, leaves m_at where it stopped and keeps
// its reason in error(), so reading must not go on after it.
class Reader {
 public:
  explicit Reader(const std::string& text) : m_text(text) {}

  bool atEnd() {
    // Space is skipped before the test, so a line end after the last object is not taken for the
    // start of another.
    skipSpace();
    return m_at >= m_text.size();
  }

  std::optional<Members> object() {
    Members members;
    if (!take('{')) return fail("an object must begin with {");
    if (take('}')) return members;
    // After a comma the loop demands another key, so {"a":1,} is refused. The empty object has
    // already returned above.
    do {
      std::optional<std::string> key = string();
      if (!key) return std::nullopt;
      if (!take(':')) return fail("a member name must be followed by :");
      std::optional<Value> v = value();
      if (!v) return std::nullopt;
      // A repeated key overwrites the earlier value, so the last one counts.
      members[*key] = std::move(*v);
    } while (take(','));
    if (!take('}')) return fail("an object must end with }");
    return members;
  }

  const std::string& error() const { return m_error; }

 private:
  void skipSpace() {
    while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                    m_text[m_at] == '\n' || m_text[m_at] == '\r'))
      ++m_at;
  }
  // Moves on only when the character matches, so callers can use it both to demand a character and
  // to ask whether it is there.
  bool take(char c) {
    skipSpace();
    if (m_at < m_text.size() && m_text[m_at] == c) {
      ++m_at;
      return true;
    }
    return false;
  }
  // The first reason is kept, because outer calls may fail as a consequence of it. The position is
  // counted from 1. The returned nullopt converts to whichever optional the caller returns.
  std::nullopt_t fail(const std::string& why) {
    if (m_error.empty()) m_error = why + " (at byte " + std::to_string(m_at + 1) + ")";
    return std::nullopt;
  }

  std::optional<Value> value() {
    skipSpace();
    if (m_at < m_text.size() && m_text[m_at] == '"') {
      std::optional<std::string> s = string();
      if (!s) return std::nullopt;
      return Value(std::move(*s));
    }
    return number();
  }

  std::optional<Value> number() {
    const char* begin = m_text.data() + m_at;
    const char* end = m_text.data() + m_text.size();
    // The sign picks the type: negative numbers become signed, all others unsigned, so seeds above
    // the signed 64-bit maximum can still be read. TallyFields relies on this to refuse negatives.
    if (begin < end && *begin == '-') {
      std::int64_t v = 0;
      const auto [last, problem] = std::from_chars(begin, end, v);
      if (problem != std::errc()) return fail("a value must be a string or a whole number");
      m_at += static_cast<std::size_t>(last - begin);
      return Value(v);
    }
    std::uint64_t v = 0;
    const auto [last, problem] = std::from_chars(begin, end, v);
    // from_chars reports both a missing digit and a number too large for 64 bits, so the two share
    // one message.
    if (problem != std::errc()) return fail("a value must be a string or a whole number");
    m_at += static_cast<std::size_t>(last - begin);
    // from_chars stops at the first character that is not a digit: for 1.5 it would return 1 and
    // leave ".5" to cause a misleading complaint about the closing brace.
    if (m_at < m_text.size() && (m_text[m_at] == '.' || m_text[m_at] == 'e' || m_text[m_at] == 'E'))
      return fail("a count must be a whole number");
    return Value(v);
  }

  // Splits a code point into groups of six bits, lowest last, under a lead byte that tells the
  // length. For example 0x416 gives 0xC0 | 0x10 = 0xD0 and 0x80 | 0x16 = 0x96. The caller has
  // already ruled out surrogates, and a joined pair reaches at most 0x10FFFF, so four bytes
  // suffice.
  void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::optional<std::uint32_t> hex4() {
    if (m_text.size() - m_at < 4) return std::nullopt;
    std::uint32_t v = 0;
    const auto [last, problem] =
        std::from_chars(m_text.data() + m_at, m_text.data() + m_at + 4, v, 16);
    // "12G4" parses without an error but stops after two digits, so the end pointer must be
    // checked too. m_at moves only on success.
    if (problem != std::errc() || last != m_text.data() + m_at + 4) return std::nullopt;
    m_at += 4;
    return v;
  }

  // Returns the text between the quotes with its escapes resolved. Bytes from 0x80 up are copied
  // unchanged, without checking that they form valid UTF-8.
  std::optional<std::string> string() {
    if (!take('"')) return fail("a string was expected");
    std::string out;
    while (m_at < m_text.size()) {
      const char c = m_text[m_at++];
      if (c == '"') return out;
      // This refuses every raw control character, tabs included; they must come as escapes, which
      // is how appendString writes them.
      if (static_cast<unsigned char>(c) < 0x20) return fail("a string must not hold a line end");
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the very last byte has nothing to escape; leaving the loop reports the
      // string as unterminated.
      if (m_at >= m_text.size()) break;
      const char e = m_text[m_at++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::optional<std::uint32_t> code = hex4();
          if (!code) return fail("a \\u escape needs four hexadecimal digits");
          // A pair of surrogates stands for one character beyond the first 65,536.
          if (*code >= 0xD800 && *code < 0xDC00 && m_text.compare(m_at, 2, "\\u") == 0) {
            m_at += 2;
            std::optional<std::uint32_t> low = hex4();
            if (!low || *low < 0xDC00 || *low >= 0xE000) return fail("a lone surrogate");
            *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
          } else if (*code >= 0xD800 && *code < 0xE000) {
            return fail("a lone surrogate");
          }
          appendUtf8(out, *code);
          break;
        }
        default:
          return fail("an unknown escape in a string");
      }
    }
    return fail("a string must end with \"");
  }

  const std::string& m_text;
  std::size_t m_at = 0;
  std::string m_error;
};

// Takes the members a tally needs out of an object; names the first one missing or mistyped.
class TallyFields {
 public:
  explicit TallyFields(const Members& members) : m_members(members) {}

  void text(const char* key, std::string& out) {
    const auto it = m_members.find(key);
    if (it != m_members.end() && std::holds_alternative<std::string>(it->second)) {
      out = std::get<std::string>(it->second);
    } else {
      missing(key, "a string");
    }
  }
  template <class Number>
  void number(const char* key, Number& out) {
    const auto it = m_members.find(key);
    if (it != m_members.end() && std::holds_alternative<std::uint64_t>(it->second)) {
      const std::uint64_t v = std::get<std::uint64_t>(it->second);
      // Without this test a large number would be cut down silently by the cast. A negative one
      // never gets here, since it is held as signed; both end in the same message, and out keeps
      // its old value.
      if (v <= static_cast<std::uint64_t>(std::numeric_limits<Number>::max())) {
        out = static_cast<Number>(v);
        return;
      }
    }
    missing(key, "a whole number not below 0");
  }
  const std::string& error() const { return m_error; }

 private:
  void missing(const char* key, const char* kind) {
    // Later failures do not replace the first, so a caller may ask for every member and look at
    // error() once at the end.
    if (m_error.empty()) m_error = std::string("the member \"") + key + "\" must be " + kind;
  }
  const Members& m_members;
  std::string m_error;
};

// Compares what must be identical in all shards of a run. The label, the shard numbers, the
// covered seeds and the results are left out: the label has already formed the group, and the
// others may differ between shards.
bool sameRun(const FightTally& a, const FightTally& b) {
  return a.program == b.program && a.version == b.version && a.situation == b.situation &&
         a.digest == b.digest && a.episode == b.episode && a.teamA == b.teamA &&
         a.teamB == b.teamB && a.generator == b.generator && a.turnLimit == b.turnLimit &&
         a.seed == b.seed && a.fights == b.fights;
}

// The end is exclusive inside the code but shown inclusive: 1 and 101 print as "1..100". The range
// must not be empty.
std::string seedRange(std::uint64_t first, std::uint64_t end) {
  return std::to_string(first) + ".." + std::to_string(end - 1);
}

std::string runName(const FightTally& t) {
  return t.label.empty() ? "the run of " + t.situation : t.label;
}

// The shards of one run added up, or the reason they cannot be.
std::optional<std::string> addUp(std::vector<FightTally> shards, FightTally& total) {
  // A copy, not a reference: the sort below reorders the vector, and its front could then be
  // another shard. The vector must hold at least one tally.
  const FightTally first = shards.front();
  for (const FightTally& s : shards) {
    if (!sameRun(s, first)) {
      return runName(first) +
             ": shards of different runs (program, version, situation, "
             "players, generator, turn limit or seeds differ)";
    }
    if (s.seedCount != s.victories + s.draws + s.defeats + s.noResult)
      return runName(first) + ": a shard's counts do not add up to the seeds it covers";
  }
  // Sorting by first seed lets a single pass find gaps and overlaps by comparing each shard with
  // the end of the one before.
  std::sort(shards.begin(), shards.end(), [](const FightTally& a, const FightTally& b) {
    return a.firstSeed < b.firstSeed || (a.firstSeed == b.firstSeed && a.seedCount < b.seedCount);
  });
  total = first;
  // The total poses as the only shard of the run, covering all its seeds, so it has the same form
  // as a shard. It is filled before the checks below and means nothing if one of them fails.
  total.shard = total.shards = 1;
  total.firstSeed = first.seed;
  total.seedCount = first.fights;
  total.victories = total.draws = total.defeats = total.noResult = 0;
  const std::uint64_t end = first.seed + static_cast<std::uint64_t>(first.fights);
  // The first seed not yet accounted for. With seed 1 and 100 fights, shards 1..50 and 51..100
  // move it from 1 to 51 to 101, which equals end. If the second shard began at 61, seeds 51..60
  // would be reported missing; if it began at 41, seeds 41..50 would be reported as counted twice.
  std::uint64_t next = first.seed;
  for (const FightTally& s : shards) {
    const std::uint64_t shardEnd = s.firstSeed + static_cast<std::uint64_t>(s.seedCount);
    // An empty shard covers nothing, so its position is not checked, and seedRange never gets an
    // empty range from it.
    if (s.seedCount == 0) continue;
    if (s.firstSeed < first.seed || shardEnd > end)
      return runName(first) + ": a shard covers seeds " + seedRange(s.firstSeed, shardEnd) +
             " outside the run's " + seedRange(first.seed, end);
    if (s.firstSeed < next)
      return runName(first) + ": overlapping shards, seeds " +
             seedRange(s.firstSeed, std::min(next, shardEnd)) + " are counted twice";
    if (s.firstSeed > next)
      return runName(first) + ": a shard is missing, seeds " + seedRange(next, s.firstSeed) +
             " were not played";
    total.victories += s.victories;
    total.draws += s.draws;
    total.defeats += s.defeats;
    total.noResult += s.noResult;
    next = shardEnd;
  }
  // The loop sees a gap only when a later shard follows it; seeds missing at the tail of the run
  // show up here.
  if (next < end)
    return runName(first) + ": a shard is missing, seeds " + seedRange(next, end) +
           " were not played";
  return std::nullopt;
}

}  // namespace

std::string TallyLine(long victories, long draws, long defeats, long noResult) {
  return "victories " + std::to_string(victories) + ", draws " + std::to_string(draws) +
         ", defeats " + std::to_string(defeats) + ", no result " + std::to_string(noResult);
}

std::string TallyLine(const FightTally& t) {
  const std::string line = TallyLine(t.victories, t.draws, t.defeats, t.noResult);
  return t.label.empty() ? line : t.label + ": " + line;
}

bool ReadTallyFile(const std::filesystem::path& file, std::vector<FightTally>& tallies,
                   std::string& error) {
  const FileBytes read = ReadOutsideFile(file, TallyFileLimit);
  if (!read) {
    error =
        "cannot read " + file.string() + ": " + RefusalTextEnglish(read.refusal, TallyFileLimit);
    return false;
  }
  // A failure may come after some tallies of the file have been appended; they stay in the vector,
  // so the caller should drop it on false.
  if (ReadTallies(read.bytes, tallies, error)) return true;
  error = file.string() + ": " + error;
  return false;
}

// Gives 16 hexadecimal digits, padded with zeros, or an empty string when the file cannot be read.
std::string SituationDigest(const std::filesystem::path& file) {
  // The bytes a situation is read from: what lies beyond them never reaches a fight.
  const FileBytes read = ReadOutsideFileStart(file, LargestSituation);
  if (!read) return {};
  // FNV-1a over 64 bits: enough to tell two variants of a situation apart.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : read.bytes) {
    // The unsigned cast keeps bytes from 0x80 up from being sign-extended over the upper bits of
    // the hash. The multiplication is meant to wrap at 64 bits.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// The keys must match those in ReadTallies, which demands every one of them. The object ends
// without a line break.
std::string TallyToJson(const FightTally& t) {
  ObjectWriter w;
  w.member("program", t.program);
  w.member("version", t.version);
  w.member("label", t.label);
  w.member("situation", t.situation);
  w.member("digest", t.digest);
  w.member("episode", t.episode);
  w.member("team_a", t.teamA);
  w.member("team_b", t.teamB);
  w.member("generator", t.generator);
  w.member("turn_limit", t.turnLimit);
  w.member("seed", t.seed);
  w.member("fights", t.fights);
  w.member("shard", t.shard);
  w.member("shards", t.shards);
  w.member("first_seed", t.firstSeed);
  w.member("seed_count", t.seedCount);
  w.member("victories", t.victories);
  w.member("draws", t.draws);
  w.member("defeats", t.defeats);
  w.member("no_result", t.noResult);
  return w.close();
}

// Reads objects placed one after another, with or without space between them, not an array. Empty
// text succeeds with no tallies, and unknown members are ignored.
bool ReadTallies(const std::string& text, std::vector<FightTally>& tallies, std::string& error) {
  Reader reader(text);
  while (!reader.atEnd()) {
    std::optional<Members> members = reader.object();
    if (!members) {
      error = reader.error();
      return false;
    }
    FightTally t;
    TallyFields f(*members);
    f.text("program", t.program);
    f.text("version", t.version);
    f.text("label", t.label);
    f.text("situation", t.situation);
    f.text("digest", t.digest);
    f.number("episode", t.episode);
    f.text("team_a", t.teamA);
    f.text("team_b", t.teamB);
    f.text("generator", t.generator);
    f.number("turn_limit", t.turnLimit);
    f.number("seed", t.seed);
    f.number("fights", t.fights);
    f.number("shard", t.shard);
    f.number("shards", t.shards);
    f.number("first_seed", t.firstSeed);
    f.number("seed_count", t.seedCount);
    f.number("victories", t.victories);
    f.number("draws", t.draws);
    f.number("defeats", t.defeats);
    f.number("no_result", t.noResult);
    if (!f.error().empty()) {
      // The number counts the tallies already in the vector, so it continues from earlier files
      // when the caller passes the same vector again.
      error = "tally " + std::to_string(tallies.size() + 1) + ": " + f.error();
      return false;
    }
    tallies.push_back(std::move(t));
  }
  return true;
}

bool MergeTallies(const std::vector<FightTally>& shards, std::vector<FightTally>& merged,
                  std::string& error) {
  std::vector<std::vector<FightTally>> runs;
  for (const FightTally& s : shards) {
    // The label alone forms a group, so unlabelled tallies all fall together, and addUp refuses
    // them if they come from different runs.
    auto run = std::find_if(runs.begin(), runs.end(),
                            [&](const auto& r) { return r.front().label == s.label; });
    if (run == runs.end()) {
      runs.push_back({s});
    } else {
      run->push_back(s);
    }
  }
  // The stable sort keeps runs of the same episode in the order in which their labels first
  // appeared.
  std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
    return a.front().episode < b.front().episode;
  });
  merged.clear();
  for (const auto& run : runs) {
    FightTally total;
    // The first faulty run ends the merge; merged then holds only the runs before it.
    if (std::optional<std::string> problem = addUp(run, total)) {
      error = *problem;
      return false;
    }
    merged.push_back(std::move(total));
  }
  return true;
}

}  // namespace tv
