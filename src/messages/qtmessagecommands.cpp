/*
 * Ties the message commands to their windows. RegisterMessageCommands maps three effects to
 * openers, and each opener passes on the game or team selected in the call. Game notes go straight
 * to the text editor once their file is settled. A results send is driven by SendResults, which
 * reaches the screen through hooks set up here; those hooks share one progress window that lives
 * as long as the call.
 */
#include "messages/qtmessagecommands.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include "commands/commandregistry.h"
#include "foundation/mainview.h"
#include "foundation/prompts.h"
#include "foundation/savefile.h"
#include "foundation/trace.h"
#include "messages/notefiles.h"
#include "messages/notelistwindow.h"
#include "messages/sendprogresswindow.h"
#include "messages/sendresults.h"
#include "messages/texteditorwindow.h"

namespace corvane {

void OpenGameNotes(const OpenedFor& sel, QWidget* parent) {
    Traced("OpenGameNotes", QString(), [&] {
        const QString path = PrepareGameNoteFile(sel.TeamNo, sel.GameNo);
        // An editor already open on the path skips the question, even if its file is gone from the
        // disk.
        if (!TextEditorWindow::openOn(path) && !QFile::exists(path)) {
            const MsgAnswer a = MsgBox(
                QStringLiteral("Cannot find the %1 file.\r\rDo you want to create a new "
                               "file?")
                    .arg(QFileInfo(path).fileName()),
                MsgIcon::Question, MsgButtons::YesNoCancel, QStringLiteral("Game Notes"), parent);
            if (a != MsgAnswer::Yes) return;
            // Written empty before the editor is shown, so showFile has a file to open.
            WriteFileWhole(path, QByteArray());
        }
        TextEditorWindow::showFile(path, parent);
    });
}

void RunSendResults(const OpenedFor& sel, QWidget* parent) {
    // Made at the first progress value, so a send that ends before reporting any shows no progress
    // window. The hooks hold this local by reference and must not be called after this function
    // returns.
    std::unique_ptr<SendProgressWindow> progress;
    ResultsHooks hooks;
    hooks.parent = parent;
    if (MainView* view = TheMainView())
        hooks.paint = [view](const BlockRecord& r) { view->ShowRecord(r); };
    hooks.review = [parent](const QString& path) { TextEditorWindow::editModal(path, parent); };
    hooks.progress = [&](int value) {
        if (!progress) {
            progress = std::make_unique<SendProgressWindow>(
                QStringLiteral("Sending the game results..."), parent);
            progress->show();
        }
        progress->setValue(value);
    };
    // Answers false while there is no window yet.
    hooks.stopRequested = [&] { return progress && progress->stopRequested(); };
    hooks.finished = [&](bool sent) {
        if (progress) progress->finish(sent);
    };
    hooks.showExchange = [&](const QString& title, const QString& exchange) {
        MailExchangeWindow::showModal(title, exchange,
                                      progress ? static_cast<QWidget*>(progress.get()) : parent);
    };
    SendResults(sel, hooks);
}

void RegisterMessageCommands() {
    RegisterOpener(Effect::Messages, [](const CommandCall& call) {
        NoteListWindow::Open(call.selection, call.parent);
    });
    // From the main window and from the line-up window, on its own game.
    RegisterOpener(Effect::GameNotes,
                   [](const CommandCall& call) { OpenGameNotes(call.selection, call.parent); });
    RegisterOpener(Effect::SendResults,
                   [](const CommandCall& call) { RunSendResults(call.selection, call.parent); });
}

}  // namespace corvane
