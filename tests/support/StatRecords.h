#pragma once
// Statistics records as the game appends them, for tests that need a file of past fights.
#include <string>

#include "core/Types.h"
#include "situations/Statistics.h"

namespace tv::test {

// One record line of the episode's file: the letter, its check number with the salt, CR LF.
inline std::string StatRecord(char letter, Long episode, Long salt) {
  return std::string(1, letter) +
         std::to_string(StatCheckNumber(static_cast<unsigned char>(letter), episode, salt)) +
         "\r\n";
}

// That many fights started and won, oldest first, each with its own salt.
inline std::string WonFights(Long count, Long episode) {
  std::string text;
  for (Long i = 0; i < count; ++i)
    text += StatRecord('S', episode, i) + StatRecord('V', episode, i);
  return text;
}

}  // namespace tv::test
