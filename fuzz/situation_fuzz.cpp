// Situation files (*.bxs), read as the loader reads them and then played.
//
// Input: one byte that chooses the episode index (its value modulo the number of episodes), then
// the bytes of the file. What must hold:
// - a file that is refused leaves the game and the screen exactly as they were;
// - a file that is read writes back to the same bytes, but for what the reader normalises on
//   purpose (the header's Booleans become -1 or 0, a stored movement class of 40 becomes 1) and
//   for bytes after the last record, which readers ignore;
// - the episode's arrangements and a few turns of its fight, the computer's and the player's,
//   stay defined for whatever the rows hold (the sanitizers watch every computation).
//
// Playing makes each input slow, so besides libFuzzer's own byte mutations half of the mutations
// put a value from the ends of its range into one field of one record.
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "FuzzSupport.h"
#include "SituationFields.h"
#include "battle/FightFlow.h"
#include "core/EpisodeTables.h"
#include "core/Game.h"
#include "core/Geometry.h"
#include "core/Random.h"
#include "core/StartUp.h"
#include "fight/CurrentCharacteristics.h"
#include "fight/FightResult.h"
#include "files/ByteCoding.h"
#include "situations/EpisodeArrangements.h"
#include "situations/GameStart.h"
#include "situations/SilentView.h"
#include "situations/SituationFile.h"

namespace tv {
namespace {

constexpr long ComputerTurns = 3;  // turns of the computer before the fight is stopped
constexpr int PlayerTurns = 3;     // turns a player ends without acting
constexpr std::size_t FirstHeaderBoolean = 8;
constexpr std::size_t HeaderBooleans = RuleCount + 1;  // the rules and FightActive
constexpr std::size_t MotionAccelOffset = 84;
constexpr Long LegacyMotionAccel = 40;

// Never waits, answers every question with No, counts what a read does to the screen and ends a
// series of computer turns after a few.
class FuzzView : public SilentView {
 public:
  FuzzView() : SilentView(0) {}
  void UpdateCritter(Long) override { ++screenCalls; }
  void ZOrders() override { ++screenCalls; }
  void DestroyCritter(Long) override { ++screenCalls; }
  void CreateCritter(Long) override { ++screenCalls; }
  void SetCritterVisible(Long, bool) override { ++screenCalls; }
  void SurfaceShown(Long) override { ++screenCalls; }
  bool KeepFighting() override { return --turnsLeft > 0; }

  long screenCalls = 0;
  long turnsLeft = ComputerTurns;
};

struct Program {
  fuzz::ProcessFolder folder{"situation"};
  std::filesystem::path vesk = folder.path() / "Vesk";
  Program() {
    // A file where the fight logs would go: logs cannot be opened and the fight goes on, as it
    // must; nothing piles up in the folder over millions of fights.
    fuzz::writeBytes(folder.path() / "FightLogs", "");
  }
};

Program& program() {
  static Program p;
  return p;
}

// A situation already on the screen before the read: two fighters, the slabs, a few rules off.
void putPreviousSituation(Game& g) {
  g.Surface = Surface::Slabs;
  for (std::size_t r = 0; r < g.Rules.size(); ++r) g.Rules[r] = r % 3 != 0;
  g.FighterCount = 2;
  g.CurrentFighter = 1;
  for (Long n = 1; n <= 2; ++n) {
    g.F(n) = g.F(0);
    g.F(n).OnField = True;
    g.F(n).TeamA = toBoolean(n == 1);
    g.F(n).X = 2 * n;
    RestoreFighter(g, n);
  }
  RebuildOccupancy(g);
}

struct GameState {
  explicit GameState(const Game& g)
      : fighters(std::make_unique<FighterTable>(g.Fighters)),
        fighterCount(g.FighterCount),
        currentFighter(g.CurrentFighter),
        fightActive(g.FightActive),
        surface(g.Surface),
        rules(g.Rules),
        occupancy(g.Occupancy.cells) {}
  bool operator==(const GameState& o) const {
    return *fighters == *o.fighters && fighterCount == o.fighterCount &&
           currentFighter == o.currentFighter && fightActive == o.fightActive &&
           surface == o.surface && rules == o.rules && occupancy == o.occupancy;
  }
  std::unique_ptr<FighterTable> fighters;
  Long fighterCount;
  Long currentFighter;
  bool fightActive;
  Long surface;
  std::array<bool, RuleCount> rules;
  decltype(OccupancyGrid::cells) occupancy;
};

// The bytes a read situation of `count` fighters must write back.
std::string expectedWriteBack(std::string_view file, Long count) {
  std::string bytes(file.substr(0, SituationHeaderSize + FighterRecordSize * count));
  for (std::size_t k = 0; k < HeaderBooleans; ++k) {
    const std::size_t at = FirstHeaderBoolean + 2 * k;
    const bool set = bytes[at] != 0 || bytes[at + 1] != 0;
    bytes[at] = bytes[at + 1] = set ? '\xFF' : '\0';
  }
  for (Long i = 0; i < count; ++i) {
    const std::size_t at = SituationHeaderSize + FighterRecordSize * i + MotionAccelOffset;
    ByteReader r(reinterpret_cast<const unsigned char*>(bytes.data() + at));
    if (r.longValue() != LegacyMotionAccel) continue;
    std::string one;
    ByteWriter(one).longValue(1);
    bytes.replace(at, 4, one);
  }
  return bytes;
}

// --- the mutator ---

// A value from the ends of its range in one field of one record (or in the count of fighters
// or the current fighter of the header); false when the input holds no whole record.
bool putOddValue(std::uint8_t* data, std::size_t size, std::minstd_rand& r) {
  using namespace fuzz;
  constexpr std::size_t firstRecord = 1 + SituationHeaderSize;
  if (size < firstRecord + FighterRecordSize) return false;
  const std::size_t records = (size - firstRecord) / FighterRecordSize;
  unsigned char* record = data + firstRecord + FighterRecordSize * (r() % records);
  const auto pick = [&r](const auto& values) { return values[r() % values.size()]; };
  // The ends of the Long range, where overflows lie, come up as often as all other values.
  const auto oddLong = [&] { return r() % 2 == 0 ? OddLongs[r() % 2] : pick(OddLongs); };
  switch (r() % 6) {
    case 0:
      put(data + 1 + (r() % 2 == 0 ? CurrentFighterField : FighterCountField), pick(OddLongs));
      break;
    case 1:
      put(record + pick(Doubles), pick(OddDoubles));
      break;
    case 2:
      put(record + pick(SmallFields), static_cast<std::uint8_t>(r() % 2 == 0 ? 0xFF : r()));
      break;
    case 3:
      put(record + (r() % 2 == 0 ? XField : YField), oddLong());
      break;
    case 4:
      put(record + pick(StateLongs), oddLong());
      break;
    default:
      put(record + pick(PersonageLongs), oddLong());
      break;
  }
  return true;
}

void play(Game& g) {
  g.FightName = "fuzz";
  g.FightResult = FightResult::None;
  g.HiddenFighter = 0;
  g.SkippedTurns = 0;
  g.SpareStones = 0;
  g.ViolationNoted = false;
  g.Busy = false;
  ApplyEpisodeArrangements(g);
  // The fight button: a situation saved during a fight is stopped first, then started anew.
  if (g.FightActive) StartStopToggle(g);
  StartStopToggle(g);
  RecordResult(g, "S");
  for (int turn = 0; turn < PlayerTurns && g.FightActive; ++turn) EndOfTurn(g);
  if (g.FightActive) {
    g.Busy = false;
    StartStopToggle(g);
  }
}

}  // namespace
}  // namespace tv

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  std::minstd_rand r(seed);
  if (r() % 2 == 0 && tv::putOddValue(data, size, r)) {
    if (r() % 4 == 0) data[0] = static_cast<std::uint8_t>(r());  // another episode too
    return size;
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tv;
  if (size < 1) return 0;
  const std::string_view file = fuzz::bytesOf(data + 1, size - 1);
  Program& p = program();
  fuzz::emptyFolder(p.vesk);
  fuzz::writeBytes(p.vesk / "fuzz.bxs", file);

  auto game = std::make_unique<Game>();
  Game& g = *game;
  InitialiseGame(g, StartupOptions{.SoundOn = false});
  g.setRandom(std::make_unique<SeededRandom>(fuzz::hashOf(fuzz::bytesOf(data, size))));
  FuzzView view;
  g.setView(&view);
  g.Files.ProgramFolder = p.folder.path();
  g.Files.CurrentFolder = p.vesk;
  g.Episode = data[0] % EpisodeCount;
  g.LiveOutput = true;
  putPreviousSituation(g);

  const GameState before(g);
  if (!ReadSituation(g, "fuzz.bxs")) {
    fuzz::require(GameState(g) == before, "a refused situation changed the game");
    fuzz::require(view.screenCalls == 0, "a refused situation changed the screen");
    return 0;
  }

  fuzz::require(WriteSituation(g, "back.bxs"), "a read situation cannot be written");
  fuzz::require(fuzz::readBytes(p.vesk / "back.bxs") == expectedWriteBack(file, g.FighterCount),
                "a read situation writes back other bytes");

  play(g);
  return 0;
}
