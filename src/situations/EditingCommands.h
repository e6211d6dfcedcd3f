#pragma once
// The commands of the fighter menu and of the main menu for arranging a situation outside a
// fight. The fighter items act on SelectedFighter, the fighter under the pointer when the menu
// opened. The rule items of the main menu only show the loaded rules; "Загрузить ситуацию" is
// mnLoad_Click.
#include "core/Game.h"

namespace tv {

enum class MenuItem {
  mnMove,      // "Переместить": to the next clicked cell
  mnRestore,   // "Вылечить"
  mnDelete,    // "Удалить": off the field; the row stays
  mnDefault,   // "Образец": the template for new fighters
  mnCommandA,  // "Команда А"
  mnCommandB,  // "Команда Б"
  mnHuman,     // "Человек"
  mnAI,        // "Компьютер"
  mnChange,    // "Изменить": the personage editor
  mnClear,     // "Очистить историю": the protocol list only, not the fight log
  mnSettings,  // "Настройки": the settings window
};

void MenuItemClick(Game& g, MenuItem item);

}  // namespace tv
