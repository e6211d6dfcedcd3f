#pragma once
// What became of an editor operation the player started: done, or refused with a message the
// form shows in a message box. A refusal is an expected outcome (a damaged file, an impossible
// age), never an exception.
#include <string>
#include <utility>

namespace tv {

struct EditorOutcome {
  bool Done = true;
  std::string Message;  // UTF-8; empty when done

  static EditorOutcome done() { return {}; }
  static EditorOutcome refused(std::string message) { return {false, std::move(message)}; }
  explicit operator bool() const { return Done; }
};

}  // namespace tv
