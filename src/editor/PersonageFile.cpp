#include "editor/PersonageFile.h"

#include <algorithm>
#include <charconv>

#include "core/Cp1251.h"
#include "core/DataFiles.h"
#include "core/Numbers.h"
#include "core/OutsideFile.h"
#include "files/ReplaceFile.h"

namespace tv {

namespace {

// The sliders in the order their items are written.
constexpr int FileSliderOrder[] = {HitsSlider,     VelocitySlider,     IntuitionSlider,
                                   AttackSlider,   AttackLegSlider,    ShieldSlider,
                                   KickSlider,     DefenceSlider,      CriticalSlider,
                                   NeatnessSlider, DangerDamageSlider, MotionAccelSlider};

// A quoted value in a refusal is cut so that a damaged file cannot fill the message box.
constexpr std::size_t ShownValueLength = 32;

std::string_view withoutTrailingSpaces(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// A comma ends an item and starts another: the rest of a name after one would be read as an item
// of its own, which may refuse the whole file ("Вася,Sex=5"). The reader keeps a name only up to
// its first comma, so that is what is written.
std::string_view upToComma(std::string_view text) {
  return text.substr(0, text.find(','));
}

// A text value must stay on its line: a line break in it (a name from a situation file may hold
// any byte) would start an item of its own when the file is read.
std::string item(std::string_view key, std::string_view value) {
  std::string line = std::string(key) + "=" + std::string(value);
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return line;
}

std::string item(std::string_view key, int value) {
  return item(key, std::to_string(value));
}

// The items of a file as delimited fields: leading spaces are skipped; a field ends at the end
// of a line or at a comma; a field that starts with a double quote runs to the closing quote
// (commas and line ends included) and whatever follows the quote up to the next delimiter is
// dropped.
class ItemReader {
 public:
  explicit ItemReader(std::string_view bytes) : m_bytes(bytes) {}

  // The next field that is an item: at least 3 characters holding a "=", split at the first.
  bool nextItem(std::string_view& key, std::string_view& value) {
    std::string_view field;
    while (next(field)) {
      const std::size_t equals = field.find('=');
      if (field.size() < 3 || equals == std::string_view::npos) continue;
      key = field.substr(0, equals);
      value = field.substr(equals + 1);
      return true;
    }
    return false;
  }

  bool next(std::string_view& field) {
    while (m_pos < m_bytes.size() && m_bytes[m_pos] == ' ') ++m_pos;
    if (m_pos >= m_bytes.size()) return false;
    if (m_bytes[m_pos] == '"') {
      const std::size_t start = m_pos + 1;
      const std::size_t close = std::min(m_bytes.find('"', start), m_bytes.size());
      field = m_bytes.substr(start, close - start);
      m_pos = std::min(close + 1, m_bytes.size());
      skipToDelimiter();
    } else {
      const std::size_t start = m_pos;
      skipToDelimiter();
      field = m_bytes.substr(start, m_pos - start);
    }
    skipDelimiter();
    return true;
  }

 private:
  static bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

  void skipToDelimiter() {
    while (m_pos < m_bytes.size() && m_bytes[m_pos] != ',' && !isLineEnd(m_bytes[m_pos])) ++m_pos;
  }
  // A comma, or one line end: CR LF, a lone CR or a lone LF.
  void skipDelimiter() {
    if (m_pos >= m_bytes.size()) return;
    const char c = m_bytes[m_pos++];
    if (c == '\r' && m_pos < m_bytes.size() && m_bytes[m_pos] == '\n') ++m_pos;
  }

  std::string_view m_bytes;
  std::size_t m_pos = 0;
};

std::string shownValue(std::string_view value) {
  const std::string utf8 = Cp1251ToUtf8(value);
  if (Utf8Length(utf8) <= ShownValueLength) return utf8;
  return Utf8Prefix(utf8, ShownValueLength) + "…";
}

EditorOutcome outOfRange(std::string_view key, std::string_view value, int low, int high) {
  return EditorOutcome::refused("Файл персонажа испорчен: значение " + std::string(key) + "=" +
                                shownValue(value) + " вне допустимого диапазона " +
                                std::to_string(low) + ".." + std::to_string(high) + ".");
}

bool inRange(double whole, int low, int high) {
  return whole >= low && whole <= high;
}

// A number written back as text, shortest form ("12", "7.5").
std::string numberText(double number) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

EditorOutcome applyAgeYears(PersonageForm& values, std::string_view value, double number) {
  // The age box takes the number the value starts with; it must fit both the box and the byte
  // the OK button stores it in.
  const std::string text = number == 0 ? "0" : numberText(number);
  if (!(number >= 0 && number <= 255) || Utf8Length(text) > AgeBoxLength) {
    return EditorOutcome::refused(
        "Файл персонажа испорчен: значение AgeYears=" + shownValue(value) +
        " не подходит для возраста (от 0 до 255 лет, не больше трёх "
        "знаков).");
  }
  if (number == 0) {
    // No age at all is what an empty age box is saved as. It must not turn the personage into
    // a child: the age class the file gave stays.
    values.AgeText = text;
  } else {
    SetAgeText(values, text);
  }
  return EditorOutcome::done();
}

EditorOutcome applySlider(PersonageForm& values, const SliderRow& row, std::string_view value,
                          double number) {
  const double whole = RoundHalfEven(number);
  if (!InSliderRange(row, whole)) return outOfRange(row.Key, value, row.Min, row.Max);
  SetSlider(values, row.Index, static_cast<int>(whole));
  if (row.Index == AttackSlider) {
    // Without an item of its own the leg strength is twice the hand's; the strongest hands would
    // give more than the leg slider holds, which must not make a sound file unreadable.
    const SliderRow& leg = *FindSliderRow(AttackLegSlider);
    const double legWhole = std::clamp(RoundHalfEven(2 * number), double(leg.Min), double(leg.Max));
    SetSlider(values, AttackLegSlider, static_cast<int>(legWhole));
  }
  return EditorOutcome::done();
}

const SliderRow* sliderOfKey(std::string_view key) {
  for (const SliderRow& row : SliderRows) {
    if (key == row.Key) return &row;
  }
  return nullptr;
}

bool isPersonageKey(std::string_view key) {
  for (const std::string_view own : {"Name", "Sex", "Age", "AgeYears", "Dress", "Height", "Weight"})
    if (key == own) return true;
  return sliderOfKey(key) != nullptr;
}

EditorOutcome applyItem(PersonageForm& values, std::string_view key, std::string_view value) {
  const double number = LeadingNumber(value);
  const double whole = RoundHalfEven(number);
  if (key == "Name") {
    SetNameText(values, Cp1251ToUtf8(withoutTrailingSpaces(value)));
  } else if (key == "Sex") {
    if (!inRange(whole, 0, 1)) return outOfRange(key, value, 0, 1);
    SelectSex(values, static_cast<int>(whole));
  } else if (key == "Age") {
    if (!inRange(whole, 0, 1)) return outOfRange(key, value, 0, 1);
    SelectAge(values, static_cast<int>(whole));
  } else if (key == "AgeYears") {
    return applyAgeYears(values, value, number);
  } else if (key == "Dress") {
    // The file counts the clothes from 1; 0 leaves the dress list without a selection.
    const double index = RoundHalfEven(number - 1);
    if (!inRange(index, NoSelection, static_cast<int>(DressItems.size()) - 1)) {
      return outOfRange(key, value, 0, static_cast<int>(DressItems.size()));
    }
    SelectDress(values, static_cast<int>(index));
  } else if (key == "Height" || key == "Weight") {
    if (!inRange(whole, 0, 255)) return outOfRange(key, value, 0, 255);
    (key == "Height" ? values.SpecHeight : values.SpecWeight) = static_cast<Byte>(whole);
  } else if (const SliderRow* row = sliderOfKey(key)) {
    return applySlider(values, *row, value, number);
  }
  return EditorOutcome::done();
}

}  // namespace

std::vector<std::string> PersonageLines(const PersonageForm& values) {
  std::vector<std::string> lines;
  lines.reserve(PersonageLineCount);
  lines.push_back(item("Name", withoutTrailingSpaces(upToComma(values.NameText))));
  lines.push_back(item("Sex", values.SexIndex));
  lines.push_back(item("Age", values.AgeIndex));
  lines.push_back(item("AgeYears", values.AgeText));
  lines.push_back(item("Dress", values.DressIndex + 1));
  for (const int slider : FileSliderOrder) {
    lines.push_back(
        item(FindSliderRow(slider)->Key, values.Customizer[static_cast<std::size_t>(slider)]));
  }
  lines.push_back(item("Height", values.SpecHeight));
  lines.push_back(item("Weight", values.SpecWeight));
  lines.push_back(item("EndPersonage", "OK"));
  return lines;
}

std::string EncodePersonage(const PersonageForm& values) {
  std::string bytes;
  for (const std::string& line : PersonageLines(values)) bytes += Utf8ToCp1251(line) + "\r\n";
  return bytes;
}

bool HoldsPersonageItem(std::string_view bytes) {
  ItemReader items(bytes);
  std::string_view key, value;
  while (items.nextItem(key, value)) {
    if (key == "EndPersonage" || isPersonageKey(key)) return true;
  }
  return false;
}

EditorOutcome ReadPersonage(std::string_view bytes, PersonageForm& values) {
  ItemReader items(bytes);
  std::string_view key, value;
  while (items.nextItem(key, value)) {
    if (key == "EndPersonage") break;
    EditorOutcome applied = applyItem(values, key, value);
    if (!applied) return applied;
  }
  return EditorOutcome::done();
}

std::filesystem::path PersonagesFolder(const std::filesystem::path& programFolder) {
  return programFolder / PersonagesFolderName;
}

std::filesystem::path PersonageFilePath(const std::filesystem::path& folder,
                                        std::string_view name) {
  return folder / (std::string(name) + PersonageExtension);
}

std::filesystem::path PersonagesFolder(const GameFiles& files) {
  return PersonagesFolder(files.writableFolder());
}

std::filesystem::path PersonageToRead(const GameFiles& files, std::string_view name) {
  const std::filesystem::path file = PersonageFilePath(PersonagesFolder(files), name);
  // The list matches the extension in any letter case ("X.BXP" copied from another system).
  for (const std::filesystem::path& place : files.readPlaces(file)) {
    const std::filesystem::path found = FindDataFile(place);
    std::error_code ec;
    if (std::filesystem::exists(found, ec)) return found;
  }
  return files.readable(file);
}

std::filesystem::path PersonageToWrite(const GameFiles& files, std::string_view name) {
  return PersonageFilePath(files.writeFolder(PersonagesFolderName), name);
}

std::optional<std::string> UnsavableCharactersQuestion(const PersonageForm& values) {
  std::string written;
  for (const std::string& line : PersonageLines(values)) written += line;
  const std::string outside = CharactersOutsideCp1251(written);
  if (outside.empty()) return std::nullopt;
  return "Этих знаков нет в кодировке файла персонажа: «" + outside +
         "». В файле они станут знаками «?». Сохранить персонажа так?";
}

EditorOutcome SavePersonageFile(const std::filesystem::path& path, const PersonageForm& values) {
  const std::string name = ValidUtf8(path.filename().string());
  std::error_code ec;
  // A write through a temporary file would replace a file the player protected.
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) &&
      (status.permissions() & std::filesystem::perms::owner_write) ==
          std::filesystem::perms::none) {
    return EditorOutcome::refused("Файл персонажа «" + name +
                                  "» защищён от записи: персонаж в него не сохранён.");
  }
  // The folder may be missing where the game writes beside itself.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (writeFileReplacing(path, EncodePersonage(values))) return EditorOutcome::done();
  return EditorOutcome::refused("Не удалось записать файл персонажа «" + name + "».");
}

EditorOutcome LoadPersonageFile(const std::filesystem::path& path, PersonageForm& values) {
  const FileBytes file = ReadOutsideFile(path, PersonageFileLimit);
  if (!file) {
    return EditorOutcome::refused("Не удалось прочитать файл персонажа «" +
                                  path.filename().string() +
                                  "»: " + RefusalText(file.refusal, PersonageFileLimit) + ".");
  }
  // Any bytes read as items, most of them unknown and ignored: a picture or an empty file would
  // load as a personage that changes nothing.
  if (!HoldsPersonageItem(file.bytes)) {
    return EditorOutcome::refused("Файл «" + path.filename().string() +
                                  "» — не файл персонажа: в нём нет ни одного поля персонажа "
                                  "(Name, Sex, BaseHits и других).");
  }
  return ReadPersonage(file.bytes, values);
}

}  // namespace tv
