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
      return "на диске нет места";
    case ENOENT:
    case ENOTDIR:
      return "нет папки для этого файла";
    case EISDIR:
      return "на месте файла стоит папка";
    default:
      return "ошибка записи";
  }
}

}  // namespace tv
