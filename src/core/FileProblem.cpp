#include "core/FileProblem.h"

#include <cerrno>

namespace tv {

std::string FileProblemText(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "нет права на запись";
    case ENOSPC:
    case EDQUOT:
    // A limit on the size of the process's files is, for the player, a disk that takes no more.
    case EFBIG:
      return "на диске нет места";
    case ENOENT:
    case ENOTDIR:
      return "нет папки для этого файла";
    case EISDIR:
      return "на месте файла стоит папка";
    case ENXIO:
    case ENODEV:
      return "на месте файла стоит канал или устройство";
    default:
      return "ошибка записи";
  }
}

bool IsNoRoomError(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

}  // namespace tv
