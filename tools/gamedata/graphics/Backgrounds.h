#pragma once

#include <QImage>

namespace gfx {

// Battle backgrounds, 640 x 480, the field above the bottom strip.
QImage surfaceBackground(int surface);  // 0 desert, 1 glade, 2 slabs, 3 gym
QImage gymRoom(bool lightOut);          // the first episode's room; dark when the light is out
QImage episodeBackground(int id);       // episodes 2..7

// The start-up splash, 640 x 480.
QImage splashPicture();
// The personage editor's preview backdrop, the size of its preview box.
QImage editorPreviewBackground();

}  // namespace gfx
