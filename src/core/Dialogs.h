#pragma once
// The message boxes any layer may put before the player, from the protocol that cannot write its
// file up to the chooser. Each box is modal: it waits as battle/Waiting.h tells.
#include <string>

namespace tv {

enum class MessageIcon { None, Information, Exclamation, Error, Question };

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) = 0;
  // True for "Да".
  virtual bool AskYesNo(const std::string& text, const std::string& title, MessageIcon icon) = 0;
  // A message box with OK and Cancel, or OK alone; true for OK.
  virtual bool AskOkCancel(const std::string& text, const std::string& title, MessageIcon icon,
                           bool okOnly) = 0;
};

// Nobody to ask: nothing is shown, a question is answered with No, and an OK box with OK.
class QuietDialogs : public Dialogs {
 public:
  void ShowMessage(const std::string&, const std::string&, MessageIcon) override {}
  bool AskYesNo(const std::string&, const std::string&, MessageIcon) override { return false; }
  bool AskOkCancel(const std::string&, const std::string&, MessageIcon, bool) override {
    return true;
  }
};

}  // namespace tv
