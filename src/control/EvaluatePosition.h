#pragma once
// Scoring a position for the planning fighter.
#include <vector>

#include "core/Game.h"

namespace tv {

// EvaluatePosition with the planner's enemies on the field given in ascending row order; the
// search lists them once instead of scanning every row at every node. Same operations in the
// same order, so the same bits.
double EvaluatePositionOver(const Game& g, const std::vector<Long>& enemiesOnField);

}  // namespace tv
