#pragma once
// "Notes to Players": one team note, its subject, its text with a running
// character count, and whether it is an e-mail or a note to print. Saving an
// opened note replaces it with a new one. One instance, shown modelessly from
// the note list; bound to the team of the note list that opened it.
#include <QDialog>

#include "foundation/openedfor.h"
#include "messages/teamnotes.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace corvane {

class NoteEditorWindow : public QDialog {
    Q_OBJECT
public:
    explicit NoteEditorWindow(const OpenedFor& openedFor, QWidget* parent = nullptr);
    ~NoteEditorWindow() override;

    // The open instance, or nullptr.
    static NoteEditorWindow* existing();
    // The open instance, or a new empty one for that team (not shown yet).
    static NoteEditorWindow* load(const OpenedFor& openedFor, QWidget* parent = nullptr);

    const OpenedFor& openedFor() const { return opened_; }
    // Puts a stored note into the fields, for the team it belongs to.
    void showNote(const OpenedFor& openedFor, const TeamNote& note);

    QLabel* lblNoteNo;
    QLabel* subjectCaption;
    QLineEdit* txtSubject;
    QLabel* lblCount;
    QLabel* noteCaption;
    QPlainTextEdit* txtNote;
    QCheckBox* chkEmail;
    QPushButton* OKButton;  // "Save"
    QPushButton* CancelButton;
    QLabel* Image1;

    void txtNote_Change();
    void OKButton_Click();
    void CancelButton_Click();

    // The subject, the text or the e-mail mark differ from the note as it
    // was shown (or last saved); a new note starts empty.
    bool isChanged() const;
    // Before the changes would be dropped (Cancel, Escape, the close box,
    // another note opened into the editor): unchanged, true at once; changed,
    // the coach is asked, and Yes saves. False when the editor is to keep
    // what was typed (Cancel, or a save that failed).
    bool mayDropChanges();
    // Whether the editor holds that stored note of that team.
    bool holds(qint16 teamNo, qint32 noteId) const;
    // Cancel, Escape and the close box: asks first when the note has changes.
    void reject() override;

private:
    void Form_Load();
    // Stores the note and refreshes the note list; false when it failed
    // (reported).
    bool save();
    // What the fields show now is the note as stored.
    void markShown();
    OpenedFor opened_;
    struct Shown {
        QString subject, text;
        bool email = true;
        bool operator==(const Shown&) const = default;
    } shown_;
    Shown fields() const;
};

}  // namespace corvane
