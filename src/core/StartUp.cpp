/*
 * Turns the command line into options, lets the stored preferences fill in what it left open, and
 * brings a Game to its state before a fight. ParseCommandLine marks explicit choices in
 * DisplayGiven and SoundGiven, and WithPreferences reads those marks, so it belongs after the
 * parsing and before PrepareStartState copies the options into the game.
 */
#include "core/StartUp.h"

#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/Cp1251.h"
#include "core/Geometry.h"
#include "core/Numbers.h"

namespace tv {

namespace {

// Every single space separates two pieces, so two spaces in a row leave an empty piece between
// them (which is then ignored like any other short piece).
std::vector<std::string_view> splitAtSpaces(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = text.find(' ', start);
    if (space == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, space - start));
    start = space + 1;
  }
}

// The rate is written against the letter: "-f75" asks for 75, while in "-f 75" the number is a
// piece of its own that matches no option.
void applyFullScreen(StartupOptions& options, std::string_view piece) {
  options.FullScreen = true;
  if (piece.size() <= 2) return;
  const double rate = RoundHalfEven(LeadingNumber(piece.substr(2)));
  // A rate beyond the range of a Long cannot be a refresh rate; it keeps the default instead of
  // overflowing the conversion.
  if (rate > 0 && rate <= static_cast<double>(std::numeric_limits<Long>::max())) {
    options.DisplayFrequency = static_cast<Long>(rate);
  }
}

}  // namespace

StartupOptions ParseCommandLine(const std::string& commandLine) {
  StartupOptions options;
  // Pieces apply from left to right, so the later of two opposing options wins: "-f75 -w" ends in
  // a window, though the frequency of 75 stays.
  for (const std::string_view piece : splitAtSpaces(commandLine)) {
    if (piece.size() < 2) continue;
    // Two characters decide, so a longer piece such as "-sound" counts as -s.
    const std::string_view option = piece.substr(0, 2);
    if (option == "-w") {
      options.FullScreen = false;
      options.DisplayGiven = true;
    } else if (option == "-f") {
      applyFullScreen(options, piece);
      options.DisplayGiven = true;
    } else if (option == "-h") {
      options.NoHighlight = true;
    } else if (option == "-r") {
      options.NoHighlight = false;
    } else if (option == "-s") {
      options.SoundOn = false;
      options.SoundGiven = true;
    }
  }
  return options;
}

// After -s, SoundGiven keeps a stored SoundOn of true from turning the sound back on.
StartupOptions WithPreferences(StartupOptions options, const Preferences& preferences) {
  if (!options.DisplayGiven) options.FullScreen = preferences.FullScreen;
  if (!options.SoundGiven) options.SoundOn = preferences.SoundOn;
  return options;
}

std::optional<std::string> GameFolderProblem(const std::filesystem::path& programFolder,
                                             const std::string& programFileName) {
  // With an error code the check does not throw; a folder that cannot be examined counts as not
  // found.
  std::error_code error;
  if (std::filesystem::is_directory(programFolder / "Master.dat", error)) return std::nullopt;
  // The name is the file system's bytes; what the player reads must be text.
  return "Пожалуйста, переместите файл " + ValidUtf8(programFileName) +
         " в папку с игрой и запустите его оттуда.";
}

DisplayModeRequest RequestedDisplayMode(const RunOptions& options) {
  return {640, 480, options.DisplayFrequency};
}

DisplayModeRequest RestoringDisplayMode(const RunOptions& options) {
  return {options.ScreenWidthPx, options.ScreenHeightPx, options.DisplayMode.Frequency};
}

// Fields not set here keep what they held, so the caller sets the side and action points itself.
void DefaultPersonage(Game& g, Long n) {
  Fighter& f = g.F(n);
  f.setNameUtf8("Персонаж");
  f.Sex = 0;
  f.Age = 1;
  f.Dress = 2;
  f.BaseHits = 22;
  f.BaseVelocity = 7;
  f.BaseIntuition = 1;
  f.BaseAttack = 6;
  f.BaseAttackLeg = 11;
  f.BaseShield = 5;
  f.BaseKick = 50;
  f.BaseDefence = 30;
  f.BaseCritical = 60;
  f.BaseNeatness = 65;
  f.DangerDamage = 70;
  f.BaseMotionAccel = 1;
}

void PrepareStartState(Game& g, const StartupOptions& options) {
  g.Options.FullScreen = options.FullScreen;
  g.Options.DisplayFrequency = options.DisplayFrequency;
  g.Options.NoHighlight = options.NoHighlight;
  g.Options.SoundOn = options.SoundOn;
  g.Randomize();
  // Reads DisplayFrequency from g.Options, so it must follow the copying above.
  g.Options.DisplayMode = RequestedDisplayMode(g.Options);

  // Entry 0 lies outside the fighters, which are counted from 1, so it can be filled while
  // FighterCount is 0.
  DefaultPersonage(g, 0);
  g.F(0).TeamA = True;
  g.F(0).ActionPoints = 0;

  FillSurfaceNames(g.Tables);

  g.FighterCount = 0;
  g.FightResult = FightResult::None;
  g.FightName.clear();
  g.Surface = Surface::Gym;
  g.Rules.fill(true);
  g.FightActive = false;
  g.Busy = true;
  g.Screen.MoveMode = false;
  g.CurrentFighter = 0;
  g.LiveOutput = false;
}

}  // namespace tv
