#pragma once
// The two pop-up menus of the hidden menu form frmMenu: the fighter menu over a fighter and the
// main menu over empty ground. Choosing an item runs its command on the game.
#include <QMetaType>
#include <QPoint>
#include <array>
#include <functional>

#include "control/TurnScreen.h"
#include "core/Game.h"

class QMenu;
class QWidget;

Q_DECLARE_METATYPE(std::function<void()>)

namespace tv::ui {

// Builds the fighter menu ("Переместить" .. "Изменить") with its check marks.
QMenu* BuildFighterMenu(Game& game, const FighterMenuChecks& checks, QWidget* parent);
// Builds the main menu: the four rules shown checked as loaded and disabled, "Очистить историю",
// "Настройки" and "Загрузить ситуацию", which runs `loadSituation`.
QMenu* BuildMainMenu(Game& game, const std::array<bool, 4>& rules,
                     const std::function<void()>& loadSituation, QWidget* parent);

// Pops a menu up at a screen position and runs the chosen item before returning.
void PopUp(QMenu* menu, QPoint at);

}  // namespace tv::ui
