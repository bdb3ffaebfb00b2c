/*
 * Supplies building blocks for forms and applies text rules to widgets across the application.
 * InstallTextRules hooks a filter into the application; as a widget is polished, labels left on
 * automatic format become plain text and line edits go through KeepOnOneLine, which wraps their
 * validator. The remaining functions create named widgets, refill a numbered list and arrange tab
 * order and layouts.
 */
#include "foundation/qtformwidgets.h"

#include "foundation/textvalues.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace corvane {

namespace {

bool HasBreak(const QString& text) {
    for (const QChar c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) ||
            c == QChar(0x2029))
            return true;
    return false;
}

// Turns the breaks of what is typed, pasted or set into spaces before the
// box takes it, then asks the box's own validator, if any.
class OneLineValidator : public QValidator {
public:
    // The edit owns this validator as its child, while inner still belongs to whoever created it.
    OneLineValidator(QLineEdit* edit, const QValidator* inner) : QValidator(edit), inner_(inner) {}
    const QValidator* inner() const { return inner_; }

    State validate(QString& input, int& pos) const override {
        // Runs before the inner validator, which therefore never sees a break. pos goes along
        // because changing the text can move the cursor.
        if (HasBreak(input)) input = BoxLine(input, &pos);
        return inner_ ? inner_->validate(input, pos) : Acceptable;
    }
    void fixup(QString& input) const override {
        if (inner_) inner_->fixup(input);
    }

private:
    // Turns null if the inner validator is deleted first; from then on any text is acceptable.
    QPointer<const QValidator> inner_;
};

class TextRules : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Qt sends Polish before a widget is first shown, so what the form set up by then is
        // respected. Returning false lets the event go on to the widget.
        if (e->type() != QEvent::Polish) return false;
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            // Automatic format would render text that looks like markup; a format the form chose
            // explicitly is kept.
            if (label->textFormat() == Qt::AutoText) label->setTextFormat(Qt::PlainText);
        } else if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            // A spin box or date box reads its own text.
            if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) KeepOnOneLine(edit);
        }
        return false;
    }
};

}  // namespace

void InstallTextRules() {
    // The filter is a child of the application and dies with it; the pointer then clears, so a
    // later application gets its own. A call before a QApplication exists does nothing.
    static QPointer<TextRules> rules;
    if (rules || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    rules = new TextRules(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(rules);
}

void KeepOnOneLine(QLineEdit* edit) {
    const QValidator* v = edit->validator();
    // Prevents wrapping the wrapper on a repeated call. A validator set later replaces this one,
    // so the field's own must be in place first.
    if (dynamic_cast<const OneLineValidator*>(v)) return;
    edit->setValidator(new OneLineValidator(edit, v));
    // Setting a validator leaves existing text alone, so it is cleaned here; setText is skipped
    // when not needed, as it would move the cursor.
    if (HasBreak(edit->text())) edit->setText(BoxLine(edit->text()));
}

QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (buddy) l->setBuddy(buddy);
    return l;
}

QPushButton* NamedButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Buttons in a QDialog are otherwise auto-default, and Enter could press one.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* NamedEdit(QWidget* parent, const QString& name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Zero or less keeps Qt's own limit.
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

void AddUnderCaption(QGridLayout* grid, int row, const QString& captionName, const QString& caption,
                     QWidget* box) {
    // Uses two grid rows, row and row + 1. The box needs its parent beforehand, since the caption
    // is created under the same one.
    grid->addWidget(NamedLabel(box->parentWidget(), captionName, caption, box), row, 0, 1, 2);
    grid->addWidget(box, row + 1, 0, 1, 2);
}

bool RefillNumberedList(QComboBox* list, const QList<std::pair<QString, int>>& entries,
                        int number) {
    // Listeners hear nothing of the refill, so the caller must act on the result itself.
    const QSignalBlocker block(list);
    list->clear();
    int position = 0;
    for (const auto& [text, n] : entries) {
        // With numbers 3, 7, 9, asking for 7 picks index 1, and an unknown 5 falls back to index
        // 0. Of duplicates the last wins.
        if (n == number) position = list->count();
        list->addItem(text, n);
    }
    // Adding to an empty combo box selects its first entry; this undoes that, so a number of 0 or
    // less leaves nothing selected and answers false.
    list->setCurrentIndex(-1);
    if (number > 0 && list->count() > 0) list->setCurrentIndex(position);
    return list->currentIndex() >= 0;
}

void SetTabOrder(const QList<QWidget*>& order) {
    // Pairs are linked from front to back, each building on the one before; fewer than two widgets
    // change nothing.
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void LayOutListEditor(QDialog* dialog, QLabel* caption, QWidget* list, QGridLayout* edit,
                      int addGap, QPushButton* addButton, QPushButton* closeButton,
                      QPushButton* okButton) {
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    // Read before anything is added, so the edit fields must already be in the grid. With four
    // rows, the gap is row 4, the button row 5 and the stretch row 6.
    const int gapRow = edit->rowCount();
    edit->setRowMinimumHeight(gapRow, addGap);
    edit->addWidget(addButton, gapRow + 1, 0, 1, 2, Qt::AlignCenter);
    edit->setRowStretch(gapRow + 2, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(caption);
    left->addWidget(list);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addSpacing(24);
    top->addLayout(edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    buttons->addWidget(okButton);
    auto* v = new QVBoxLayout(dialog);
    v->addLayout(top);
    v->addLayout(buttons);
    // Ties the dialog to its layout's size hint: it follows its contents and the user cannot
    // resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace corvane
