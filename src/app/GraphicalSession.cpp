/*
 * Tells from the environment, and if need be from a trial connection to the X server, whether a
 * window can be shown. An empty result means yes; otherwise main prints the text and returns 1
 * before QApplication is made.
 */
#include "app/GraphicalSession.h"

#include <xcb/xcb.h>

namespace tv::ui {

namespace {

// A variable that is set but empty counts as not given.
bool given(const EnvironmentLookup& environment, const char* name) {
  const auto value = environment(name);
  return value && !value->empty();
}

// The X server of DISPLAY answers, its authorisation included.
bool xDisplayAnswers(const std::string& display) {
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(display.c_str(), &screen);
  // xcb_connect() returns an object even when it fails, so the error code decides, and the object
  // is released either way.
  const bool answers = connection && xcb_connection_has_error(connection) == 0;
  if (connection) xcb_disconnect(connection);
  return answers;
}

}  // namespace

std::string GraphicalSessionProblem(const EnvironmentLookup& environment) {
  const std::string platform = environment("QT_QPA_PLATFORM").value_or("");
  // With no platform named, either display will do. Only the beginning is compared: "wayland-egl"
  // counts as Wayland, while "offscreen" matches neither and needs no display.
  const bool xcb = platform.empty() || platform.rfind("xcb", 0) == 0;
  const bool wayland = platform.empty() || platform.rfind("wayland", 0) == 0;
  if (!xcb && !wayland) return {};
  if (wayland && given(environment, "WAYLAND_DISPLAY")) return {};
  if (xcb && given(environment, "DISPLAY") && xDisplayAnswers(*environment("DISPLAY"))) return {};
  return "Таливерии нужен графический сеанс: не найден дисплей (DISPLAY или WAYLAND_DISPLAY не "
         "задан или не отвечает). Запустите игру из графического окружения.\n"
         "Taliveria needs a graphical session: no display was found (DISPLAY or WAYLAND_DISPLAY "
         "is not set or does not answer). Start the game from a desktop session.\n";
}

}  // namespace tv::ui
