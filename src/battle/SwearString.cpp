/*
 * Builds the shout from the game's own rolls: one for the length, then rerolls per place until the
 * symbol differs from the one before.
 */
#include "battle/SwearString.h"

#include "core/Numbers.h"

namespace tv {

std::string SwearString(Game& g) {
  static constexpr char Symbols[] = "@#$%^";
  const int length = static_cast<int>(IntFloor(g.Rnd() * 5)) + 3;
  std::string text;
  char previous = '\0';
  for (int i = 0; i < length; ++i) {
    char c;
    do {
      c = Symbols[static_cast<int>(IntFloor(g.Rnd() * 5))];
    } while (c == previous);
    text += c;
    previous = c;
  }
  return text;
}

}  // namespace tv
