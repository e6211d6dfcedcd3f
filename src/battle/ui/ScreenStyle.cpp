/*
 * Supplies the screen's fonts, style sheets and one painted picture through functions that keep no
 * state and build their result anew at each call. Some sheets select widgets by object name or
 * type and work only where those names are set; others are bare declarations meant for the widget
 * they are given to. Colours are written out in each sheet, so a change to a shared tone has to be
 * repeated wherever it occurs.
 */
#include "battle/ui/ScreenStyle.h"

#include <QLinearGradient>
#include <QPainter>

#include "core/ScreenLayout.h"

namespace tv::ui::style {

namespace {

// Sizes are in pixels rather than points, so the text keeps its proportion to the fixed pixel
// rectangles of the screen whatever the display's DPI.
QFont pixelFont(int pixels, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

}  // namespace

QFont formFont() {
  return pixelFont(11);
}
QFont protocolFont() {
  return pixelFont(10);
}
QFont nameFont() {
  return pixelFont(12, true);
}
QFont blowFont() {
  return pixelFont(11);
}
QFont bigValueFont() {
  return pixelFont(20, true);
}
QFont cloudFont() {
  return pixelFont(12, true);
}
QFont noteFont() {
  return pixelFont(10);
}
QFont overlayTitleFont() {
  return pixelFont(30, true);
}
QFont overlayCompactTitleFont() {
  return pixelFont(16, true);
}
QFont overlayTextFont() {
  return pixelFont(12);
}

QString panelStyle() {
  // The rule for labels reaches every QLabel inside Picture1. A label that needs another look must
  // carry its own sheet, which Qt ranks above an ancestor's.
  return QStringLiteral(
      "#Picture1 { background: rgb(214,206,190); }"
      "#Picture1 QLabel { color: rgb(32,26,18); background: rgb(214,206,190); border: none; }"
      "#frmSpeed { border: 1px solid rgb(150,138,118); background: rgb(214,206,190); }");
}

QString protocolStyle() {
  return QStringLiteral(
      "QListWidget { background: rgb(250,247,240); color: rgb(24,20,14);"
      " border: 1px solid rgb(150,138,118); }");
}

QString captionStyle() {
  // Having no selector, the declarations also reach the children of the widget they are set on.
  return QStringLiteral("color: rgb(60,50,36); background: transparent;");
}

QString valueStyle() {
  return QStringLiteral("color: rgb(120,24,16); background: transparent;");
}

// The colour is pasted in as it stands, so it must be written as a style sheet accepts it, for
// example "rgb(0,200,0)". A radius of 5 makes a 10 x 10 widget round.
QString lampStyle(const QString& colour) {
  return QStringLiteral("background: %1; border: 1px solid rgb(20,60,20); border-radius: 5px;")
      .arg(colour);
}

QString cloudStyle() {
  // Border and padding together add 4 pixels at the left and right and 2 above and below the text.
  return QStringLiteral(
      "background: rgb(255,240,0); color: rgb(120,0,0); border: 1px solid rgb(120,90,0);"
      " padding: 1px 3px;");
}

QString costMarkStyle() {
  return QStringLiteral("background: rgb(0,200,0); color: black; border: 1px solid rgb(0,90,0);");
}

QString highlightStyle() {
  return QStringLiteral("border: 1px solid rgb(255,255,160); background: transparent;");
}

QString strikeNoteStyle(bool refused) {
  // A refusal warns in red; a blow that can be struck tells its price in green.
  return refused ? QStringLiteral(
                       "background: rgba(120,20,14,225); color: white;"
                       " border: 1px solid rgb(255,200,190); padding: 1px 3px;")
                 : QStringLiteral(
                       "background: rgba(16,80,24,225); color: white;"
                       " border: 1px solid rgb(190,255,190); padding: 1px 3px;");
}

QString panelNoteStyle() {
  return QStringLiteral("color: rgb(20,60,140); background: transparent; border: none;");
}

QColor hintColour() {
  return QColor(20, 70, 170);
}

// The panel's colours are the action panel's, framed in the red of the hits display.
QString overlayPanelStyle() {
  // The names must match those OverlayPanel's constructor sets; a mismatch loses the look without
  // an error. Buttons are matched by type because their names carry a number. The pressed rule
  // follows the hover rule since a button under the mouse matches both and the later one wins.
  return QStringLiteral(
      "#overlayPanel { background: rgba(214,206,190,240); border: 2px solid rgb(120,24,16);"
      " border-radius: 6px; }"
      "#overlayTitle { color: rgb(120,24,16); background: transparent; }"
      "#overlayText { color: rgb(32,26,18); background: transparent; }"
      "#overlayPanel QPushButton { color: rgb(32,26,18); background: rgb(232,226,212);"
      " border: 1px solid rgb(150,138,118); border-radius: 3px; padding: 3px 10px; }"
      "#overlayPanel QPushButton:hover { background: rgb(246,240,226); }"
      "#overlayPanel QPushButton:pressed { background: rgb(200,190,172); }");
}

QPixmap hitsCoverPicture() {
  const auto& r = layout::HitsCover;
  QPixmap picture(static_cast<int>(r.width), static_cast<int>(r.height));
  // A new QPixmap holds undefined pixels, so it is cleared before painting.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient face(0, 0, 0, picture.height());
  face.setColorAt(0, QColor(222, 214, 198));
  face.setColorAt(1, QColor(198, 188, 170));
  p.fillRect(picture.rect(), face);
  p.setPen(QPen(QColor(150, 138, 118), 1));
  // An outline reaches one pixel past its rectangle at the right and bottom; shrinking it by one
  // keeps the whole frame inside the picture.
  p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
  // Two crossed fists of a fight not yet begun: a plain emblem of the game.
  p.setPen(QPen(QColor(120, 24, 16), 3, Qt::SolidLine, Qt::RoundCap));
  const QPointF c(picture.width() / 2.0, picture.height() / 2.0);
  p.drawLine(c + QPointF(-14, -16), c + QPointF(14, 16));
  p.drawLine(c + QPointF(14, -16), c + QPointF(-14, 16));
  p.setBrush(QColor(120, 24, 16));
  // Only the upper ends get a circle. With radius and pen the emblem reaches about 23 pixels above
  // the centre and 18 below, and it does not scale with HitsCover.
  for (const QPointF& end : {c + QPointF(-14, -16), c + QPointF(14, -16)}) p.drawEllipse(end, 5, 5);
  return picture;
}

}  // namespace tv::ui::style
