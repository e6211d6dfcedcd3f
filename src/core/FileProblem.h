#pragma once
// Why a file of the game could not be written, in the words the player reads.
#include <string>

namespace tv {

// The reason for an errno value of a failed open or write, for example "на диске нет места".
std::string FileProblemText(int error);
// Whether the error means that the disk takes no more.
bool IsNoRoomError(int error);

}  // namespace tv
