#pragma once
// A form of fixed logical size shown through a view that fills its owner: the battle screen in
// the game's window, the small windows in their dialogs. The view zooms the form as a whole, so
// its pixels stay logical and presses map back to them.
class QGraphicsView;
class QWidget;

namespace tv::ui {

// Puts `form` into a scene shown by a new view laid out over all of `owner`, and returns the view
// (the form's proxy in that scene is form->graphicsProxyWidget()). When a pop-up of the form (a
// combo box's list) closes, the scene is left with no item holding the focus, and the view would
// drop every key until the form was clicked; the view hands such a key to the form again.
QGraphicsView* ShowFormInView(QWidget* form, QWidget* owner);

// Shows the form `zoom` times its size, centred: sharp pixels at a whole zoom, smooth otherwise.
void ZoomFormView(QGraphicsView* view, double zoom);

// The zoom a window shows the game at, kept on the window itself (the game's window and its
// zoomed dialogs), so that a dialog opening over it takes the same one.
void SetWindowZoom(QWidget* window, double zoom);
// The zoom of the window `widget` lies in; 1 for any other window and for none.
double WindowZoom(const QWidget* widget);

}  // namespace tv::ui
