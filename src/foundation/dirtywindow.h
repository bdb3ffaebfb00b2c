#pragma once
#include <QAbstractButton>
#include <QWidget>

namespace corvane {

// Marks an editing window as changed (caption " (Dirty)", save button on) or
// unchanged. A window whose save button is hidden cannot be changed: the coach
// is told so and nothing else happens. Not traced.
void SetDirty(QWidget* window, bool changed, QAbstractButton* saveButton);

}  // namespace corvane
