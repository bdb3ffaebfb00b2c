#pragma once
#include <QAbstractButton>
#include <QWidget>

#include "foundation/prompts.h"

namespace corvane {

// Marks an editing window as changed (caption " (Dirty)", save button on) or
// unchanged. A window whose save button is hidden cannot be changed: the coach
// is told so and nothing else happens. Not traced.
void SetDirty(QWidget* window, bool changed, QAbstractButton* saveButton);

// The one question an editing window asks before what the coach changed
// would be dropped (the window closes, another item is loaded): "Do you want
// to save the changes to WHAT?" under the window's title, with Yes (save,
// then go on), No (drop the changes and go on) and Cancel (stay as it is).
// The title loses a " (Dirty)" marker. Not traced.
MsgAnswer AskToSaveChanges(QWidget* window, const QString& what);

}  // namespace corvane
