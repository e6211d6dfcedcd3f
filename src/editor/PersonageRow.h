#pragma once
// The personage editor and the fighter row it edits: the values shown when the editor opens,
// and what its OK button writes back.
#include <optional>

#include "core/Game.h"
#include "editor/EditorOutcome.h"
#include "editor/PersonageForm.h"

namespace tv {

// The editor's values for a fighter. A field a control cannot take (a sex or age class other
// than 0 and 1, a dress above 3, a base value outside its slider's range) leaves that control
// as designed (the PersonageForm defaults).
PersonageForm OpenPersonage(const Fighter& f);

// The AgeYears that OK stores: MaxOf(the age box's number, 5) as a byte; nothing when the age
// is above 255.
std::optional<Byte> StoredAgeYears(const PersonageForm& values);

// OK: writes the values into row n and heals it (RestoreFighter). Refused, with nothing written,
// when the age box holds an age a fighter row cannot store. Redrawing the fighter is the
// caller's.
EditorOutcome AcceptPersonage(Game& g, Long n, const PersonageForm& values);

}  // namespace tv
