#pragma once
// The labels, buttons and text boxes the dialogs build their forms from. Each
// carries its form name as its objectName, which is how the tests find it.
#include <QList>
#include <QString>
#include <utility>

class QComboBox;
class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvane {

// The rules every label and one-line text box of the program follows, set
// on each as it is first shown: a label shows its text as it stands, never
// as markup (a name holding "<b>" shows the brackets), unless it was given a
// format of its own; a line break pasted or put into a one-line text box
// becomes one space. Installed once on the application, by the program and
// by the tests.
void InstallTextRules();
// Makes a one-line text box turn each line break put into it into one
// space, keeping any validator it has.
void KeepOnOneLine(QLineEdit* edit);

// A label with its text; with a buddy, its mnemonic moves the focus there.
QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& text = {},
                   QWidget* buddy = nullptr);
// A button that Enter in the dialog does not press.
QPushButton* NamedButton(QWidget* parent, const QString& name, const QString& caption);
// A text box of at most maxLength characters (no limit of its own for 0).
QLineEdit* NamedEdit(QWidget* parent, const QString& name, int maxLength = 0);

// A caption (a NamedLabel with the box as its buddy) across a row of a
// two-column grid, and the box across the row under it.
void AddUnderCaption(QGridLayout* grid, int row, const QString& captionName, const QString& caption,
                     QWidget* box);

// Refills a list of numbered entries (text, number; the number as the item's
// data) without a signal, and makes the entry of `number` current, the first
// when none has it; none for a number of 0 or less. True when one is current.
bool RefillNumberedList(QComboBox* list, const QList<std::pair<QString, int>>& entries, int number);

// Tab moves through the widgets in the order given.
void SetTabOrder(const QList<QWidget*>& order);

// The form of a list editor: the list under its caption on the left; beside
// it the edit grid, with the button that adds or changes an entry centred
// under it after a gap of addGap pixels; Close and OK at the bottom right.
// The dialog keeps the size its contents need; it has a title and a close
// box, and no resizing.
void LayOutListEditor(QDialog* dialog, QLabel* caption, QWidget* list, QGridLayout* edit,
                      int addGap, QPushButton* addButton, QPushButton* closeButton,
                      QPushButton* okButton);

}  // namespace corvane
