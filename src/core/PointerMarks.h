#pragma once
// The pictures that follow the pointer over the battlefield and the form's own pointer. The
// mouse handlers decide where each one stands and whether it shows; the screen only draws them.
// They sit here, below the battle screen that draws them, because the game holds them
// (Game::Marks) and the player's input (control/) moves them.
#include "core/Types.h"

namespace tv {

// The form's pointer: the system arrow, the game's own pointer picture during a fight, the
// four-arrow pointer while a command waits for a cell, the up arrow over a fighter.
enum class PointerShape { Default, Custom, SizeAll, UpArrow };

struct Mark {
  bool visible = false;
  Long left = 0;
  Long top = 0;
  bool operator==(const Mark&) const = default;
};

struct PointerMarks {
  Mark curMove;          // the move mark under the fighters, showing the price of a move
  Mark curTarget;        // the strike mark
  Mark curPointer;       // the examine mark
  Mark imgLook;          // "look at it"
  Mark imgLeft;          // "turn to the left"
  Mark imgRight;         // "turn to the right"
  Mark lbl1AP;           // "1 ОД" beside the turn arrows
  Long movePicture = 0;  // which of the twelve move pictures curMove shows
  PointerShape pointer = PointerShape::Default;
  // The cell under the pointer, outlined on the field whatever the mode.
  bool cellOutlined = false;
  Long cellX = 0;
  Long cellY = 0;
  // The fighter under the strike mark (0 for none): the note beside the mark and the panel's
  // price with the turn speak of it.
  Long strikeTarget = 0;
  bool operator==(const PointerMarks&) const = default;
};

// Which of the marks beside the examine pointer shows.
namespace CursorOption {
enum Code : Long { None = 0, Look = 1, TurnLeft = 2, TurnRight = 3 };
}  // namespace CursorOption

// Shows one of the marks imgLook, imgLeft, imgRight or none (any other value) and hides the
// cost label; the caller has placed them.
void SetCursorOption(PointerMarks& marks, Long option);

}  // namespace tv
