#pragma once
// The team's notes and messages to the families: the TeamNotes rows, read
// for the note list, loaded into the editor, saved (an edit replaces the row
// with a new one), deleted and stamped as sent.
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace corvane {

struct TeamNote {
    qint32 NoteID = 0;  // 0 for a note not stored yet
    QString Subject;
    QString Note;  // line breaks as CR LF, as stored
    QDateTime DateWritten;
    QDateTime DateSent;  // null when not sent
    bool IsEmail = true;
};

// The team's notes, newest first.
QList<TeamNote> LoadTeamNotes(qint16 teamNo);
// One note of the team; nullopt when it does not exist (deleted meanwhile,
// or another team's).
std::optional<TeamNote> LoadTeamNote(qint16 teamNo, qint32 noteId);

// Stores a note as a new row written now and not sent, and answers its new
// number. replacedNoteId > 0 names the note being edited: its row is removed
// in the same transaction, so a failure keeps the old note as it was (number
// and sent date included). A replaced note that no longer exists is simply
// not found; the edit is stored as a new note. A replaced note whose subject,
// text and e-mail mark are those given is not an edit: it is kept as it is
// stored and its number answered. The subject is stored on one line
// (SingleLine).
qint32 SaveTeamNote(qint16 teamNo, qint32 replacedNoteId, const QString& subject,
                    const QString& note, bool isEmail);
// Removes a note; a number below 1 or a note not found touches nothing.
void DeleteTeamNote(qint16 teamNo, qint32 noteId);
// Sets the note's sent date to now.
void StampNoteSent(qint16 teamNo, qint32 noteId);

// Line breaks as the note is stored (CR LF) and as an editor shows them (LF).
QString ToStoredText(const QString& editorText);
QString ToEditorText(const QString& storedText);
// The number of characters of a note as the count label shows it: a line
// break counts as two (CR LF).
int NoteCharCount(const QString& editorText);

}  // namespace corvane
