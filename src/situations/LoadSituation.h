#pragma once
// "Загрузить ситуацию": the episode chooser, the chosen episode's situation, background, intro
// with music, the check that it is an untouched episode start, its arrangements and the start
// of its fight. It is the game's main loop, run from the window's event loop: instead of calling
// itself to offer the chooser again it returns Reoffer, and the window runs it once more, so the
// stack never grows however often the player comes back to the chooser.
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/OutsideFile.h"

namespace tv {

inline constexpr const char* LoadFailedText = "Не удалось загрузить ситуацию";
inline constexpr const char* NewsQuestion =
    "Оповестить по электронной почте, если выйдет продолжение, или о других новостях, связанных "
    "с игрой?";

enum class LoadOutcome {
  EndProgram,  // the player left the chooser without a choice ("Выход")
  ReadFailed,  // the situation could not be read; the message has been shown
  Reoffer,     // no proper episode start (or the intro was cancelled): show the chooser again
  Started,     // the episode's fight has been started and its start recorded
};

LoadOutcome mnLoad_Click(Game& g);
// The same load for the episode of the last fight, without the chooser ("Ещё раз" after a fight).
// With no fight before it offers the chooser instead.
LoadOutcome LoadEpisodeAgain(Game& g);

// An intro of many boxes is a few kilobytes; a larger file is no intro to be read through.
inline constexpr std::size_t IntroFileLimit = 64 * KiB;

struct IntroRead {
  std::string text;
  FileRefusal refusal = FileRefusal::None;
};

// The intro text of a file: every line followed by CR LF, converted to UTF-8. A file that
// cannot be read (missing, a folder, a pipe, no permission, too large) counts as empty, and the
// refusal says why.
IntroRead ReadIntro(const std::filesystem::path& path);
std::string ReadIntroText(const std::filesystem::path& path);
// The parts of an intro text, one message box each: the text split at every "&", the separators
// dropped and the line breaks inside a part kept.
std::vector<std::string> IntroParts(const std::string& text);
// The question after the last episode.
std::string VideoQuestion(const Game& g);

}  // namespace tv
