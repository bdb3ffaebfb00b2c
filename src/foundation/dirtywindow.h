#pragma once
#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "foundation/prompts.h"

class QDialog;

namespace corvane {

// Marks an editing window as changed (caption " (Dirty)", save button on) or
// unchanged. A window whose save button is hidden cannot be changed: the coach
// is told so and nothing else happens. Not traced.
void SetDirty(QWidget* window, bool changed, QAbstractButton* saveButton);

// Whether the window is marked as changed by SetDirty.
bool IsDirty(const QWidget* window);

// The one question an editing window asks before what the coach changed
// would be dropped (the window closes, another item is loaded): "Do you want
// to save the changes to WHAT?" under the window's title, with Yes (save,
// then go on), No (drop the changes and go on) and Cancel (stay as it is).
// The title loses a " (Dirty)" marker. Not traced.
MsgAnswer AskToSaveChanges(QWidget* window, const QString& what);

// Close in a dialog that saves on OK: unchanged, the dialog closes; changed,
// the coach is asked `text` under `title` first, and Yes runs save (the OK
// button's work), No closes the dialog without saving. Not traced.
void CloseAskingToSave(QDialog* dialog, bool changed, const QString& text, const QString& title,
                       const std::function<void()>& save);

}  // namespace corvane
