#pragma once
// Where everything stands on the 640 x 480 battle screen, in its own pixels. The screen may be
// shown larger, but every position the game speaks of is one of these logical pixels.
// It sits here, below the battle screen it describes, because the rules read it before the
// battle layer does: the player's input (control/) decides from these places which control or
// cell a pixel is.
#include "core/Types.h"

namespace tv::layout {

struct Rect {
  Long left = 0;
  Long top = 0;
  Long width = 0;
  Long height = 0;
  bool contains(double x, double y) const {
    return x >= left && x < left + width && y >= top && y < top + height;
  }
};

inline constexpr Long ScreenWidth = 640;
inline constexpr Long ScreenHeight = 480;
// Pointer moves at or below this line belong to the panel strip, not to the battlefield.
inline constexpr Long PanelLine = 380;

inline constexpr Rect ProtocolList{0, 371, 225, 108};
inline constexpr Rect ActionPanel{229, 380, 260, 100};
// The twelve action-point lamps along the top edge of the panel, in panel coordinates.
inline constexpr Long LampCount = 12;
inline constexpr Long LampLeft = 32;
inline constexpr Long LampStep = 16;
inline constexpr Long LampTop = 2;
inline constexpr Long LampWidth = 20;
inline constexpr Long LampHeight = 12;

inline constexpr Rect HitsCaption{490, 385, 56, 16};
inline constexpr Rect SpeedCaption{490, 433, 56, 16};
inline constexpr Rect HitsValue{495, 401, 50, 28};
inline constexpr Rect SpeedValue{495, 449, 50, 28};
inline constexpr Rect HitsCover{492, 384, 52, 89};  // Picture2, shown outside a fight

inline constexpr Rect SurfaceList{549, 380, 89, 22};
inline constexpr Rect CreateOrEndTurnButton{549, 404, 89, 25};  // Command3
inline constexpr Rect StartStopButton{549, 428, 89, 25};        // Command2
inline constexpr Rect ExitButton{549, 452, 89, 25};             // Command1

inline constexpr Rect Splash{0, 0, ScreenWidth, ScreenHeight};
inline constexpr Rect LoadingProgress{100, 200, 440, 25};
inline constexpr Long LoadingSteps = 8;

// Sizes of the marks that follow the pointer (the pictures of Master.dat are drawn to them).
inline constexpr Long TurnArrowWidth = 20;  // Left.bmp, Right.bmp
inline constexpr Long TurnArrowHeight = 20;
inline constexpr Rect CostLabel{0, 0, 30, 13};  // lbl1AP; only its size is fixed
// Offset of the pointer marks from the pointer.
inline constexpr Long MarkOffsetX = 30;

}  // namespace tv::layout
