#pragma once
// The look of the battle screen's controls: fonts, colours and the places of the panel's own
// labels. The places the game speaks of are in core/ScreenLayout.h; these are only ours.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

namespace tv::ui::style {

// Places inside the action panel (260 x 100).
inline const QRect NameRect{8, 17, 244, 18};
inline const QRect BlowRect{8, 38, 130, 18};
inline const QRect SpeedBoxRect{142, 36, 112, 22};
inline const QRect SpeedLabelRect{2, 2, 108, 18};
inline const QRect CostRect{8, 60, 84, 18};
inline const QPoint DangerPosition{104, 60};
inline const QPoint KnifePosition{104, 68};
inline const QPoint StonePosition{110, 66};
// The price with the turn, right of the aim and under the speed; the panel action's note where
// the blow's speed and aim would be (a panel action has neither).
inline const QRect PriceWithTurnRect{142, 62, 112, 16};
inline const QRect PanelActionNoteRect{104, 37, 150, 58};

// The note beside the strike mark: its widest, the room its text needs besides the letters, and
// how far left of the pointer it moves when the right edge is near.
inline constexpr int StrikeNoteMaxWidth = 230;
inline constexpr int StrikeNotePadding = 16;
inline constexpr int StrikeNoteFlip = 52;

QFont formFont();
QFont protocolFont();
QFont nameFont();
QFont blowFont();
QFont bigValueFont();
QFont cloudFont();
QFont noteFont();
QFont overlayTitleFont();
QFont overlayCompactTitleFont();
QFont overlayTextFont();

QString panelStyle();
QString protocolStyle();
QString captionStyle();
QString valueStyle();
QString lampStyle(const QString& colour);
QString cloudStyle();
QString costMarkStyle();
QString highlightStyle();
QString strikeNoteStyle(bool refused);
QString panelNoteStyle();
// The protocol's hints for the player.
QColor hintColour();
QString overlayPanelStyle();

// What Picture2 shows over the hits and speed display outside a fight.
QPixmap hitsCoverPicture();

}  // namespace tv::ui::style
