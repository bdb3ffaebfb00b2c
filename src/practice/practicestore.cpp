// Writing practice sessions: save, delete, undoing a stored team split and
// copying a session to another day. Each runs in one transaction and lets
// its errors out, so a failure leaves the stored session as it was.
#include <QSqlQuery>
#include <QVariant>

#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "foundation/errors.h"
#include "practice/practicesession.h"

namespace corvane {

namespace {

qint32 lastInsertId(QSqlDatabase db) {
    QSqlQuery q = Exec(QStringLiteral("SELECT last_insert_rowid()"), {}, db);
    if (!q.next()) CV_RAISE(Err::DatabaseError, QStringLiteral("No key for the new session."));
    return static_cast<qint32>(q.value(0).toLongLong());
}

bool practiceExists(qint16 teamNo, qint32 practiceId, QSqlDatabase db) {
    QSqlQuery q =
        Exec(QStringLiteral("SELECT 1 FROM Practice WHERE TeamNo = ? AND PracticeID = ? LIMIT 1"),
             {teamNo, practiceId}, db);
    return q.next();
}

// Teaching moments are kept by session number alone; they are removed only
// when no other team's session has that number.
void deleteAgendaRows(qint16 teamNo, qint32 practiceId, QSqlDatabase db) {
    Exec(QStringLiteral("DELETE FROM PracticeDrill WHERE TeamNo = ? AND PracticeID = ?"),
         {teamNo, practiceId}, db);
    Exec(QStringLiteral("DELETE FROM TeachingMoment WHERE PracticeID = ? AND NOT EXISTS "
                        "(SELECT 1 FROM Practice WHERE PracticeID = ? AND TeamNo <> ?)"),
         {practiceId, practiceId, teamNo}, db);
}

// What a save replaces: the session's agenda rows and teaching moments whose
// RowNo names an agenda row. A row whose RowNo is no whole number in range
// was never shown and stays stored as it is.
void deleteShownAgendaRows(qint16 teamNo, qint32 practiceId, QSqlDatabase db) {
    QList<qint64> drills, moments;
    {
        QSqlQuery q = Exec(QStringLiteral("SELECT rowid, RowNo FROM PracticeDrill WHERE "
                                          "TeamNo = ? AND PracticeID = ?"),
                           {teamNo, practiceId}, db);
        while (q.next())
            if (StoredAgendaRowNo(q.value(1))) drills << q.value(0).toLongLong();
    }
    {
        QSqlQuery q = Exec(QStringLiteral("SELECT rowid, RowNo FROM TeachingMoment WHERE "
                                          "PracticeID = ? AND NOT EXISTS (SELECT 1 FROM Practice "
                                          "WHERE PracticeID = ? AND TeamNo <> ?)"),
                           {practiceId, practiceId, teamNo}, db);
        while (q.next())
            if (StoredAgendaRowNo(q.value(1))) moments << q.value(0).toLongLong();
    }
    DeleteTakenRows(QStringLiteral("PracticeDrill"), drills, db);
    DeleteTakenRows(QStringLiteral("TeachingMoment"), moments, db);
}

// A text to store: the empty text for an empty cell, never a missing value
// (a null QString is bound as NULL).
QString text(const QString& t) {
    return t.isNull() ? QStringLiteral("") : t;
}

void checkHeader(const PracticeSession& s) {
    if (!s.PracticeDate.isValid())
        CV_RAISE(Err::TypeMismatch, QStringLiteral("The session has no date."));
    if (!s.StartTime.isValid() || !s.EndTime.isValid())
        CV_RAISE(Err::TypeMismatch, QStringLiteral("The start or end time is not a time of day."));
    if (s.TimeSegment < 1)
        CV_RAISE(Err::OperationFailed,
                 QStringLiteral("The time segment must be at least one minute."));
}

}  // namespace

void SavePracticeSession(PracticeSession& s, QSqlDatabase db) {
    checkHeader(s);
    for (const AgendaRow& r : s.Rows)
        CheckFits(QStringLiteral("PracticeDrill"), QStringLiteral("Coach"), r.Coach);

    Transaction t(db);
    qint32 id = s.PracticeID;
    const QVariantList header{s.PracticeDate, StoredTimeText(s.StartTime),
                              StoredTimeText(s.EndTime), s.TimeSegment, s.TeamMeeting};
    if (id != 0 && practiceExists(s.TeamNo, id, db)) {
        Exec(QStringLiteral("UPDATE Practice SET PracticeDate = ?, StartTime = ?, EndTime = ?, "
                            "TimeSegment = ?, TeamMeeting = ? WHERE TeamNo = ? AND PracticeID = ?"),
             header + QVariantList{s.TeamNo, id}, db);
    } else {
        // A new session, or one whose row has gone: its rows left under the
        // old number belong to no session any more.
        if (id != 0) deleteAgendaRows(s.TeamNo, id, db);
        Exec(QStringLiteral("INSERT INTO Practice (TeamNo, PracticeDate, StartTime, EndTime, "
                            "TimeSegment, TeamMeeting) VALUES (?, ?, ?, ?, ?, ?)"),
             QVariantList{s.TeamNo} + header, db);
        id = lastInsertId(db);
    }
    deleteShownAgendaRows(s.TeamNo, id, db);

    for (int i = 1; i <= s.Rows.size(); ++i) {
        const AgendaRow& r = s.Rows[i - 1];
        if (r.DrillID == EmptyRowID) continue;
        if (s.TeamMeeting) {
            ExecCached(QStringLiteral("INSERT INTO PracticeDrill (RowNo, TeamNo, PracticeID, "
                                      "DrillID, Coach, AgendaItem, AgendaNotes) "
                                      "VALUES (?, ?, ?, 0, '', ?, ?)"),
                       {i, s.TeamNo, id, text(r.Item), text(r.Description)}, db)
                .finish();
            continue;
        }
        if (r.DrillID < 0)
            ExecCached(QStringLiteral("INSERT INTO TeachingMoment (RowNo, PracticeID, Moment) "
                                      "VALUES (?, ?, ?)"),
                       {i, id, text(r.Description)}, db)
                .finish();
        ExecCached(QStringLiteral("INSERT INTO PracticeDrill (RowNo, TeamNo, PracticeID, DrillID, "
                                  "Coach, AgendaItem, AgendaNotes, TeamSplit) "
                                  "VALUES (?, ?, ?, ?, ?, '', '', ?)"),
                   {i, s.TeamNo, id, r.DrillID, text(r.Coach), IsSplitRow(s, i)}, db)
            .finish();
    }
    t.commit();
    s.PracticeID = id;
}

int AgendaRowsChangedBySave(const PracticeSession& s, QSqlDatabase db) {
    if (s.PracticeID == 0) return 0;
    const QString changed = s.TeamMeeting
                                ? QStringLiteral("DrillID <> 0")
                                : QStringLiteral(
                                      "DrillID = 0 AND (COALESCE(AgendaItem, '') <> '' OR "
                                      "COALESCE(AgendaNotes, '') <> '')");
    QSqlQuery q = Exec(QStringLiteral("SELECT COUNT(*) FROM PracticeDrill WHERE TeamNo = ? AND "
                                      "PracticeID = ? AND ") +
                           changed,
                       {s.TeamNo, s.PracticeID}, db);
    return q.next() ? q.value(0).toInt() : 0;
}

void DeletePracticeSession(qint16 teamNo, qint32 practiceId, QSqlDatabase db) {
    if (practiceId == 0) return;
    Transaction t(db);
    // The agenda first: its teaching moments look for other teams' sessions.
    deleteAgendaRows(teamNo, practiceId, db);
    Exec(QStringLiteral("DELETE FROM Practice WHERE TeamNo = ? AND PracticeID = ?"),
         {teamNo, practiceId}, db);
    t.commit();
}

bool UndoAgendaSplit(PracticeSession& s, int row, QSqlDatabase db) {
    if (s.PracticeID == 0)
        CV_RAISE(Err::OperationFailed, QStringLiteral("Save the session before you undo a split."));
    if (row < 1 || row > s.Rows.size())
        CV_RAISE(Err::OperationFailed, QStringLiteral("No agenda row %1.").arg(row));
    bool removed = false;
    {
        Transaction t(db);
        // Only the stored split shown in this row goes: same row number, same
        // drill and stored as a split. After unsaved changes (a new split,
        // rows moved down) the stored row there is another one and stays.
        QSqlQuery q = Exec(QStringLiteral("SELECT DrillID, TeamSplit FROM PracticeDrill WHERE "
                                          "TeamNo = ? AND PracticeID = ? AND RowNo = ? "
                                          "ORDER BY rowid LIMIT 1"),
                           {s.TeamNo, s.PracticeID, row}, db);
        if (q.next() && q.value(0).toLongLong() == s.Rows[row - 1].DrillID &&
            q.value(1).toLongLong() != 0) {
            q.finish();
            const QVariantList key{s.TeamNo, s.PracticeID, row};
            Exec(QStringLiteral("DELETE FROM PracticeDrill WHERE TeamNo = ? AND PracticeID = ? "
                                "AND RowNo = ?"),
                 key, db);
            Exec(QStringLiteral("DELETE FROM TeachingMoment WHERE PracticeID = ? AND RowNo = ?"),
                 {s.PracticeID, row}, db);
            Exec(QStringLiteral("UPDATE PracticeDrill SET RowNo = RowNo - 1 WHERE TeamNo = ? AND "
                                "PracticeID = ? AND RowNo > ?"),
                 key, db);
            Exec(QStringLiteral("UPDATE TeachingMoment SET RowNo = RowNo - 1 WHERE "
                                "PracticeID = ? AND RowNo > ?"),
                 {s.PracticeID, row}, db);
            removed = true;
        }
        t.commit();
    }
    PracticeSession shown = s;
    ClearPracticeList(shown);
    FillPracticeDrills(shown, db);
    SetPracticeTime(shown);
    s = std::move(shown);
    return removed;
}

qint32 CopyPracticeSession(qint16 teamNo, qint32 PID, const QDate& newDate, QSqlDatabase db) {
    if (!newDate.isValid()) CV_RAISE(Err::TypeMismatch, QStringLiteral("No date for the copy."));
    Transaction t(db);
    QSqlQuery src = Exec(QStringLiteral("SELECT StartTime, EndTime, TimeSegment, TeamMeeting FROM "
                                        "Practice WHERE TeamNo = ? AND PracticeID = ? "
                                        "ORDER BY rowid LIMIT 1"),
                         {teamNo, PID}, db);
    if (!src.next()) return 0;
    // Times of an older form are written in today's.
    const auto time = [](const QVariant& v) -> QVariant {
        const QTime t = StoredTimeOfDay(v);
        return t.isValid() ? QVariant(StoredTimeText(t)) : v;
    };
    // The flag as it reads (another value than 0 or 1 is none).
    const QVariantList header{time(src.value(0)), time(src.value(1)), src.value(2),
                              IsTeamMeeting(src.value(3), teamNo, PID, db)};
    src.finish();
    Exec(QStringLiteral("INSERT INTO Practice (TeamNo, PracticeDate, StartTime, EndTime, "
                        "TimeSegment, TeamMeeting) VALUES (?, ?, ?, ?, ?, ?)"),
         QVariantList{teamNo, newDate} + header, db);
    const qint32 id = lastInsertId(db);
    Exec(QStringLiteral("INSERT INTO PracticeDrill (RowNo, TeamNo, PracticeID, DrillID, Coach, "
                        "AgendaItem, AgendaNotes, TeamSplit) SELECT RowNo, TeamNo, ?, DrillID, "
                        "Coach, AgendaItem, AgendaNotes, TeamSplit FROM PracticeDrill "
                        "WHERE TeamNo = ? AND PracticeID = ? ORDER BY RowNo, rowid"),
         {id, teamNo, PID}, db);
    Exec(QStringLiteral("INSERT INTO TeachingMoment (RowNo, PracticeID, Moment) SELECT RowNo, ?, "
                        "Moment FROM TeachingMoment WHERE PracticeID = ? ORDER BY RowNo, rowid"),
         {id, PID}, db);
    t.commit();
    return id;
}

}  // namespace corvane
