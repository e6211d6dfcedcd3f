#pragma once
// Keys for a form shown through a zoomed view. When a pop-up of the form (a combo box's list)
// closes, the scene is left with no item holding the focus, and the view would drop every key
// until the form was clicked. A key then finds the form again.
class QGraphicsProxyWidget;
class QGraphicsView;

namespace tv::ui {

void KeepKeysWithForm(QGraphicsView* view, QGraphicsProxyWidget* form);

}  // namespace tv::ui
