// taliveria-fight: plays a situation file headlessly, every fighter under the computer
// opponent, and prints the fight protocol and the result for team Б.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "battle/HeadlessFight.h"

namespace {

constexpr int BadInput = 2;

const char* const Usage =
    "usage: taliveria-fight SITUATION.bxs [options]\n"
    "  --fights N      number of fights (default 1)\n"
    "  --seed S        seed of the first fight; fight i uses S + i (default 1)\n"
    "  --threads T     fights played in parallel (default 1)\n"
    "  --turn-limit L  computer turns before a fight stops without a result (default 2000)\n"
    "  --episode E     0-based episode index the story rules follow (default 0)\n"
    "  --quiet         print only the tally\n"
    "  --game-dir DIR  write statistics, logs and snapshots into this game folder\n"
    "                  (default: a private temporary folder, removed afterwards)\n";

template <typename T>
bool parseNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

int fail(const std::string& message) {
  std::cerr << "taliveria-fight: " << message << "\n" << Usage;
  return BadInput;
}

}  // namespace

int main(int argc, char** argv) {
  tv::HeadlessRunOptions options;
  bool quiet = false;
  bool haveSituation = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string_view v;
    bool ok = true;
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      return 0;
    } else if (arg == "--quiet" || arg == "-q") {
      quiet = true;
    } else if (arg == "--fights") {
      ok = value(v) && parseNumber(v, options.fights) && options.fights >= 1;
    } else if (arg == "--seed") {
      ok = value(v) && parseNumber(v, options.seed);
    } else if (arg == "--threads") {
      ok = value(v) && parseNumber(v, options.threads) && options.threads >= 1 &&
           options.threads <= 256;
    } else if (arg == "--turn-limit") {
      ok = value(v) && parseNumber(v, options.turnLimit) && options.turnLimit >= 1;
    } else if (arg == "--episode") {
      ok = value(v) && parseNumber(v, options.episode) && options.episode >= 0 &&
           options.episode <= 6;
    } else if (arg == "--game-dir") {
      ok = value(v) && !v.empty();
      if (ok) options.gameFolder = std::string(v);
    } else if (!arg.empty() && arg[0] == '-') {
      return fail("unknown option " + std::string(arg));
    } else if (!haveSituation) {
      options.situation = std::string(arg);
      haveSituation = true;
    } else {
      return fail("more than one situation given");
    }
    if (!ok) return fail("bad or missing value for " + std::string(arg));
  }
  if (!haveSituation) return fail("no situation given");

  options.keepProtocol = !quiet;
  if (!quiet) {
    options.onFight = [](const tv::HeadlessFight& fight) {
      std::cout << "--- fight " << fight.index + 1 << ", seed " << fight.seed << " ---\n";
      for (const std::string& line : fight.protocol) std::cout << line << "\n";
      std::cout << "result: " << tv::OutcomeName(fight.outcome) << " (" << fight.computerTurns
                << " computer turns)\n";
    };
  }
  const tv::HeadlessRunResult result = tv::RunHeadlessFights(options);
  if (!result.ok) {
    std::cerr << "taliveria-fight: " << result.error << "\n";
    return BadInput;
  }
  std::cout << "victories " << result.victories << ", draws " << result.draws << ", defeats "
            << result.defeats << ", no result " << result.noResult << "\n";
  return 0;
}
