#pragma once
// The window system the program needs, checked before Qt is started: without a display Qt ends
// the program in an abort with a message about reinstalling it. The player is told instead, in
// Russian and English, on the terminal.
#include <string>

#include "core/GameFolders.h"

namespace tv::ui {

// Empty when a window can be shown: QT_QPA_PLATFORM names a platform that needs no display
// (offscreen, vnc, a framebuffer), a Wayland display is given, or the X display can be reached.
std::string GraphicalSessionProblem(const EnvironmentLookup& environment);

}  // namespace tv::ui
