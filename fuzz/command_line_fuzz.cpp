// The command line, joined with single spaces as the program receives it.
//
// What must hold for any text: the refresh rate stays a positive number, and the options keep
// their laws: a later option overrides an earlier one, "-s" only ever switches the sound off,
// an option says that it was given (so that it wins over the player's preferences), and an
// empty piece changes nothing.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/StartUp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tv;
  const std::string line(fuzz::bytesOf(data, size));
  const StartupOptions o = ParseCommandLine(line);
  fuzz::require(o.DisplayFrequency > 0, "the refresh rate is not positive");
  fuzz::require(ParseCommandLine(line + " ") == o, "an empty piece changed the options");

  const auto then = [&](const char* option) { return ParseCommandLine(line + " " + option); };
  StartupOptions expected = o;
  expected.FullScreen = false;
  expected.DisplayGiven = true;
  fuzz::require(then("-w") == expected, "-w did not win over what came before");
  expected = o;
  expected.FullScreen = true;
  expected.DisplayGiven = true;
  fuzz::require(then("-f") == expected, "-f without a rate changed more than the mode");
  expected.DisplayFrequency = 60;
  fuzz::require(then("-f60") == expected, "-f60 did not set the rate");
  expected = o;
  expected.NoHighlight = false;
  fuzz::require(then("-r") == expected, "-r did not win over what came before");
  expected.NoHighlight = true;
  fuzz::require(then("-h") == expected, "-h did not win over what came before");
  expected = o;
  expected.SoundOn = false;
  expected.SoundGiven = true;
  fuzz::require(then("-s") == expected, "-s did more than switch the sound off");
  return 0;
}
