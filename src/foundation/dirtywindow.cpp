/*
 * Keeps the changed state of an editing window in its title and asks about unsaved changes.
 * SetDirty switches the marker and the save button together, IsDirty reads the marker back from
 * the end of the title, and the two asking functions leave the saving itself to their caller.
 */
#include "foundation/dirtywindow.h"

#include <QDialog>

#include "foundation/errors.h"
#include "foundation/prompts.h"

namespace corvane {

void SetDirty(QWidget* window, bool changed, QAbstractButton* saveButton) {
    const QString marker = QStringLiteral(" (Dirty)");
    QString caption = window->windowTitle();
    if (changed) {
        // isHidden is about the button itself: one in a window not yet on screen does not count as
        // hidden.
        if (saveButton->isHidden()) {
            prompts().message(QStringLiteral("Change not possible"),
                              QStringLiteral("You are not permitted to update this form.\r"
                                             "Any changes you make will be lost."),
                              MsgIcon::Critical, MsgButtons::Ok);
            return;
        }
        saveButton->setEnabled(true);
        // The test keeps repeated changes from stacking up markers.
        if (!caption.contains(QStringLiteral("Dirty"))) window->setWindowTitle(caption + marker);
    } else {
        saveButton->setEnabled(false);
        if (caption.contains(QStringLiteral("Dirty"))) {
            if (caption.size() < marker.size())
                CV_RAISE(Err::OperationFailed,
                         QStringLiteral("Invalid procedure call or argument"));
            caption.chop(marker.size());
            window->setWindowTitle(caption);
        }
    }
}

bool IsDirty(const QWidget* window) {
    return window->windowTitle().endsWith(QStringLiteral(" (Dirty)"));
}

MsgAnswer AskToSaveChanges(QWidget* window, const QString& what) {
    QString title = window->windowTitle();
    title.remove(QStringLiteral(" (Dirty)"));
    return MsgBox(QStringLiteral("Do you want to save the changes to %1?").arg(what),
                  MsgIcon::Question, MsgButtons::YesNoCancel, title, window);
}

void CloseAskingToSave(QDialog* dialog, bool changed, const QString& text, const QString& title,
                       const std::function<void()>& save) {
    // The question is asked only when changed is set. After Yes the dialog is not closed here;
    // that is up to save.
    if (changed && MsgBox(text, MsgIcon::None, MsgButtons::YesNo, title) == MsgAnswer::Yes)
        save();
    else
        dialog->reject();
}

}  // namespace corvane
