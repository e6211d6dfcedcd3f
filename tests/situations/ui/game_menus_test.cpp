// The pop-up menus: their items and check marks, the rule items shown but not clickable, and a
// chosen item running its command once the menu has closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "core/StartUp.h"
#include "situations/GameStart.h"
#include "situations/ui/GameMenus.h"
#include "support/Recording.h"
#include "support/ui/ModalAnswerer.h"

namespace tv::test {
namespace {

// Separators come out as "-", so one comparison checks both the wording and the grouping. A
// submenu shows up only as its own caption; its items need a second call.
std::vector<std::string> captions(const QMenu& menu) {
  std::vector<std::string> out;
  for (const QAction* a : menu.actions())
    out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  return out;
}

TEST(GameMenus, TheFighterMenuCarriesItsItemsAndCheckMarks) {
  Game g;
  InitialiseGame(g, StartupOptions{});
  // The unique_ptr owns the returned menu and deletes it when the test ends.
  std::unique_ptr<QMenu> menu(ui::BuildFighterMenu(g, {true, false, false, true}, nullptr));
  EXPECT_EQ(captions(*menu), (std::vector<std::string>{
                                 "Переместить", "Вылечить", "Удалить", "Образец", "-", "Команда А",
                                 "Команда Б", "-", "Человек", "Компьютер", "-", "Изменить"}));
  std::vector<bool> checks;
  // Plain commands are skipped, so the expected vector also fixes that exactly four items can
  // carry a mark, in menu order.
  for (const QAction* a : menu->actions())
    if (a->isCheckable()) checks.push_back(a->isChecked());
  EXPECT_EQ(checks, (std::vector<bool>{true, false, false, true}));
}

TEST(GameMenus, TheMainMenuShowsTheRulesCheckedAndDisabled) {
  Game g;
  InitialiseGame(g, StartupOptions{});
  int loads = 0;
  std::unique_ptr<QMenu> menu(ui::BuildMainMenu(
      g, {true, false, true, false}, [&] { ++loads; }, nullptr));
  EXPECT_EQ(captions(*menu), (std::vector<std::string>{"Установить правила", "Очистить историю",
                                                       "Настройки", "-", "Загрузить ситуацию"}));
  QMenu* rules = menu->actions().front()->menu();
  // ASSERT stops the test here, because the lines below dereference the submenu.
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(captions(*rules),
            (std::vector<std::string>{"Разрешить толкать противника", "Разрешить удары ладонью",
                                      "Разрешить повр. критич. органов", "Разрешить удары ногой"}));
  std::vector<bool> checks;
  for (const QAction* a : rules->actions()) {
    EXPECT_FALSE(a->isEnabled());
    checks.push_back(a->isChecked());
  }
  EXPECT_EQ(checks, (std::vector<bool>{true, false, true, false}));
}

TEST(GameMenus, AChosenItemRunsItsCommand) {
  Game g;
  InitialiseGame(g, StartupOptions{});
  RecordingProtocol protocol;
  g.setProtocol(&protocol);
  // The protocol starts out filled, so finding it empty later shows that the command ran.
  protocol.lines = {"История боя", " "};
  int loads = 0;
  ModalAnswerer answerer;
  // The order matches the two pop-ups below: the first must empty the protocol, the second must
  // raise loads to 1.
  answerer.menuChoices = {"Очистить историю", "Загрузить ситуацию"};
  ui::PopUp(ui::BuildMainMenu(
                g, {}, [&] { ++loads; }, nullptr),
            QPoint(100, 100));
  EXPECT_TRUE(protocol.lines.empty());
  ui::PopUp(ui::BuildMainMenu(
                g, {}, [&] { ++loads; }, nullptr),
            QPoint(100, 100));
  EXPECT_EQ(loads, 1);
  RecordingView view;
  // The view is attached only after the first two pop-ups, so the comparison of its whole call
  // list sees nothing but what the settings item does.
  g.setView(&view);
  answerer.menuChoices = {"Настройки"};
  ui::PopUp(ui::BuildMainMenu(
                g, {}, [&] { ++loads; }, nullptr),
            QPoint(100, 100));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"ShowSettings"}));
}

}  // namespace
}  // namespace tv::test
