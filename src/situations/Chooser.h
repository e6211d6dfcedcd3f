#pragma once
// The chooser "Выбор файла" without its window. For situations ("*.bxs") it is the game's main
// menu: the open episodes with the statistics of the selected one. For other masks (the
// personage files of the editor) it lists the matching files of the folder and, when the caller
// saves, takes a new name typed by the player. The window only shows this model and hands each
// click to the functions below.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Game.h"
#include "situations/ChooserRequest.h"

namespace tv {

inline constexpr const char* ChooserTitle = "Выбор файла";
inline constexpr const char* SituationMask = "*.bxs";
inline constexpr const char* MidiMissingText =
    "Устройство для воспроизведения MIDI не обнаружено. Проигрывание музыки отключено.";

struct ChooserModel {
  ChooserRequest request;
  // True for "*.bxs": the entries are episodes; otherwise they are files.
  bool listsEpisodes = false;
  // List1 shows `entries`; choosing entry i returns names[i] (an episode identifier, or a file
  // name without its extension).
  std::vector<std::string> entries;
  std::vector<std::string> names;
  int ListIndex = -1;  // -1: nothing selected
  // Text1: read-only, except when the caller saves a file, where the player types the name.
  std::string Text1;
  bool Text1Editable = false;
  std::string Command1Caption;
  std::string Command2Caption;
  bool ReadySelect = false;
  bool OKCancel = false;
  std::string FileName;
  // Why the list of episodes is empty (no situations folder, the game folder gone), told when
  // the window shows; empty otherwise.
  std::string Problem;

  ChooserResult result() const { return {OKCancel, FileName}; }
};

// Fills the model for a showing: makes the folder current, lists the entries, shows FileName in
// the text box and selects the preselected entry (which runs the list click).
ChooserModel ChooserConstructor(Game& g, const ChooserRequest& request);
// The player selected entry `index` of the list.
void ChooserListClick(Game& g, ChooserModel& m, int index);
// Whether confirming can return a choice now (an entry is selected, or a name has been typed
// when saving).
bool ChooserCanConfirm(const ChooserModel& m);
// The confirm button: true when the window closes with a choice. Nothing is chosen from an
// empty list; a typed name that is no plain file name of the folder is refused with a message
// and the window stays.
bool ChooserConfirm(Game& g, ChooserModel& m);
// "Выход"/"Отмена", and closing the window by its frame: no choice.
void ChooserCancel(ChooserModel& m);

// Each activation of the window: on the first run of the game (no fight-log folder yet where the
// game writes) creates the folder and shows the help. Returns whether the button "!" (no MIDI
// device) is to be shown.
bool ChooserActivate(Game& g);
// After the activation: the reason the list of episodes is empty, in a message box.
void ChooserTellProblem(Game& g, const ChooserModel& m);
// Why a folder of episodes offers none: the game folder is gone, it has no situations folder,
// or the first episode's intro text is missing there; empty when an episode is open.
std::string NoEpisodeReason(const GameFiles& files, const std::filesystem::path& folder);
// The button "?".
void ChooserHelpClick(Game& g);
// The button "!".
void ChooserMidiClick(Game& g);
// The gear beside them: the settings window.
void ChooserSettingsClick(Game& g);

// How many episodes of a folder are open: every episode in order up to the first whose intro
// text is missing or hidden there (in the player's copy of the folder and in the game's).
Long OpenEpisodeCount(const Game& g, const std::filesystem::path& folder);
// The files of a folder matching the mask ('*' and '?' wildcards), without hidden ones, sorted
// by name, each without its extension.
std::vector<std::string> MatchingFileNames(const std::filesystem::path& folder,
                                           const std::string& mask);
// The longest file name the file systems we run on accept, in bytes, extension included.
inline constexpr std::size_t MaxFileNameBytes = 255;
// Why a name typed for saving cannot be a file of the chooser's folder (with the extension the
// file will get), or nothing when it can.
std::optional<std::string> NewFileNameProblem(const std::string& name,
                                              std::string_view extension = {});

}  // namespace tv
