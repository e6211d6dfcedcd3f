/*
 * Holds the fixed episode texts and numbers as parallel arrays: one index, that of Episode::Index,
 * picks the same episode in each.
 */
#include "core/EpisodeTables.h"

namespace tv {

namespace {

// Shown when episode 2 opens: a short exchange, then who said it.
constexpr std::string_view EpigraphParkMeeting =
    "\"Ты чей будешь? - Ничей, сам по себе. - Тогда и отвечать будешь сам.\"\r\n"
    "\r\n"
    "(c) Подслушано у ворот Северного парка Таливерии";

// Shown when episode 5 opens.
constexpr std::string_view EpigraphCrowdFight =
    "\"Когда дерутся все, побеждает тот, кто помнит, зачем пришёл.\"\r\n"
    "\r\n"
    "(c) Мастер Гордей Скала, \"Наставления для спортзала\"";

}  // namespace

// The header's extern declarations give these const arrays external linkage.
const std::array<std::string_view, EpisodeCount> EpisodeIds = {"1", "2", "3", "4", "5", "6", "7"};

const std::array<std::string_view, EpisodeCount> EpisodeTitles = {
    "1. Первый контакт",   "2. Встреча в парке", "3. Суд поединком",       "4. Выживание в пустыне",
    "5. Массовая движуха", "6. Тайна Ромео",     "7. Продолжение следует",
};

// The order must follow the titles; a list that is too short would still compile, its tail filled
// with zeros.
const std::array<Long, EpisodeCount> EpisodeNumbers = {2, 3, 4, 3, 9, 5, 0};

// Index 1 is episode 2 and index 4 is episode 5.
const std::array<std::string_view, EpisodeCount> EpisodeEpigraphs = {
    "", EpigraphParkMeeting, "", "", EpigraphCrowdFight, "", "",
};

}  // namespace tv
