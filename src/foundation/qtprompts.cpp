#include "foundation/qtprompts.h"

#include "foundation/qtplacement.h"
#include "foundation/textvalues.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace corvane {

namespace {

// The window named, or else the one the user is working in.
QWidget* parentWindow(QWidget* given) {
    if (given) return given->window();
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    return w;
}

}  // namespace

MsgAnswer QtPrompts::message(const QString& title, const QString& text, MsgIcon icon,
                             MsgButtons buttons, QWidget* parent, MsgDefault defaultButton) {
    QMessageBox box(parentWindow(parent));
    box.setWindowTitle(title);
    // Names and notes the coach typed are shown as typed: "<b>" is no markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(NewlineBreaks(text));
    switch (icon) {
        case MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    QMessageBox::StandardButtons b;
    switch (buttons) {
        case MsgButtons::Ok:
            b = QMessageBox::Ok;
            break;
        case MsgButtons::OkCancel:
            b = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case MsgButtons::YesNo:
            b = QMessageBox::Yes | QMessageBox::No;
            break;
        case MsgButtons::YesNoCancel:
            b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        case MsgButtons::RetryCancel:
            b = QMessageBox::Retry | QMessageBox::Cancel;
            break;
        case MsgButtons::AbortRetryIgnore:
            b = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
            break;
    }
    box.setStandardButtons(b);
    if (defaultButton == MsgDefault::No && (b & QMessageBox::No))
        box.setDefaultButton(QMessageBox::No);
    // The box sizes itself when shown, from its layout: a row as wide as
    // the title keeps the title whole in the title bar.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QMargins m = grid->contentsMargins();
        grid->addItem(new QSpacerItem(TitleWidth(&box) - m.left() - m.right(), 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MsgAnswer::Ok;
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        case QMessageBox::Retry:
            return MsgAnswer::Retry;
        case QMessageBox::Abort:
            return MsgAnswer::Abort;
        case QMessageBox::Ignore:
            return MsgAnswer::Ignore;
        default:
            // Closing the box by its close button: Cancel where there is one,
            // No for a Yes/No box.
            return buttons == MsgButtons::YesNo ? MsgAnswer::No
                   : buttons == MsgButtons::Ok  ? MsgAnswer::Ok
                                                : MsgAnswer::Cancel;
    }
}

namespace {
// An input box wide enough to show a full path or address.
std::optional<QString> askText(const QString& title, const QString& prompt,
                               const QString& defaultText, QLineEdit::EchoMode echo,
                               QWidget* parent, int maxLength = 0) {
    QInputDialog box(parentWindow(parent));
    box.setWindowTitle(title);
    box.setLabelText(NewlineBreaks(prompt));
    if (auto* label = box.findChild<QLabel*>()) label->setTextFormat(Qt::PlainText);
    box.setTextEchoMode(echo);
    box.setTextValue(defaultText);
    if (maxLength > 0)
        if (auto* line = box.findChild<QLineEdit*>()) line->setMaxLength(maxLength);
    // The dialog's own layout sets its least size from the prompt; the
    // width is given once laid out. The title is read whole in the title
    // bar.
    box.adjustSize();
    box.resize(qMax(box.width(), 460), box.height());
    WidenForTitle(&box);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}
}  // namespace

std::optional<QString> QtPrompts::input(const QString& title, const QString& prompt,
                                        const QString& defaultText, QWidget* parent) {
    return askText(title, prompt, defaultText, QLineEdit::Normal, parent);
}

std::optional<QString> QtPrompts::inputLine(const QString& title, const QString& prompt,
                                            const QString& defaultText, int maxLength,
                                            QWidget* parent) {
    std::optional<QString> answer =
        askText(title, prompt, defaultText, QLineEdit::Normal, parent, maxLength);
    if (answer) *answer = SingleLine(*answer).left(maxLength);
    return answer;
}

std::optional<QString> QtPrompts::inputPassword(const QString& title, const QString& prompt,
                                                QWidget* parent) {
    return askText(title, prompt, QString(), QLineEdit::Password, parent);
}

QString QtPrompts::openFile(const QString& title, const QString& startPath, const QString& filter,
                            QWidget* parent) {
    return QFileDialog::getOpenFileName(parentWindow(parent), title, startPath, filter);
}

QString QtPrompts::saveFile(const QString& title, const QString& startPath, const QString& filter,
                            QWidget* parent) {
    return QFileDialog::getSaveFileName(parentWindow(parent), title, startPath, filter);
}

}  // namespace corvane
