#pragma once

#include <QImage>

namespace gfx {

// The calm backdrop of the battle screen's bottom strip (protocol list, action panel, hits and
// speed, surface list and buttons), painted over the lower part of a 640 x 480 picture.
void paintPanelStrip(QImage& picture);

}  // namespace gfx
