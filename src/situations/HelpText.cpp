/*
 * Puts together the Russian help and display mode texts as UTF-8 strings; both functions depend
 * only on constants and their arguments, and leave showing the result to the caller.
 */
#include "situations/HelpText.h"

#include <array>
#include <string_view>

namespace tv {

namespace {

constexpr std::array<std::string_view, 4> Paragraphs = {
    "Таливерия — тактическая головоломка с сюжетом: семь эпизодов одной истории, в каждом из "
    "которых победу приносит не сила удара, а верно выбранный ход.",
    "Для открытия очередного эпизода требуется одержать победу как минимум в 7-ми из 12-ти "
    "последних проведённых боёв (две ничьих засчитываются как одна победа).",
    "Горячие клавиши: 1-5, Q, W, Z, C.",
    "Подсказка: забудьте привычные игровые условности, отнеситесь к этой игре как к жизни, где "
    "каждая мелочь может оказаться значимой.",
};

}  // namespace

std::string HelpText() {
  std::string text;
  for (std::string_view paragraph : Paragraphs) {
    // Text is empty only before the first paragraph, so four paragraphs get three blank lines
    // between them and none at either end.
    if (!text.empty()) text += "\r\n\r\n";
    text += paragraph;
  }
  return text;
}

std::string DisplayModeHintText(bool fullScreen, const std::string& programName) {
  // The hint describes the mode not in use: a full-screen game is told how to get a window.
  if (fullScreen) {
    return "Чтобы запустить игру в оконном режиме, используйте " + programName +
           " БЕЗ параметра -f.";
  }
  return std::string("Можно попробовать запустить игру в полноэкранном режиме, используя файл ") +
         FullScreenScriptName + ".\r\nЕсть и другой способ: запустить " + programName +
         " с параметром -f.";
}

}  // namespace tv
