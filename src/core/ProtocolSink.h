#pragma once
// Where the fight protocol's lines go on screen: the list "История боя" of the battle screen.
#include <string>

namespace tv {

class ProtocolSink {
 public:
  virtual ~ProtocolSink() = default;
  // Append a line (UTF-8), make it current so it scrolls into view, and leave nothing selected.
  virtual void AppendLine(const std::string& /*utf8*/) {}
  // "Очистить историю".
  virtual void Clear() {}
};

}  // namespace tv
