#pragma once
// Small pieces the fight narration and its sounds are built from.
#include <string>

#include "core/Game.h"

namespace tv {

// Folder of fighter n's voice sounds, ending in '/': man, woman, boy or girl.
std::string VoiceFolder(const Game& g, Long n);

// An amount of hit points with at most one decimal and the process locale's decimal separator,
// never starting or ending with the separator: 3 gives "3.0", 0.46 gives "0.5". A value exactly
// halfway between two tenths (judged on its 15-digit decimal form) rounds away from zero, as the
// classic number format did: 0.25 gives "0.3", 1.45 gives "1.5".
std::string FormatAmount(double value);
// The same with a given decimal separator.
std::string FormatAmount(double value, const std::string& separator);
// An amount of hit points rounded to a whole number, halves up, for reading at a glance: 14.5
// gives "15". A damaged situation can give amounts no integer holds, or none at all: those come
// out as they are ("inf", every digit of a huge one).
std::string FormatWholeAmount(double value);

}  // namespace tv
