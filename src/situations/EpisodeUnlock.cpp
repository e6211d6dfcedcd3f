/*
 * Decides whether the episode after the current one may be opened, unpacks it and tells the
 * player. OpenNextEpisode leads: it leaves quietly when there is no next episode, when it is
 * already open or when the statistics do not earn it. Only then does it extract the files, and the
 * outcome picks one of three messages: a write failure, an offer to contact the developers, or the
 * announcement.
 */
#include "situations/EpisodeUnlock.h"

#include "core/EpisodeTables.h"
#include "core/FileProblem.h"
#include "files/ZipArchive.h"
#include "protocol/Protocol.h"
#include "situations/Contact.h"
#include "situations/ShownFile.h"
#include "situations/Statistics.h"

namespace tv {

namespace {

// The archive holds the episode list and every episode's files; only the list and the next
// episode's own files ("<id>.txt", "<id>.bxs", "<id>.bmp", ...) come out.
bool unpackEpisode(Game& g, Long episode, int& writeError) {
  // The dot belongs to the prefix, so an identifier that merely begins another one does not bring
  // out the other's files.
  const std::string prefix = std::string(EpisodeIds[static_cast<std::size_t>(episode)]) + ".";
  const auto wanted = [&prefix](const std::string& base) {
    return base == "Episodes" || base.rfind(prefix, 0) == 0;
  };
  // The archive comes with the game; what comes out of it is the player's, and lands where the
  // game writes.
  const std::string archive = std::string(SituationsFolderName) + "/" + EpisodeArchiveName;
  // Extraction alone is not enough: the episode must also count as open afterwards, so an archive
  // without its text or situation is a failure with writeError still 0.
  return ExtractZipFlat(g.Files.readPath(archive), g.settings.ArchivePassword,
                        g.Files.writePath(SituationsFolderName), wanted, &writeError) &&
         EpisodeIsOpen(g, episode);
}

}  // namespace

// An episode number outside the table is simply not open, which also keeps the table lookup in
// range.
bool EpisodeIsOpen(const Game& g, Long episode) {
  if (episode < 0 || episode >= EpisodeCount) return false;
  const std::string id(EpisodeIds[static_cast<std::size_t>(episode)]);
  const std::filesystem::path folder = g.Files.programPath(SituationsFolderName);
  return IsShownGameFile(g.Files, folder, id + ".txt") &&
         IsShownGameFile(g.Files, folder, id + ".bxs");
}

std::string UnpackWriteFailedText(int writeError) {
  std::string text = "Не удаётся распаковать новый эпизод в папку " +
                     std::string(SituationsFolderName) + ": " + FileProblemText(writeError) + ".";
  if (IsNoRoomError(writeError)) {
    text += " Освободите место на диске: игра попробует снова после следующей победы.";
  }
  return text;
}

std::string UnpackFailedContactText(const Game& g) {
  return "Почтовый клиент не запускается. Отправьте письмо по адресу " + g.settings.ContactAddress +
         " вручную.";
}

void OpenNextEpisode(Game& g) {
  const Long next = g.Episode + 1;
  if (g.Episode < 0 || next >= EpisodeCount) return;
  g.Files.enterFolder(SituationsFolderName);
  if (EpisodeIsOpen(g, next)) return;

  Long starts = 0, wins = 0, draws = 0, defeats = 0;
  std::string summary;
  const std::string statFile =
      std::string(EpisodeIds[static_cast<std::size_t>(g.Episode)]) + ".stat";
  // The totals are not used here; only the returned verdict matters.
  if (!SummariseStatistics(g, statFile, starts, wins, draws, defeats, summary)) return;

  int writeError = 0;
  if (!unpackEpisode(g, next, writeError)) {
    // The folder would not take the files: nothing the developers could mend.
    if (writeError != 0) {
      g.dialogs().ShowMessage(UnpackWriteFailedText(writeError), "", MessageIcon::Exclamation);
      return;
    }
    // With no write error the archive itself is suspect, and the mail is started only if the
    // player agrees.
    if (g.dialogs().AskYesNo(UnpackFailedQuestion, "", MessageIcon::Error)) {
      ContactDeveloper(g, UnpackFailedContactText(g));
    }
    return;
  }
  AnnounceNewEpisode(g);
}

void AnnounceNewEpisode(Game& g) {
  if (g.LiveOutput && g.Options.SoundOn) {
    g.view().PlaySound(g.Files.programPath("Sounds/misc/LevelUp.wav").string());
  }
  // g.Episode is still the episode just fought, so its own epigraph is shown, not that of the new
  // one. The protocol gets the fixed text either way.
  const std::string_view epigraph = g.Episode >= 0 && g.Episode < EpisodeCount
                                        ? EpisodeEpigraphs[static_cast<std::size_t>(g.Episode)]
                                        : std::string_view{};
  const std::string message =
      epigraph.empty() ? std::string(NewEpisodeText) : std::string(epigraph);
  AddProtocolLine(g, NewEpisodeText);
  g.dialogs().ShowMessage(message, "", MessageIcon::Information);
}

}  // namespace tv
