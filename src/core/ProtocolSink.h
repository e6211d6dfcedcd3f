#pragma once
// Where the fight protocol's lines go on screen: the list "История боя" of the battle screen.
#include <string>

namespace tv {

// The newest lines the list keeps: the fight log keeps every line, the list on the screen keeps
// many fights' worth, so that an evening of fights does not make it grow without end.
inline constexpr int ProtocolListLines = 2000;

class ProtocolSink {
 public:
  virtual ~ProtocolSink() = default;
  // Append a line (UTF-8), make it current so it scrolls into view, and leave nothing selected;
  // beyond ProtocolListLines the oldest line goes.
  virtual void AppendLine(const std::string& /*utf8*/) {}
  // Append a hint for the player under the lines it explains: shown in the list in a colour of
  // its own, never part of the fight's story (the log file does not get it).
  virtual void AppendHint(const std::string& /*utf8*/) {}
  // "Очистить историю".
  virtual void Clear() {}
};

}  // namespace tv
