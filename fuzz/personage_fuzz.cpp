// Personage files (Personages/*.bxp), read into the editor's values as "Из файла" does.
//
// Input: the bytes of the file. What must hold:
// - a refused file tells why in a message of bounded length, and leaves the values exactly as
//   reading the items before the bad one leaves them: nothing of the bad item or of anything
//   after it is applied, nothing before it is taken back (checked on files without quoted
//   fields, whose items are plainly the runs between commas and line ends);
// - a file that reads writes back as twenty lines that read without a refusal, over any values,
//   to the same values: all but what the format itself cannot keep (a name is kept up to its
//   first comma, on one line, without trailing spaces; the empty age box reads back as "0"; the
//   age class is taken again from the years, which come after it in the file); and what was read
//   back, written once more, reads back unchanged.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/Cp1251.h"
#include "editor/PersonageFile.h"
#include "editor/PersonageForm.h"

namespace tv {
namespace {

// Long enough for the longest refusal (a quoted value is cut to 32 characters).
constexpr std::size_t LongestMessage = 400;

struct Reading {
  EditorOutcome outcome;
  PersonageForm values;
};

Reading read(std::string_view bytes, const PersonageForm& start) {
  Reading r{{}, start};
  r.outcome = ReadPersonage(bytes, r.values);
  return r;
}

// Values that differ from the designed form in every control, so that an item a written file
// failed to set shows.
PersonageForm otherValues() {
  PersonageForm v;
  v.NameText = "Другой";
  v.SexIndex = 1;
  v.AgeIndex = ChildAge;
  v.AgeText = "99";
  v.DressIndex = NoSelection;
  for (const SliderRow& row : SliderRows)
    v.Customizer[static_cast<std::size_t>(row.Index)] = row.Max;
  v.SpecHeight = 201;
  v.SpecWeight = 7;
  return v;
}

bool isDelimiter(char c) {
  return c == ',' || c == '\r' || c == '\n';
}

// A refused file without quotes: the shortest prefix ending at an item boundary that is refused
// ends with the bad item; the values must be those of the prefix just before it.
void checkRefusal(std::string_view bytes, const Reading& whole) {
  fuzz::require(!whole.outcome.Message.empty(), "a refusal without a message");
  fuzz::require(whole.outcome.Message.size() <= LongestMessage, "a refusal that fills the screen");
  if (bytes.find('"') != std::string_view::npos) return;
  std::vector<std::size_t> ends{0};
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (isDelimiter(bytes[i])) ends.push_back(i + 1);
  if (ends.back() != bytes.size()) ends.push_back(bytes.size());
  // Refused from some end on, and from then on always: binary search for the first.
  std::size_t low = 0, high = ends.size() - 1;  // ends[low] reads, ends[high] is refused
  while (high - low > 1) {
    const std::size_t mid = (low + high) / 2;
    (read(bytes.substr(0, ends[mid]), {}).outcome ? low : high) = mid;
  }
  const Reading before = read(bytes.substr(0, ends[low]), {});
  fuzz::require(static_cast<bool>(before.outcome), "the items before the bad one are refused");
  fuzz::require(before.values == whole.values,
                "a refused file left other values than the items before the bad one");
}

// A name of characters the code page holds (a byte it leaves empty reads as U+FFFD).
bool keepsName(const std::string& name) {
  return name.find("\xEF\xBF\xBD") == std::string::npos;
}

// The values as a written file gives them back: the name up to its first comma, on one line,
// without trailing spaces (a name cut to the box's length may end in some).
PersonageForm asWrittenBack(PersonageForm v) {
  v.NameText.erase(std::min(v.NameText.find(','), v.NameText.size()));
  for (char& c : v.NameText)
    if (c == '\r' || c == '\n') c = ' ';
  v.NameText.erase(v.NameText.find_last_not_of(' ') + 1);
  if (v.AgeText.empty()) v.AgeText = "0";
  const double years = AgeBoxYears(v);
  if (years != 0) v.AgeIndex = AgeClassOfYears(years, v.SexIndex);
  return v;
}

void checkWrittenBack(const PersonageForm& values) {
  const std::string written = EncodePersonage(values);
  fuzz::require(PersonageLines(values).size() == PersonageLineCount, "not twenty lines");
  fuzz::require(written.ends_with("EndPersonage=OK\r\n"), "the file does not end its personage");
  const Reading again = read(written, otherValues());
  fuzz::require(static_cast<bool>(again.outcome), "a written personage is refused");
  if (!keepsName(values.NameText)) return;
  fuzz::require(again.values == asWrittenBack(values), "a written personage reads back changed");
  fuzz::require(read(EncodePersonage(again.values), otherValues()).values == again.values,
                "a personage read back twice changes");
}

}  // namespace
}  // namespace tv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tv;
  const std::string_view bytes = fuzz::bytesOf(data, size);
  const Reading whole = read(bytes, {});
  if (whole.outcome) {
    checkWrittenBack(whole.values);
  } else {
    checkRefusal(bytes, whole);
  }
  return 0;
}
