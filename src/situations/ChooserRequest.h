#pragma once
// What a caller hands the chooser window and what it hands back.
#include <string>

namespace tv {

struct ChooserRequest {
  std::string FileMask;   // "*.bxs", "*.bxp"
  std::string FilePath;   // the folder to work in (a full path)
  std::string FileName;   // the name to preselect
  bool SaveLoad = false;  // true when the caller saves
};

struct ChooserResult {
  bool OKCancel = false;  // the player confirmed a choice
  std::string FileName;   // the chosen name, without extension
};

}  // namespace tv
