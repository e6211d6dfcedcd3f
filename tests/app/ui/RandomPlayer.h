#pragma once
// A player who does anything at all: from a timer it sends the windows of a running program one
// random input after another (clicks, double clicks, pointer moves, drags and keys) at random
// positions of whatever window is on top: the battle screen, a pop-up menu, a message box, the
// chooser, the personage editor or an input box. The inputs are posted into the event queue as
// the windowing system delivers them, so a modal loop or a wait of the game handles them exactly
// as it would a player's; the timer never runs game code itself.
//
// What it does is drawn from its seed alone, so a seed always sends the same kinds of input at
// the same kinds of place; the last inputs are kept for a report.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "app/GameProgram.h"
#include "battle/ui/BattleScreen.h"
#include "battle/ui/ScaledWindow.h"
#include "core/Geometry.h"
#include "core/ScreenLayout.h"
#include "core/Sprites.h"
#include "core/ui/EventPacing.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/ZoomedDialog.h"
#include "editor/ui/PersonageEditor.h"
#include "situations/ui/ChooserWindow.h"

namespace tv::test {

// What the player met, for the report and the checks of coverage.
struct PlayerCounts {
  long inputs = 0;
  long screen = 0;
  long boxes = 0;
  long menus = 0;
  long choosers = 0;
  long editors = 0;
  long inputBoxes = 0;
  long closesOnPurpose = 0;
};

class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint64_t seed) : m_random(seed) {
    m_timer.setInterval(1);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
  }

  // The program played now; nullptr while none runs.
  void attach(ui::GameProgram* program) { m_program = program; }
  void start() { m_timer.start(); }
  void stop() { m_timer.stop(); }
  // Whether the timer has run since the last call: the watchdog's sign of life.
  bool alive() { return m_alive.exchange(false); }

  // Once the program has closed, every modal window still up is closed as the end of the event
  // loop would close it, so that the game's handlers unwind.
  void closeWhatIsLeft() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
    }
  }
  // Nothing modal is up any more.
  static bool nothingModalLeft() {
    return !QApplication::activePopupWidget() && !QApplication::activeModalWidget();
  }

  const PlayerCounts& counts() const { return m_counts; }
  // The last inputs, oldest first.
  std::vector<std::string> recent() {
    std::lock_guard lock(m_recentMutex);
    return {m_recent.begin(), m_recent.end()};
  }
  // Whether the player may press "Печать" (only when no printer could be reached).
  bool mayPrint = false;
  // Prints every input as it is sent (TALIVERIA_CHAOS_TRACE).
  bool trace = false;

  // After this many random inputs the player turns careful: it answers every window as a player
  // who wants to go on would, until F12 on the battle screen brings its message (the screen still
  // takes keys); then it closes the program from outside and is finished.
  void playUntil(long inputs) { m_randomInputs = inputs; }
  bool careful() const { return m_counts.inputs >= m_randomInputs; }
  bool answered() const { return m_answered; }
  bool finished() const { return m_finished; }
  // Seconds since the player turned careful (0 before).
  double carefulSeconds() const {
    return m_carefulSince.isValid() ? m_carefulSince.elapsed() / 1000.0 : 0.0;
  }

 private:
  using Action = std::function<void()>;

  // --- chance ---
  double chance() { return std::uniform_real_distribution<double>(0, 1)(m_random); }
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(m_random() % static_cast<unsigned>(n)); }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
  }
  // Runs one of the actions, each with its weight.
  void weighted(const std::vector<std::pair<double, Action>>& actions) {
    double total = 0;
    for (const auto& a : actions) total += a.first;
    double r = chance() * total;
    for (const auto& a : actions) {
      if (r < a.first) {
        a.second();
        return;
      }
      r -= a.first;
    }
    actions.back().second();
  }

  void note(const std::string& what) {
    ++m_counts.inputs;
    remember("#" + std::to_string(m_counts.inputs) + " " + what);
  }
  // A line of the report that is not an input.
  void remember(const std::string& line) {
    if (trace) std::fprintf(stderr, "%s\n", line.c_str());
    std::lock_guard lock(m_recentMutex);
    m_recent.push_back(line);
    if (m_recent.size() > 60) m_recent.pop_front();
  }

  // --- where an input lands: a point of a window, as the windowing system delivers it ---
  struct Spot {
    QPointer<QWidget> receiver;
    QPointF local;
    QPointF global;
  };

  // A point of a top-level form; a form shown in a zoomed view is reached through that view.
  static Spot spotOn(QWidget* form, QPointF p) {
    if (QGraphicsProxyWidget* proxy = form->graphicsProxyWidget()) {
      const QList<QGraphicsView*> views =
          proxy->scene() ? proxy->scene()->views() : QList<QGraphicsView*>();
      if (!views.isEmpty()) {
        QGraphicsView* view = views.front();
        const QPointF shown = view->mapFromScene(proxy->mapToScene(p));
        return {view->viewport(), shown, view->viewport()->mapToGlobal(shown)};
      }
    }
    QWidget* child = form->childAt(p.toPoint());
    QWidget* receiver = child ? child : form;
    return {receiver, receiver->mapFrom(form, p), form->mapToGlobal(p)};
  }
  // A point of a widget inside a form.
  static Spot spotIn(QWidget* widget, QPointF p) {
    QWidget* form = widget->window();
    return spotOn(form, widget == form ? p : QPointF(widget->mapTo(form, p.toPoint())));
  }

  static void post(const Spot& s, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                   Qt::KeyboardModifiers mods = Qt::NoModifier) {
    if (!s.receiver) return;
    QCoreApplication::postEvent(s.receiver,
                                new QMouseEvent(type, s.local, s.global, button, held, mods));
  }
  void click(const Spot& s, Qt::MouseButton button, const std::string& what, bool twice = false) {
    post(s, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    post(s, QEvent::MouseButtonPress, button, button);
    post(s, QEvent::MouseButtonRelease, button, Qt::NoButton);
    if (twice) {
      post(s, QEvent::MouseButtonDblClick, button, button);
      post(s, QEvent::MouseButtonRelease, button, Qt::NoButton);
    }
    note(what + (twice ? " double click " : " click ") + buttonName(button) + " at " +
         pointText(s.local));
  }
  void moveTo(const Spot& s, const std::string& what) {
    post(s, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    note(what + " move to " + pointText(s.local));
  }
  void drag(const Spot& from, const Spot& to, const std::string& what) {
    post(from, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    Spot between = from;
    between.local = (from.local + to.local) / 2;
    post(between, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    Spot end = from;  // the press holds the pointer: the rest goes where it went
    end.local = to.local;
    post(end, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    post(end, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    note(what + " drag " + pointText(from.local) + " to " + pointText(to.local));
  }

  // Keys go where the focus of the window on top is: a form shown in a zoomed view gets them
  // through that view, as the view's window has the focus.
  static QWidget* keyReceiver(QWidget* top) {
    QWidget* window = top->window();
    if (QGraphicsProxyWidget* proxy = top->graphicsProxyWidget()) {
      if (proxy->scene() && !proxy->scene()->views().isEmpty())
        window = proxy->scene()->views().front()->window();
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == window) return focus;
    return window->focusWidget() ? window->focusWidget() : window;
  }
  void key(QWidget* top, int code, const QString& text, Qt::KeyboardModifiers mods,
           const std::string& what, bool reported = true) {
    QWidget* to = keyReceiver(top);
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, code, mods, text));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, code, mods, text));
    if (reported) {
      note(what + " key " + keyName(code, text, mods));
    } else {
      ++m_counts.inputs;
    }
  }
  void character(QWidget* top, QChar c, const std::string& what) {
    const int code = c.isLetterOrNumber() ? c.toUpper().unicode() : c.unicode();
    key(top, code, QString(c), Qt::NoModifier, what);
  }
  void typeText(QWidget* top, const QString& text, const std::string& what) {
    for (const QChar c : text) character(top, c, what);
  }

  // A key a player might press anywhere: the hot keys in both layouts, digits, Enter (with Alt
  // at times), Escape, F1, F12, letters of both alphabets, space and tab.
  void anyKey(QWidget* top, const std::string& what) {
    static const QString hotKeys = QStringLiteral("qwczQWCZйцсяЙЦСЯ12345");
    static const QString latin = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    static const QString cyrillic = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    weighted({
        {40, [&] { character(top, hotKeys[below(static_cast<int>(hotKeys.size()))], what); }},
        {10, [&] { character(top, QChar('0' + below(10)), what); }},
        {8,
         [&] {
           const Qt::KeyboardModifiers mods = chance() < 0.25 ? Qt::AltModifier : Qt::NoModifier;
           key(top, Qt::Key_Return, QStringLiteral("\r"), mods, what);
         }},
        {5, [&] { key(top, Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier, what); }},
        {4, [&] { key(top, Qt::Key_F1, QString(), Qt::NoModifier, what); }},
        {4, [&] { key(top, Qt::Key_F12, QString(), Qt::NoModifier, what); }},
        {10, [&] { character(top, latin[below(static_cast<int>(latin.size()))], what); }},
        {10, [&] { character(top, cyrillic[below(static_cast<int>(cyrillic.size()))], what); }},
        {4, [&] { key(top, Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier, what); }},
        {3, [&] { key(top, Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier, what); }},
        {2,
         [&] {
           const int arrows[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
           key(top, arrows[below(4)], QString(), Qt::NoModifier, what);
         }},
    });
  }

  QPointF anywhereIn(QWidget* w, int margin = 0) {
    return QPointF(below(w->width() + 2 * margin) - margin,
                   below(w->height() + 2 * margin) - margin);
  }
  QPointF centreOf(QWidget* w) { return QPointF(w->width() / 2.0, w->height() / 2.0); }
  Qt::MouseButton anyButton() {
    const double r = chance();
    return r < 0.75 ? Qt::LeftButton : r < 0.95 ? Qt::RightButton : Qt::MiddleButton;
  }

  // --- one input ---
  void tick() {
    m_alive = true;
    if (!m_program) return;
    if (QWidget* active = QApplication::activeWindow(); active != m_lastActive) {
      remember("   the active window is now " + describe(active));
      m_lastActive = active;
    }
    if (QGraphicsProxyWidget* proxy = m_program->screen().graphicsProxyWidget();
        proxy && proxy->scene()) {
      const QGraphicsScene* scene = proxy->scene();
      static const char* const names[] = {"inactive", "focused", "without a focus item"};
      const int state = !scene->isActive() ? 0 : scene->focusItem() ? 1 : 2;
      if (state != m_sceneState)
        remember(std::string("   the screen's scene is now ") + names[state]);
      m_sceneState = state;
    }
    if (m_program->pacing().closing()) {
      closeWhatIsLeft();
      return;
    }
    if (careful()) return playCarefully();
    if (QWidget* popup = QApplication::activePopupWidget()) {
      playPopup(popup);
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
      playModal(modal);
    } else if (m_program->window().isVisible()) {
      playScreen();
    }
  }

  // --- the careful end ---
  static bool isScreenShotHint(const ui::MessageForm* box) {
    return box->text().startsWith(QStringLiteral("Снимок всего экрана"));
  }

  void playCarefully() {
    if (!m_carefulSince.isValid()) {
      m_carefulSince.start();
      note("turns careful");
    }
    if (m_finished) return;
    if (m_answered) {
      note("close from outside at the end");
      m_finished = true;
      m_program->endFromOutside();
      return;
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
      note("careful: closes the popup");
      popup->close();
      return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) return answerCarefully(modal);
    if (!m_program->window().isVisible()) return;
    const Game& g = m_program->game();
    ui::BattleScreen& screen = m_program->screen();
    if (g.Screen.MoveMode) {
      // A command waits for a cell.
      const PixelPoint p = CellCentre(0, -6);
      click(spotOn(&screen, QPointF(p.x, p.y)), Qt::LeftButton, "careful: a cell");
      return;
    }
    if (g.LiveOutput && (!m_f12Sent.isValid() || m_f12Sent.elapsed() > 2000)) {
      m_f12Sent.start();
      const std::string what = "careful: to " + describe(keyReceiver(&screen)) +
                               (g.Busy ? ", busy" : "") + (g.FightActive ? ", in a fight" : "") +
                               (g.Screen.MoveMode ? ", waiting for a cell" : "") + ", " +
                               std::to_string(m_program->pacing().depth()) + " calls running; " +
                               focusReport(&screen) + ";";
      // The same key in the same state again says nothing new: the report keeps what led there.
      const bool repeated = what == m_lastCarefulKey;
      m_lastCarefulKey = what;
      key(&screen, Qt::Key_F12, QString(), Qt::NoModifier, what, !repeated);
    }
  }

  void answerCarefully(QWidget* modal) {
    if (auto* zoomed = qobject_cast<ui::ZoomedDialog*>(modal)) {
      if (auto* box = qobject_cast<ui::MessageForm*>(zoomed->form())) {
        if (isScreenShotHint(box)) m_answered = true;
        QAbstractButton* b = box->button(QMessageBox::Ok);
        if (!b) b = box->button(QMessageBox::No);
        if (!b && !box->buttons().isEmpty()) b = box->buttons().front();
        note("careful: box " + box->text().left(40).toStdString());
        if (b) {
          b->click();
        } else {
          box->answerEscape();
        }
        return;
      }
      if (auto* input = qobject_cast<ui::InputForm*>(zoomed->form())) {
        note("careful: cancels an input box");
        input->cancel();
        return;
      }
      if (auto* chooser = qobject_cast<ui::ChooserForm*>(zoomed->form())) {
        // Never "Выход": the first episode, or "Отмена" of the editor's files.
        if (chooser->model().listsEpisodes && chooser->list()->count() > 0) {
          note("careful: the first episode");
          chooser->list()->setCurrentRow(0);
          chooser->confirmButton()->click();
        } else {
          note("careful: leaves the file chooser");
          chooser->cancel();
        }
        return;
      }
      if (auto* editor = qobject_cast<ui::PersonageEditor*>(zoomed->form())) {
        note("careful: Отмена in the editor");
        editor->button(5)->click();
        return;
      }
    }
    note("careful: rejects a window");
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  }

  void playPopup(QWidget* popup) {
    ++m_counts.menus;
    auto* menu = qobject_cast<QMenu*>(popup);
    std::vector<QAction*> actions;
    if (menu) {
      for (QAction* a : menu->actions())
        if (!a->isSeparator()) actions.push_back(a);
    }
    weighted({
        {60,
         [&] {
           if (actions.empty()) {
             click(spotOn(popup, anywhereIn(popup)), Qt::LeftButton, "popup");
             return;
           }
           QAction* chosen = pick(actions);
           // The editor is only one item of nine; it is chosen more often than its share.
           for (QAction* a : actions)
             if (a->text() == QStringLiteral("Изменить") && chance() < 0.2) chosen = a;
           click(spotOn(popup, QPointF(menu->actionGeometry(chosen).center())), Qt::LeftButton,
                 "menu item " + chosen->text().toStdString());
         }},
        {20, [&] { click(spotOn(popup, anywhereIn(popup, 60)), anyButton(), "popup"); }},
        {20,
         [&] {
           const int keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_Escape,
                               Qt::Key_Right};
           key(popup, keys[below(5)], QString(), Qt::NoModifier, "popup");
         }},
    });
  }

  void playModal(QWidget* modal) {
    if (auto* zoomed = qobject_cast<ui::ZoomedDialog*>(modal)) {
      if (auto* box = qobject_cast<ui::MessageForm*>(zoomed->form())) return playBox(box);
      if (auto* input = qobject_cast<ui::InputForm*>(zoomed->form())) return playInput(input);
      if (auto* chooser = qobject_cast<ui::ChooserForm*>(zoomed->form()))
        return playChooser(*chooser);
      if (auto* editor = qobject_cast<ui::PersonageEditor*>(zoomed->form()))
        return playEditor(*editor);
    }
    weighted({{70, [&] { click(spotOn(modal, anywhereIn(modal)), anyButton(), "window"); }},
              {30, [&] { anyKey(modal, "window"); }}});
  }

  void playBox(ui::MessageForm* box) {
    ++m_counts.boxes;
    const QList<QPushButton*> buttons = box->buttons();
    const auto press = [&](QAbstractButton* b) {
      if (b) click(spotIn(b, centreOf(b)), Qt::LeftButton, "box button " + b->text().toStdString());
    };
    // Most players read on: the default button more often than the others (an intro goes on
    // only when each of its boxes is answered OK).
    weighted({
        {40, [&] { press(box->defaultButton()); }},
        {15,
         [&] {
           if (!buttons.isEmpty()) press(buttons[below(static_cast<int>(buttons.size()))]);
         }},
        {15, [&] { key(box, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier, "box"); }},
        {8, [&] { key(box, Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier, "box"); }},
        {12, [&] { click(spotOn(box, anywhereIn(box)), anyButton(), "box"); }},
        {10, [&] { anyKey(box, "box"); }},
    });
  }

  void playInput(ui::InputForm* input) {
    ++m_counts.inputBoxes;
    static const QString typed = QStringLiteral("0123456789--  .,abcкм");
    weighted({
        {40,
         [&] {
           for (int i = 1 + below(4); i > 0; --i)
             character(input, typed[below(static_cast<int>(typed.size()))], "input box");
         }},
        {10, [&] { key(input, Qt::Key_Backspace, QString(), Qt::NoModifier, "input box"); }},
        {20,
         [&] { key(input, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier, "input box"); }},
        {10,
         [&] { key(input, Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier, "input box"); }},
        {20, [&] { click(spotOn(input, anywhereIn(input)), Qt::LeftButton, "input box"); }},
    });
  }

  void playChooser(ui::ChooserForm& form) {
    ++m_counts.choosers;
    QListWidget* list = form.list();
    const auto entry = [&]() -> QPointF {
      QListWidgetItem* item = list->item(below(list->count()));
      return QPointF(list->viewport()->mapTo(&form, list->visualItemRect(item).center()));
    };
    const auto button = [&](QPushButton* b, const std::string& name) {
      if (b->isVisible()) click(spotIn(b, centreOf(b)), Qt::LeftButton, "chooser " + name);
    };
    weighted({
        {33,
         [&] {
           if (list->count() > 0) click(spotOn(&form, entry()), Qt::LeftButton, "chooser entry");
         }},
        {7,
         [&] {
           if (list->count() > 0)
             click(spotOn(&form, entry()), Qt::LeftButton, "chooser entry", true);
         }},
        {25, [&] { button(form.confirmButton(), "confirm"); }},
        {3, [&] { button(form.helpButton(), "?"); }},
        {3, [&] { button(form.midiButton(), "!"); }},
        // Leaving the main menu ends the program; a player does so now and then.
        {0.4, [&] { button(form.cancelButton(), "leave"); }},
        {8,
         [&] {
           if (form.text()->isReadOnly()) return;
           click(spotIn(form.text(), centreOf(form.text())), Qt::LeftButton, "chooser name box");
           static const QString letters = QStringLiteral("abcxyzАБВ12 ,=.");
           for (int i = 1 + below(5); i > 0; --i)
             character(&form, letters[below(static_cast<int>(letters.size()))], "chooser name");
         }},
        {9, [&] { click(spotOn(&form, anywhereIn(&form)), anyButton(), "chooser"); }},
        {7,
         [&] {
           const int keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Home};
           const int code = keys[below(4)];
           key(&form, code, code == Qt::Key_Return ? QStringLiteral("\r") : QString(),
               Qt::NoModifier, "chooser");
         }},
        {0.2,
         [&] { key(&form, Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier, "chooser"); }},
        {2, [&] { moveTo(spotOn(&form, anywhereIn(&form)), "chooser"); }},
    });
  }

  void playEditor(ui::PersonageEditor& editor) {
    ++m_counts.editors;
    std::vector<QScrollBar*> sliders;
    for (int i = 0; i < 16; ++i)
      if (QScrollBar* s = editor.slider(i)) sliders.push_back(s);
    const auto press = [&](int index, const std::string& name) {
      QPushButton* b = editor.button(index);
      if (b && b->isVisible()) click(spotIn(b, centreOf(b)), Qt::LeftButton, "editor " + name);
    };
    static const QString nameLetters = QStringLiteral("АбвгДеЁжxyz ,=\"-.1");
    weighted({
        {20,
         [&] {
           QScrollBar* s = pick(sliders);
           click(spotIn(s, anywhereIn(s)), Qt::LeftButton, "editor slider");
         }},
        {8,
         [&] {
           QScrollBar* s = pick(sliders);
           drag(spotIn(s, anywhereIn(s)), spotIn(s, anywhereIn(s, 30)), "editor slider");
         }},
        {9,
         [&] {
           click(spotIn(editor.nameBox(), centreOf(editor.nameBox())), Qt::LeftButton,
                 "editor name");
           for (int i = 1 + below(6); i > 0; --i)
             character(&editor, nameLetters[below(static_cast<int>(nameLetters.size()))],
                       "editor name");
         }},
        {7,
         [&] {
           click(spotIn(editor.ageBox(), centreOf(editor.ageBox())), Qt::LeftButton, "editor age");
           if (chance() < 0.5)
             key(&editor, Qt::Key_Backspace, QString(), Qt::NoModifier, "editor age");
           for (int i = 1 + below(3); i > 0; --i)
             character(&editor, QChar('0' + below(10)), "editor age");
         }},
        {8,
         [&] {
           QComboBox* lists[] = {editor.sexList(), editor.ageList(), editor.dressList()};
           QComboBox* c = lists[below(3)];
           if (c->isVisible()) click(spotIn(c, centreOf(c)), Qt::LeftButton, "editor list");
         }},
        {4, [&] { press(1, "Из файла"); }},
        {4, [&] { press(2, "В файл"); }},
        {2,
         [&] {
           if (mayPrint) press(3, "Печать");
         }},
        {4, [&] { press(7, "Рассчёт"); }},
        {3, [&] { press(8, "~"); }},
        {1.5, [&] { press(4, "ОК"); }},
        {1.5, [&] { press(5, "Отмена"); }},
        {14, [&] { click(spotOn(&editor, anywhereIn(&editor)), anyButton(), "editor"); }},
        {8, [&] { anyKey(&editor, "editor"); }},
        {6, [&] { moveTo(spotOn(&editor, anywhereIn(&editor)), "editor"); }},
    });
  }

  // A point of the battle screen's own 640 x 480 pixels.
  QPointF anywhereOnScreen() {
    return QPointF(below(static_cast<int>(layout::ScreenWidth)),
                   below(static_cast<int>(layout::ScreenHeight)));
  }
  static bool onExitButton(QPointF p) { return layout::ExitButton.contains(p.x(), p.y()); }

  void playScreen() {
    ++m_counts.screen;
    ui::BattleScreen& screen = m_program->screen();
    Game& g = m_program->game();
    const auto onScreen = [&](QPointF p) { return spotOn(&screen, p); };
    weighted({
        {30,
         [&] {
           QPointF p = anywhereOnScreen();
           // "Выход" ends the program: a random click leaves it alone most of the time.
           while (onExitButton(p) && chance() < 0.9) p = anywhereOnScreen();
           click(onScreen(p), anyButton(), "screen");
         }},
        {15, [&] { moveTo(onScreen(anywhereOnScreen()), "screen"); }},
        {12,
         [&] {
           // At a fighter's figure: blows, looks, the fighter menu.
           std::vector<Long> shown;
           for (Long n = 1; n <= g.FighterCount && n <= MaxFighters; ++n)
             if (QLabel* up = screen.critterUp(n); up && up->isVisible()) shown.push_back(n);
           if (shown.empty()) return;
           const QLabel* up = screen.critterUp(pick(shown));
           const QPointF p(up->x() + 10 + below(28), up->y() + 8 + below(82));
           click(onScreen(p), chance() < 0.7 ? Qt::LeftButton : Qt::RightButton, "fighter");
         }},
        {8,
         [&] {
           QWidget* controls[] = {screen.command2(),    screen.command3(),   screen.surfaceList(),
                                  screen.actionPanel(), screen.imgDanger(0), screen.imgDanger(1)};
           QWidget* c = controls[below(6)];
           if (!c->isVisible()) return;
           click(spotIn(c, anywhereIn(c)), c == screen.actionPanel() ? anyButton() : Qt::LeftButton,
                 "control " + c->objectName().toStdString());
         }},
        {0.1,
         [&] {
           click(spotIn(screen.command1(), centreOf(screen.command1())), Qt::LeftButton, "Выход");
         }},
        {27, [&] { anyKey(&screen, "screen"); }},
        {3, [&] { click(onScreen(anywhereOnScreen()), Qt::LeftButton, "screen", true); }},
        // The program is closed on purpose now and then: by the system or by the window's frame.
        {0.15,
         [&] {
           ++m_counts.closesOnPurpose;
           if (chance() < 0.5) {
             note("close from outside");
             m_program->endFromOutside();
           } else {
             note("close by the frame");
             QMetaObject::invokeMethod(&m_program->window(), &QWidget::close, Qt::QueuedConnection);
           }
         }},
    });
  }

  // Where keys can go: the active window, the scene's focus and grabs, the screen's focus widget.
  static std::string focusReport(QWidget* screen) {
    std::string text = "active " + describe(QApplication::activeWindow());
    if (QGraphicsProxyWidget* proxy = screen->graphicsProxyWidget()) {
      QGraphicsScene* scene = proxy->scene();
      QGraphicsItem* focus = scene ? scene->focusItem() : nullptr;
      text += std::string(", scene ") + (scene && scene->isActive() ? "active" : "inactive") +
              " with " + std::to_string(scene ? scene->items().size() : 0) + " items, focus " +
              (focus == nullptr ? "none"
               : focus == proxy ? "the screen"
                                : "another item") +
              (scene && scene->mouseGrabberItem() ? ", a mouse grab" : "");
    }
    return text + ", screen focus " + describe(screen->focusWidget());
  }

  // A widget as a report names it: its class, name and window.
  static std::string describe(const QWidget* w) {
    if (!w) return "nothing";
    std::string text =
        std::string(w->metaObject()->className()) + " '" + w->objectName().toStdString() + "'";
    if (w->window() != w) text += " in " + std::string(w->window()->metaObject()->className());
    return text;
  }

  static std::string buttonName(Qt::MouseButton b) {
    return b == Qt::LeftButton ? "left" : b == Qt::RightButton ? "right" : "middle";
  }
  static std::string pointText(QPointF p) {
    return "(" + std::to_string(static_cast<int>(p.x())) + "," +
           std::to_string(static_cast<int>(p.y())) + ")";
  }
  static std::string keyName(int code, const QString& text, Qt::KeyboardModifiers mods) {
    std::string name = text.isEmpty() || text[0].unicode() < 32
                           ? "0x" + QString::number(code, 16).toStdString()
                           : text.toStdString();
    if (mods & Qt::AltModifier) name = "Alt+" + name;
    return name;
  }

  std::mt19937_64 m_random;
  QTimer m_timer;
  long m_randomInputs = 0;
  bool m_answered = false;
  bool m_finished = false;
  QElapsedTimer m_carefulSince;
  QElapsedTimer m_f12Sent;
  ui::GameProgram* m_program = nullptr;
  PlayerCounts m_counts;
  std::atomic<bool> m_alive{false};
  const QWidget* m_lastActive = nullptr;
  std::string m_lastCarefulKey;
  int m_sceneState = -1;  // compared only, never used
  std::mutex m_recentMutex;
  std::deque<std::string> m_recent;
};

}  // namespace tv::test
