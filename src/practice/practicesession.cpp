// A practice session in memory: its header, the layout of its time rows, the
// loading of a stored session and the filling of rows from the drill book.
// Saving, deleting, splits and copies are in practicestore.cpp.
#include "practice/practicesession.h"

#include <QLocale>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>

#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "foundation/errors.h"
#include "foundation/textvalues.h"
#include "foundation/timeofday.h"

namespace corvane {

namespace {

// The driver may hand the column over as a date, a date-time or text, so the variant's own type
// picks the way to read it. A date-time loses its time part, and anything else goes through the
// text parser.
QDate dateOf(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    return ParseDateText(v.toString());
}

struct DrillTexts {
    QString name, description, discipline;
};

std::optional<DrillTexts> drillTexts(qint32 drillId, QSqlDatabase db) {
    // The cached query is shared between calls. The three texts are therefore copied out of it
    // before finish() releases its result, and the caller gets nullopt when the book has no such
    // drill.
    QSqlQuery& q =
        ExecCached(QStringLiteral("SELECT DrillName, Description, Discipline FROM DrillBook "
                                  "WHERE DrillID = ? ORDER BY rowid LIMIT 1"),
                   {drillId}, db);
    std::optional<DrillTexts> out;
    if (q.next())
        out = DrillTexts{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    q.finish();
    return out;
}

}  // namespace

QTime StoredTimeOfDay(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QTime) return v.toTime();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().time();
    if (v.metaType().id() == QMetaType::QDate) return QTime(0, 0);  // midnight stored as a date
    // Only text is left here. More than ten characters with a "T" is tried as an ISO date-time
    // first; if that fails, the text still goes to the plain time parser.
    const QString text = v.toString().trimmed();
    // An older date-time kept as text: "1899-12-30T18:00:00".
    if (text.size() > 10 && text.contains(QLatin1Char('T'))) {
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
        if (dt.isValid()) return dt.time();
    }
    return ParseTimeOfDay(text);
}

QString StoredTimeText(const QTime& t) {
    return TimeOfDayText(t);
}

QStringList TimeSegmentChoices() {
    return {QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("25"),
            QStringLiteral("30")};
}

QList<QTime> TimeChoices() {
    QList<QTime> out;
    // The last step, 48 * 1800 = 86400 seconds, wraps round a full day, so the list ends on
    // midnight as it began. Step 36 gives 6:00 PM.
    for (int i = 0; i <= 48; ++i) out << QTime(0, 0).addSecs(i * 1800);
    return out;
}

QString PracticeSession::practiceKey() const {
    if (PracticeID == 0) return QString();
    // Team 3 with session 12 gives "T3P12".
    return QStringLiteral("T%1P%2").arg(TeamNo).arg(PracticeID);
}

QString AgendaTimeText(const QTime& t) {
    return ShownTimeOfDay(t);
}

std::optional<qint16> ParseTimeSegment(const QString& text) {
    return TextToInt16(text, 1);
}

PracticeSession NewPracticeSession(qint16 teamNo, const QDate& day, QSqlDatabase db) {
    PracticeSession s;
    s.TeamNo = teamNo;
    s.PracticeDate = day;
    s.StartTime = QTime(18, 0);
    s.EndTime = QTime(19, 30);
    s.TimeSegment = DefaultTimeSegment;
    // Monday to Friday are the five entries of the team's practice schedule.
    const int weekday = day.dayOfWeek();  // 1 Monday .. 7 Sunday
    // An invalid day answers 0 here, so it keeps the default times just as Saturday and Sunday do.
    if (weekday >= 1 && weekday <= 5) {
        const QString schedule =
            GetDBValue(QStringLiteral("Teams"), {{QStringLiteral("TeamNo"), teamNo}},
                       QStringLiteral("TeamPracticeSchedule"), db)
                .toString();
        const QStringList entries = schedule.split(QLatin1Char(';'));
        // A schedule with fewer than five entries, or an empty one, leaves the default times for
        // the days it does not reach.
        if (weekday - 1 < entries.size()) {
            const QString entry = entries[weekday - 1];
            const qsizetype dash = entry.indexOf(QLatin1Char('-'));
            // An entry counts only when it starts with "1" and has at least one character of start
            // time before the dash. The character at index 1 is skipped unread: in "1,5:45 PM-7:15
            // PM" the dash is at 9, so the start is the 7 characters from index 2 and the end is
            // all after index 9.
            if (entry.startsWith(QLatin1Char('1')) && dash > 2) {
                // Times as the team keeps them, also those off the half hour
                // that the time lists do not offer ("5:45 PM").
                const QTime start = ParseTimeOfDay(entry.mid(2, dash - 2).trimmed());
                const QTime end = ParseTimeOfDay(entry.mid(dash + 1).trimmed());
                // Both times are taken or neither, so a half-readable entry never mixes a
                // scheduled time with a default one.
                if (start.isValid() && end.isValid()) {
                    s.StartTime = start;
                    s.EndTime = end;
                }
            }
        }
    }
    // The layout needs the final times, so it comes last. With the defaults, 90 minutes in
    // segments of 15 give six empty rows.
    ClearPracticeList(s);
    SetPracticeTime(s);
    return s;
}

std::optional<bool> TeamMeetingFlag(const QVariant& stored) {
    if (!stored.isValid() || stored.isNull()) return std::nullopt;
    if (stored.metaType().id() == QMetaType::Bool) return stored.toBool();
    bool ok = false;
    // Going through text accepts a number in whatever type it was stored, so 1, "1" and " 1.0 "
    // all read as the flag, while -1, 3.5 and words end as nullopt.
    const double v = stored.toString().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    if (v == 0) return false;
    if (v == 1) return true;
    return std::nullopt;
}

bool IsTeamMeeting(const QVariant& stored, qint16 teamNo, qint32 practiceId, QSqlDatabase db) {
    // This tests whether there is a flag, not its value: a stored 0 also returns here, as false,
    // and the agenda is not looked at.
    if (const auto flag = TeamMeetingFlag(stored)) return *flag;
    // No flag: the stored agenda tells, so that loading and saving again
    // keeps its rows as they are.
    QSqlQuery q =
        Exec(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN DrillID <> 0 THEN 1 ELSE 0 END), 0), "
                            "COALESCE(SUM(CASE WHEN COALESCE(AgendaItem, '') <> '' OR "
                            "COALESCE(AgendaNotes, '') <> '' THEN 1 ELSE 0 END), 0) "
                            "FROM PracticeDrill WHERE TeamNo = ? AND PracticeID = ?"),
             {teamNo, practiceId}, db);
    // The sums come back as one row even for an agenda without rows, and COALESCE turns them into
    // 0 then, so an empty agenda counts as a training.
    if (!q.next()) return false;
    // Two rows with items and no drill number make a meeting; one drill or teaching moment among
    // them makes it a training.
    return q.value(0).toLongLong() == 0 && q.value(1).toLongLong() > 0;
}

std::optional<PracticeSession> LoadPracticeSession(qint16 teamNo, qint32 practiceId,
                                                   QSqlDatabase db) {
    const auto row = ReadRow(
        QStringLiteral("Practice"),
        {{QStringLiteral("TeamNo"), teamNo}, {QStringLiteral("PracticeID"), practiceId}}, db);
    if (!row) return std::nullopt;
    PracticeSession s;
    s.TeamNo = teamNo;
    s.PracticeID = practiceId;
    s.PracticeDate = dateOf(row->value(QStringLiteral("PracticeDate")));
    s.StartTime = StoredTimeOfDay(row->value(QStringLiteral("StartTime")));
    s.EndTime = StoredTimeOfDay(row->value(QStringLiteral("EndTime")));
    // The range is checked before narrowing to 16 bits, since 65551 would otherwise turn into 15.
    // Text that is no number reads as 0 and also gets the default.
    const qint64 segment = row->value(QStringLiteral("TimeSegment")).toLongLong();
    s.TimeSegment =
        segment >= 1 && segment <= 32767 ? static_cast<qint16>(segment) : DefaultTimeSegment;
    // The flag as stored: the row above has it as a truth value already, in
    // which -1 and 3.5 would read as true.
    QVariant meeting;
    {
        QSqlQuery q = Exec(QStringLiteral("SELECT TeamMeeting FROM Practice WHERE TeamNo = ? AND "
                                          "PracticeID = ? ORDER BY rowid LIMIT 1"),
                           {teamNo, practiceId}, db);
        if (q.next()) meeting = q.value(0);
    }
    // This has to be settled before the rows are filled, because FillPracticeDrills reads the same
    // stored row differently for a meeting and for a training.
    s.TeamMeeting = IsTeamMeeting(meeting, teamNo, practiceId, db);
    if (!TeamMeetingFlag(meeting))
        s.BadTeamMeeting = meeting.isNull() || meeting.toString().isEmpty()
                               ? QStringLiteral("empty")
                               : meeting.toString();
    ClearPracticeList(s);
    FillPracticeDrills(s, db);
    // SetPracticeTime throws on an invalid time in a training. Skipping it lets the session still
    // open with its agenda, its rows without times; SavePracticeSession refuses it until both
    // times are valid.
    if (s.StartTime.isValid() && s.EndTime.isValid()) SetPracticeTime(s);
    return s;
}

void ClearPracticeList(PracticeSession& s) {
    s.Rows = {AgendaRow{}};
}

void FillPracticeDrills(PracticeSession& s, QSqlDatabase db) {
    if (s.PracticeID == 0) return;
    // The rows are collected first and their query is closed before the loop below runs its own
    // queries for drill texts and moments.
    struct Stored {
        int rowNo;
        qint32 drillId;
        QString coach, item, notes;
        bool split;
    };
    QList<Stored> stored;
    {
        QSqlQuery q =
            Exec(QStringLiteral("SELECT RowNo, DrillID, Coach, AgendaItem, AgendaNotes, TeamSplit "
                                "FROM PracticeDrill WHERE PracticeID = ? ORDER BY RowNo, rowid"),
                 {s.PracticeID}, db);
        StoredRows leftOut;
        while (q.next()) {
            const std::optional<int> r = StoredAgendaRowNo(q.value(0));
            if (!r) {  // no grid row holds it
                leftOut.leaveOut(QStringLiteral("PracticeDrill"), QStringLiteral("RowNo"),
                                 q.value(0));
                continue;
            }
            stored.append({*r, static_cast<qint32>(q.value(1).toLongLong()), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toString(),
                           q.value(5).toLongLong() != 0});
        }
        s.LeftOutRows = leftOut.leftOut();
    }
    // The rows come in RowNo order, and a gap is filled with empty rows: after row 2, a stored row
    // 5 first adds rows 3 and 4, so each row keeps its number.
    for (const Stored& st : stored) {
        while (s.Rows.size() < st.rowNo) s.Rows.append(AgendaRow{});
        AgendaRow& row = s.Rows[st.rowNo - 1];
        // Starting from a blank row matters when two stored rows share a RowNo: the later one
        // replaces the earlier and inherits none of its texts.
        row = AgendaRow{};
        if (s.TeamMeeting) {
            row.Item = st.item;
            row.Description = st.notes;
            // A meeting row is stored with drill number 0, but a save skips rows whose DrillID is
            // 0. The row number is never 0, so it marks the row to be written again.
            row.DrillID = st.rowNo;
            continue;
        }
        row.TeamSplit = st.split;
        row.DrillID = st.drillId;
        row.Coach = st.coach;
        // A training row with number 0 gets no texts here, even if items or notes are stored with
        // it; AgendaRowsChangedBySave counts such rows.
        if (st.drillId > 0) {
            // A drill removed from the book keeps its number and shows no texts.
            if (const auto d = drillTexts(st.drillId, db)) {
                row.Item = d->name;
                row.Description = d->description;
                row.Discipline = d->discipline;
            }
        } else if (st.drillId < 0) {
            row.Item = QString::fromLatin1(TeachingMomentText);
            QSqlQuery& m =
                ExecCached(QStringLiteral("SELECT Moment FROM TeachingMoment WHERE RowNo = ? AND "
                                          "PracticeID = ? ORDER BY rowid LIMIT 1"),
                           {st.rowNo, s.PracticeID}, db);
            // A moment without a stored text keeps the heading and an empty description.
            if (m.next()) row.Description = m.value(0).toString();
            m.finish();
        }
    }
}

std::optional<int> StoredAgendaRowNo(const QVariant& stored) {
    // Loading and the deletion before a save both use this range. They must agree, or a save would
    // delete rows that were never shown or leave shown ones behind as duplicates.
    return StoredWholeNumber(stored, 1, 32767);
}

void SetPracticeTime(PracticeSession& s) {
    if (s.Rows.isEmpty()) s.Rows.append(AgendaRow{});
    // A meeting is handled before the checks below, so its times and segment may be anything here.
    if (s.TeamMeeting) {
        for (AgendaRow& r : s.Rows) {
            r.Time = QTime();
            r.TeamSplit = false;
        }
        return;
    }
    // This also keeps the division below from dividing by zero.
    if (s.TimeSegment < 1)
        CV_RAISE(Err::OperationFailed,
                 QStringLiteral("The time segment must be at least one minute."));
    if (!s.StartTime.isValid() || !s.EndTime.isValid())
        CV_RAISE(Err::TypeMismatch, QStringLiteral("The start or end time is not a time of day."));
    // floor(minutes / segment) segments, in order; a split row takes the time
    // of the row above and no segment. A row is a split only under a row
    // with a time, so a split of the last segment stays one, and the rows
    // after the segments have run out get no time and are no splits: laying
    // out again, or saving and loading, gives the same rows.
    const int minutes = s.StartTime.secsTo(s.EndTime) / 60;
    // From 18:00 to 19:20 in segments of 15, 80 / 15 gives 5 rows, the last at 19:00; the 5
    // minutes left over get no row. An end at or before the start gives no segments, and the rows
    // lose their times.
    int segments = minutes > 0 ? minutes / s.TimeSegment : 0;
    int used = 0;
    // The loop ends only past the last row with no segment left, so it visits every existing row.
    // Each row it appends is unmarked and uses up a segment, which is why it must end.
    for (int i = 0;; ++i) {
        if (i == s.Rows.size()) {
            if (segments == 0) break;
            s.Rows.append(AgendaRow{});
        }
        AgendaRow& r = s.Rows[i];
        // The row above already has its time from this same pass, so several splits in a row all
        // take the time of the first group. Row 1 has nothing above it and cannot be a split.
        if (r.TeamSplit && i > 0 && s.Rows[i - 1].Time.isValid()) {
            r.Time = s.Rows[i - 1].Time;
        } else if (segments > 0) {
            // The time counts segments used, not rows. With a start of 18:00, segments of 15 and
            // row 3 a split, rows 1 to 4 get 18:00, 18:15, 18:15 and 18:30.
            r.Time = s.StartTime.addSecs(qint64(used) * s.TimeSegment * 60);
            r.TeamSplit = false;
            ++used;
            --segments;
        } else {
            r.Time = QTime();
            r.TeamSplit = false;
        }
    }
    // Empty rows left over below the last time row (after a shorter time)
    // hold nothing to keep.
    while (s.Rows.size() > 1) {
        // Trimming stops at the first row from the bottom that has a time or content, so empty
        // rows above a kept one stay and its row number does not shift. TeamSplit needs no test,
        // as a row without a time has already lost it.
        const AgendaRow& last = s.Rows.last();
        if (last.Time.isValid() || last.DrillID != EmptyRowID || !last.Item.isEmpty() ||
            !last.Description.isEmpty() || !last.Discipline.isEmpty() || !last.Coach.isEmpty())
            break;
        s.Rows.removeLast();
    }
}

void ChangeSessionTimes(PracticeSession& s, const QTime& start, const QTime& end, qint16 segment,
                        QSqlDatabase db) {
    // These checks come before any assignment so that a failure leaves the session untouched.
    // SetPracticeTime alone would not do: it would throw after the header had changed, and it
    // checks nothing for a meeting.
    if (segment < 1)
        CV_RAISE(Err::OperationFailed,
                 QStringLiteral("The time segment must be at least one minute."));
    if (!start.isValid() || !end.isValid())
        CV_RAISE(Err::TypeMismatch, QStringLiteral("The start or end time is not a time of day."));
    Q_UNUSED(db);
    // The rows stay as they are, saved or not; only their times are laid
    // out anew.
    s.StartTime = start;
    s.EndTime = end;
    s.TimeSegment = segment;
    SetPracticeTime(s);
}

void SetTeamMeeting(PracticeSession& s, bool teamMeeting) {
    // The new flag must be set before the layout, which it steers: a meeting keeps the single
    // empty row, a training gets a row for each segment.
    s.TeamMeeting = teamMeeting;
    ClearPracticeList(s);
    SetPracticeTime(s);
}

bool SwitchLayoutClearsAgenda(const PracticeSession& s) {
    // With several rows the count alone decides, so a training laid out in six rows answers true
    // even when they are empty. The item matters only for a single row.
    return s.Rows.size() > 1 || (!s.Rows.isEmpty() && !s.Rows[0].Item.isEmpty());
}

bool PlaceDrill(PracticeSession& s, int row, qint32 drillId, QSqlDatabase db) {
    if (row < 1 || row > s.Rows.size())
        CV_RAISE(Err::OperationFailed, QStringLiteral("No agenda row %1.").arg(row));
    AgendaRow& r = s.Rows[row - 1];
    // The number is set before the lookup, so it stays in the row even when the drill is not in
    // the book and the answer is false. The coach is kept on a drill pick.
    r.DrillID = drillId;
    if (drillId > 0) {
        const auto d = drillTexts(drillId, db);
        if (!d) return false;
        r.Item = d->name;
        r.Description = d->description;
        r.Discipline = d->discipline;
        return true;
    }
    // Time and TeamSplit are left alone, so an emptied row keeps its place in the layout.
    if (drillId == 0) {
        r.Item.clear();
        r.Description.clear();
        r.Discipline.clear();
        r.Coach.clear();
        return true;
    }
    // The description is kept because it holds the moment's own text, which a save writes to
    // TeachingMoment.
    r.Item = QString::fromLatin1(TeachingMomentText);
    r.Discipline.clear();
    r.Coach.clear();
    return true;
}

bool IsSplitRow(const PracticeSession& s, int row) {
    if (row < 2 || row > s.Rows.size()) return false;
    const QTime& t = s.Rows[row - 1].Time;
    // The times decide, not the TeamSplit mark. Two invalid times compare as equal, so without the
    // validity tests untimed rows would pass for splits.
    return t.isValid() && s.Rows[row - 2].Time.isValid() && t == s.Rows[row - 2].Time;
}

void SplitAgendaRow(PracticeSession& s, int row) {
    if (row < 1 || row > s.Rows.size())
        CV_RAISE(Err::OperationFailed, QStringLiteral("No agenda row %1.").arg(row));
    // Row numbers are read back only up to 32767, so a row beyond that could not be loaded again.
    if (s.Rows.size() + 1 > 32767) CV_RAISE(Err::Overflow, QStringLiteral("Overflow"));
    AgendaRow added;
    added.Time = s.Rows[row - 1].Time;
    // The mark makes the next SetPracticeTime give this row the time above instead of a segment of
    // its own. Meeting rows have no times and so no mark.
    added.TeamSplit = !s.TeamMeeting;
    // A number other than 0 makes a save write the new row although its texts are empty; splitting
    // an empty row gives one that is not saved.
    added.DrillID = s.Rows[row - 1].DrillID;
    // The 1-based row number is the index just below that row: splitting row 2 inserts at index 2,
    // which becomes row 3. The other rows keep their times, so no new layout is needed.
    s.Rows.insert(row, added);
}

}  // namespace corvane
