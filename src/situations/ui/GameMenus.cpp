/*
 * Builds the two pop-up menus and runs the chosen command. Each enabled action carries its command
 * as a std::function in its data; PopUp takes it out after exec() has returned and calls it, so no
 * triggered signal is connected.
 */
#include "situations/ui/GameMenus.h"

#include <QMenu>
#include <QVariant>

#include "situations/EditingCommands.h"

namespace tv::ui {

namespace {

// The command runs once the menu has closed, not inside its event loop.
QAction* addCommand(QMenu* menu, Game& game, const char* caption, MenuItem item) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  // item is copied into the command but game is held by reference, so the game must outlive the
  // menu.
  action->setData(
      QVariant::fromValue(std::function<void()>([&game, item] { MenuItemClick(game, item); })));
  return action;
}

// The mark only shows the state passed in. Qt flips it on a click, but PopUp discards the menu, so
// the lasting change is up to MenuItemClick.
void addChecked(QMenu* menu, Game& game, const char* caption, MenuItem item, bool checked) {
  QAction* action = addCommand(menu, game, caption, item);
  action->setCheckable(true);
  action->setChecked(checked);
}

}  // namespace

QMenu* BuildFighterMenu(Game& game, const FighterMenuChecks& checks, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("Menu"));
  addCommand(menu, game, "Переместить", MenuItem::mnMove);
  addCommand(menu, game, "Вылечить", MenuItem::mnRestore);
  addCommand(menu, game, "Удалить", MenuItem::mnDelete);
  addCommand(menu, game, "Образец", MenuItem::mnDefault);
  menu->addSeparator();
  addChecked(menu, game, "Команда А", MenuItem::mnCommandA, checks.teamA);
  addChecked(menu, game, "Команда Б", MenuItem::mnCommandB, checks.teamB);
  menu->addSeparator();
  addChecked(menu, game, "Человек", MenuItem::mnHuman, checks.human);
  addChecked(menu, game, "Компьютер", MenuItem::mnAI, checks.computer);
  menu->addSeparator();
  addCommand(menu, game, "Изменить", MenuItem::mnChange);
  return menu;
}

QMenu* BuildMainMenu(Game& game, const std::array<bool, 4>& rules,
                     const std::function<void()>& loadSituation, QWidget* parent) {
  // The captions pair with rules by index: rules[2] gets the third one. A change of order or size
  // must be made in both.
  static constexpr const char* RuleCaptions[] = {
      "Разрешить толкать противника", "Разрешить удары ладонью", "Разрешить повр. критич. органов",
      "Разрешить удары ногой"};
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("MainMenu"));
  QMenu* ruleMenu = menu->addMenu(QStringLiteral("Установить правила"));
  for (std::size_t i = 0; i < rules.size(); ++i) {
    // The rules come with the situation; here they are only shown.
    QAction* rule = ruleMenu->addAction(QString::fromUtf8(RuleCaptions[i]));
    rule->setCheckable(true);
    rule->setChecked(rules[i]);
    rule->setEnabled(false);
  }
  addCommand(menu, game, "Очистить историю", MenuItem::mnClear);
  addCommand(menu, game, "Настройки", MenuItem::mnSettings);
  menu->addSeparator();
  QAction* load = menu->addAction(QStringLiteral("Загрузить ситуацию"));
  // The action keeps its own copy of the function; whatever that function refers to must still
  // live when the item is chosen.
  load->setData(QVariant::fromValue(loadSituation));
  return menu;
}

void PopUp(QMenu* menu, QPoint at) {
  // exec() returns null when the menu is closed without a choice, and command is then empty.
  QAction* chosen = menu->exec(at);
  const auto command =
      chosen ? chosen->data().value<std::function<void()>>() : std::function<void()>();
  // command is already a copy, so the menu can go. Scheduling this before the call also covers a
  // command that throws.
  menu->deleteLater();
  if (command) command();
}

}  // namespace tv::ui
