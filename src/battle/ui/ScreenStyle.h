#pragma once
// The look of the battle screen's controls: fonts, colours and the places of the panel's own
// labels. The places the game speaks of are in core/ScreenLayout.h; these are only ours.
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

QFont formFont();
QFont protocolFont();
QFont nameFont();
QFont blowFont();
QFont bigValueFont();
QFont cloudFont();

QString panelStyle();
QString protocolStyle();
QString captionStyle();
QString valueStyle();
QString lampStyle(const QString& colour);
QString cloudStyle();
QString costMarkStyle();
QString highlightStyle();

// What Picture2 shows over the hits and speed display outside a fight.
QPixmap hitsCoverPicture();

}  // namespace tv::ui::style
