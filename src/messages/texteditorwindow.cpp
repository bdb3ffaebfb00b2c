/*
 * Edits one text file in a dialog that can run modelessly or modally. The text document's modified
 * flag drives the title's asterisk and the question on closing; loading and saving both reset it.
 * Escape, the Close button and the window frame all end in closeEvent, which alone decides whether
 * the window may go. Windows enter a shared list when built, and the static functions search it by
 * absolute path, so showFile reuses a visible window.
 */
#include "messages/texteditorwindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "foundation/prompts.h"
#include "foundation/savefile.h"
#include "foundation/trace.h"

namespace corvane {

namespace {
// The pointers turn null by themselves when a window is deleted, so no destructor has to take its
// entry out; openOn drops the null ones.
QList<QPointer<TextEditorWindow>>& openEditors() {
    static QList<QPointer<TextEditorWindow>> list;
    return list;
}
// Gives relative and absolute spellings of a path the same text, which openOn needs for its
// comparison. The file need not exist.
QString samePath(const QString& p) {
    return QFileInfo(p).absoluteFilePath();
}
}  // namespace

TextEditorWindow::TextEditorWindow(const QString& path, QWidget* parent)
    : QDialog(parent), path_(samePath(path)) {
    setObjectName("TextEditorWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    lblFile = new QLabel(QDir::toNativeSeparators(path_), this);
    lblFile->setObjectName("lblFile");
    lblFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblFile->setToolTip(lblFile->text());
    // A long path is cut, never widening the window past the screen.
    lblFile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    txtText = new QPlainTextEdit(this);
    txtText->setObjectName("txtText");
    txtText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SaveButton = new QPushButton(QStringLiteral("&Save"), this);
    SaveButton->setObjectName("SaveButton");
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one.
    SaveButton->setAutoDefault(false);
    CloseButton = new QPushButton(QStringLiteral("&Close"), this);
    CloseButton->setObjectName("CloseButton");
    CloseButton->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblFile, 1);
    buttons->addWidget(SaveButton);
    buttons->addWidget(CloseButton);
    auto* v = new QVBoxLayout(this);
    v->addWidget(txtText, 1);
    v->addLayout(buttons);
    resize(640, 480);

    if (QFile::exists(path_)) {
        Traced("TextEditor_Load", TraceParams({{"Path", path_}}),
               [&] { txtText->setPlainText(ReadTextFile(path_, &encoding_)); });
    }
    txtText->document()->setModified(false);
    // Connected after the text is loaded, so loading does not run updateTitle; the constructor
    // sets the first title itself below.
    connect(txtText->document(), &QTextDocument::modificationChanged, this,
            [this] { updateTitle(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    auto* saveKey = new QShortcut(QKeySequence::Save, this);
    connect(saveKey, &QShortcut::activated, this, [this] { save(); });
    updateTitle();
    openEditors().append(this);
}

bool TextEditorWindow::isModified() const {
    return txtText->document()->isModified();
}

void TextEditorWindow::updateTitle() {
    setWindowTitle(QFileInfo(path_).fileName() + (isModified() ? QStringLiteral(" *") : QString()) +
                   QStringLiteral(" - Text Editor"));
}

// The result turns true only as the last step. A write that does not come back leaves it false and
// the text marked as modified, so closing asks again.
bool TextEditorWindow::save() {
    bool ok = false;
    Traced("TextEditor_Save", TraceParams({{"Path", path_}}), [&] {
        // Lines end as the program's other text files do.
        QString text = txtText->toPlainText();
        // toPlainText separates lines with a bare LF, so this replacement cannot double an
        // existing CR.
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        WriteFileWhole(path_, text.toUtf8());
        // The file is now UTF-8, whatever encoding it was read in.
        encoding_ = TextEncoding::Utf8;
        txtText->document()->setModified(false);
        ok = true;
    });
    return ok;
}

void TextEditorWindow::closeEvent(QCloseEvent* event) {
    if (isModified()) {
        const MsgAnswer a =
            MsgBox(QStringLiteral("Do you want to save the changes to %1?")
                       .arg(QFileInfo(path_).fileName()),
                   MsgIcon::Question, MsgButtons::YesNoCancel, QStringLiteral("Text Editor"), this);
        // No falls through and closes without writing. Yes closes only when the save succeeded, so
        // a failed write does not lose the text.
        if (a == MsgAnswer::Cancel || (a == MsgAnswer::Yes && !save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
    // Ends a modal run as well; done() does not come back here.
    if (isVisible()) QDialog::done(QDialog::Rejected);
}

// Escape closes through the same question.
void TextEditorWindow::reject() {
    // Goes to close() rather than QDialog::reject(), which would hide the window without reaching
    // the question in closeEvent.
    close();
}

// The visibility test passes over a window that has been closed but whose deferred deletion has
// not run yet.
TextEditorWindow* TextEditorWindow::openOn(const QString& path) {
    const QString p = samePath(path);
    auto& list = openEditors();
    list.removeAll(nullptr);
    for (const auto& w : list)
        if (w && w->path_ == p && w->isVisible()) return w;
    return nullptr;
}

TextEditorWindow* TextEditorWindow::showFile(const QString& path, QWidget* parent) {
    TextEditorWindow* w = openOn(path);
    if (!w) {
        w = new TextEditorWindow(path, parent);
        w->setWindowModality(Qt::NonModal);
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void TextEditorWindow::editModal(const QString& path, QWidget* parent) {
    // The file was just written for this review: a window left open on it
    // from before would show older text.
    if (TextEditorWindow* old = openOn(path)) old->close();
    // With WA_DeleteOnClose set, exec() deletes the dialog as it returns, so w must not be used
    // after it.
    auto* w = new TextEditorWindow(path, parent);
    w->exec();
}

}  // namespace corvane
