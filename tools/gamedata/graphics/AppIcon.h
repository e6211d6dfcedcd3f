#pragma once

#include <QImage>

namespace gfx {

// The sizes of the program's icon for the desktop's menus, and the icon at one of them: the
// fighters of the splash on a rounded tile, transparent around it.
inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
QImage appIcon(int size);

}  // namespace gfx
