/*
 * Keeps a team's notes in the TeamNotes table through plain functions that hold no state between
 * calls. One column list and one row reader serve both loads, and saving uses a load to tell
 * whether anything has changed. Reads, updates and deletes filter on the team number, so a note
 * number of another team finds nothing. SaveTeamNote writes the note text as given; converting
 * editor line breaks with ToStoredText is left to the caller.
 */
#include "messages/teamnotes.h"

#include <QSqlQuery>

#include "foundation/database/dataaccess.h"
#include "foundation/textvalues.h"

namespace corvane {

namespace {

// Reads the columns by position, so the numbers here must follow the order in kColumns.
TeamNote noteFrom(const QSqlQuery& q) {
    TeamNote n;
    n.NoteID = q.value(0).toInt();
    n.Subject = q.value(1).toString();
    n.Note = q.value(2).toString();
    n.DateWritten = FromDb("TeamNotes", "DateWritten", q.value(3)).toDateTime();
    n.DateSent = FromDb("TeamNotes", "DateSent", q.value(4)).toDateTime();
    n.IsEmail = FromDb("TeamNotes", "IsEmail", q.value(5)).toBool();
    return n;
}

// Ends with a blank because the callers append their WHERE clause directly.
const QString kColumns =
    QStringLiteral("SELECT NoteID, Subject, Note, DateWritten, DateSent, IsEmail FROM TeamNotes ");

}  // namespace

QList<TeamNote> LoadTeamNotes(qint16 teamNo) {
    QList<TeamNote> out;
    QSqlQuery q =
        Exec(kColumns + QStringLiteral("WHERE TeamNo = ? ORDER BY DateWritten DESC, NoteID DESC"),
             {teamNo});
    while (q.next()) out << noteFrom(q);
    return out;
}

std::optional<TeamNote> LoadTeamNote(qint16 teamNo, qint32 noteId) {
    QSqlQuery q =
        Exec(kColumns + QStringLiteral("WHERE TeamNo = ? AND NoteID = ?"), {teamNo, noteId});
    if (!q.next()) return std::nullopt;
    return noteFrom(q);
}

qint32 SaveTeamNote(qint16 teamNo, qint32 replacedNoteId, const QString& subjectText,
                    const QString& note, bool isEmail) {
    // The subject is one line: a pasted line break is not stored.
    const QString subject = SingleLine(subjectText);
    // Measured after SingleLine, since that is the text the row receives, and before the
    // transaction opens.
    CheckFits("TeamNotes", "Subject", subject);
    // Saved as it is stored, a note is not edited: it keeps its number, its
    // dates and its place, and a send that stopped part way goes on to the
    // others only.
    if (replacedNoteId > 0)
        if (const std::optional<TeamNote> stored = LoadTeamNote(teamNo, replacedNoteId);
            stored && stored->Subject == subject && stored->Note == note &&
            stored->IsEmail == isEmail)
            return replacedNoteId;
    Transaction save;
    if (replacedNoteId > 0)
        Exec(QStringLiteral("DELETE FROM TeamNotes WHERE TeamNo = ? AND NoteID = ?"),
             {teamNo, replacedNoteId});
    // DateSent starts as NULL for an edited note too: changed text counts as not sent, even if the
    // replaced row had a date.
    QSqlQuery q = Exec(QStringLiteral("INSERT INTO TeamNotes (TeamNo, Note, DateWritten, "
                                      "DateSent, Subject, IsEmail) VALUES (?, ?, ?, NULL, ?, ?)"),
                       {teamNo, note, ToDb(QDateTime::currentDateTime()), subject, ToDb(isEmail)});
    const qint32 id = q.lastInsertId().toInt();
    save.commit();
    return id;
}

void DeleteTeamNote(qint16 teamNo, qint32 noteId) {
    if (noteId < 1) return;
    Exec(QStringLiteral("DELETE FROM TeamNotes WHERE TeamNo = ? AND NoteID = ?"), {teamNo, noteId});
}

void StampNoteSent(qint16 teamNo, qint32 noteId) {
    Exec(QStringLiteral("UPDATE TeamNotes SET DateSent = ? WHERE TeamNo = ? AND NoteID = ?"),
         {ToDb(QDateTime::currentDateTime()), teamNo, noteId});
}

QString ToStoredText(const QString& editorText) {
    return CrLfBreaks(editorText);
}

QString ToEditorText(const QString& storedText) {
    return NewlineBreaks(storedText);
}

// Counts the stored form, not the typed one: "a", a line break and "b" are 3 characters in the
// editor and give 4.
int NoteCharCount(const QString& editorText) {
    return static_cast<int>(ToStoredText(editorText).size());
}

}  // namespace corvane
