#pragma once
// The pictures the battle screen loads once at start-up, in the order it loads them, and what a
// missing one means: a sprite, move mark, aim icon, knife or stone that is missing is left empty;
// the pointer marks are needed to play at all.
#include <filesystem>
#include <string>
#include <vector>

#include "core/OutsideFile.h"
#include "core/Types.h"

namespace tv {

// One sprite half: "Critter.dat/<L><D><S><R>Up.ico" or "...Dn.ico" with L = M or W.
struct SpriteFile {
  std::string relativePath;
  Long frame = 0;
  bool lower = false;
  Long progressStep = 0;  // Dress + 4 x Sex: the progress bar's value while it loads
};
// All 96 frames with a picture, upper half before lower, in loading order.
std::vector<SpriteFile> SpriteFiles();

enum class PictureRole {
  MoveMark,   // index 0..11: ContainerMove(index)
  Target,     // curTarget
  Pointer,    // curPointer
  Look,       // imgLook
  TurnLeft,   // imgLeft
  TurnRight,  // imgRight
  Danger,     // index 0..1: imgDanger(index)
  Knife,      // imgKnife
  Stone,      // imgStone
};
struct MarkFile {
  std::string relativePath;  // e.g. "Master.dat/Move3.ico"
  PictureRole role = PictureRole::MoveMark;
  Long index = 0;
  bool fatal = false;
};
// The marks and icons of Master.dat, in loading order.
std::vector<MarkFile> MarkFiles();

// The message that stops the program when a needed picture is missing.
std::string MissingPictureMessage(const std::string& relativePath);
// The message that stops the program when a needed picture cannot be loaded: missing, or there
// but not read (a folder, a pipe, too large, damaged), naming the file and why.
std::string PictureProblemMessage(const std::string& relativePath, FileRefusal refusal);
// The message that stops the program when one of the picture folders is missing.
std::string MissingFolderMessage(const std::string& folder);
// Empty when the folders Critter.dat and Master.dat exist in the program's folder; otherwise the
// message naming the first one missing.
std::string CheckGraphicsFolders(const std::filesystem::path& programFolder);

}  // namespace tv
