#pragma once
// Opening the next episode once the last twelve fights of the current one earn it: its files
// come out of the password-protected archive "e" in the situations folder.
#include <string>

#include "core/Game.h"

namespace tv {

inline constexpr const char* SituationsFolderName = "Vesk";
inline constexpr const char* EpisodeArchiveName = "e";
inline constexpr const char* NewEpisodeText = "Доступен новый эпизод";
inline constexpr const char* UnpackFailedQuestion =
    "Не удаётся распаковать новый эпизод. Написать об этом разработчикам?";

// After a victory or a draw: unpacks the next episode when it is not open yet and the statistics
// of the current one earn it, then announces it, or asks to tell the developers when it could
// not be unpacked.
void OpenNextEpisode(Game& g);
// The level-up sound, the protocol line and the message of a newly opened episode.
void AnnounceNewEpisode(Game& g);

// True when both the intro text and the situation of the episode are present as files in the
// situations folder, the player's or the game's.
bool EpisodeIsOpen(const Game& g, Long episode);
// Why the next episode's files could not be written (a full disk, a folder without the right to
// write), for an errno value.
std::string UnpackWriteFailedText(int writeError);
// The text shown when no mail program starts after a failed unpacking.
std::string UnpackFailedContactText(const Game& g);

}  // namespace tv
