#pragma once
// The labels, buttons and text boxes the dialogs build their forms from. Each
// carries its form name as its objectName, which is how the tests find it.
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvane {

// A label with its text; with a buddy, its mnemonic moves the focus there.
QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& text = {},
                   QWidget* buddy = nullptr);
// A button that Enter in the dialog does not press.
QPushButton* NamedButton(QWidget* parent, const QString& name, const QString& caption);
// A text box of at most maxLength characters (no limit of its own for 0).
QLineEdit* NamedEdit(QWidget* parent, const QString& name, int maxLength = 0);

}  // namespace corvane
