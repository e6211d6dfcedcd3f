#pragma once
// The scenes behind the locked episodes, one per file; Backgrounds.h picks them by episode.

#include <QImage>

namespace gfx {

QImage parkAtDusk();      // 2: the northern park after sunset, its gate in the bottom right
QImage townHallSquare();  // 3: the slabs of the town hall square before the townsfolk
QImage desertDunes();     // 4: dunes at dawn
QImage fairMeadow();      // 5: the harvest fair on the meadow
QImage harbourAtNight();  // 6: the old harbour's slabs by the water, at night in fog
QImage closingPicture();  // 7: the epilogue, no fight

}  // namespace gfx
