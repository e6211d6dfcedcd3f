#pragma once
// One piece per episode, each written for its scene.
#include "Score.h"

namespace audio {

Piece firstContactScore();    // a tense first encounter in a gym
Piece parkMeetingScore();     // a walk in a park that turns uneasy
Piece trialByCombatScore();   // a solemn trial by combat
Piece desertSurvivalScore();  // hot, sparse desert survival
Piece massBrawlScore();       // a busy, crowded brawl
Piece romeoMysteryScore();    // a mystery at night
Piece toBeContinuedScore();   // calm and hopeful: to be continued

}  // namespace audio
