/*
 * Picks the scene by episode number: 2 to 6 have their own, and 7, like any other number, gets the
 * closing picture.
 */
#include "Backgrounds.h"
#include "EpisodeScenes.h"

namespace gfx {

QImage episodeBackground(int id) {
  switch (id) {
    case 2:
      return parkAtDusk();
    case 3:
      return townHallSquare();
    case 4:
      return desertDunes();
    case 5:
      return fairMeadow();
    case 6:
      return harbourAtNight();
    default:
      return closingPicture();
  }
}

}  // namespace gfx
