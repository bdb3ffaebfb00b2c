#pragma once
// A practice session: its header (day, times, segment length, training or
// team meeting) and its agenda, one row per row of the planner's grid, with
// loading, saving, deleting, team splits and copies. Every function takes the
// team and session it works on; none reads the current selection, so a
// planner keeps working on its own session after the coach clicks elsewhere.
//
// The functions that write run in one transaction each and let their errors
// out as CvError (nothing is written then); the window wraps them in Traced.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

#include "foundation/state.h"

namespace corvane {

// What an agenda row holds (AgendaDrillID): a drill of the book (> 0), a
// teaching moment (any negative value; written as -1) or nothing (0, not
// saved). In a team meeting any non-zero value marks a row to be saved; a
// loaded meeting row carries its own row number.
inline constexpr qint32 TeachingMomentID = -1;
inline constexpr qint32 EmptyRowID = 0;
inline constexpr const char* TeachingMomentText = "Teaching Moment";

// The segment lengths the planner offers, and the times of its time lists.
inline constexpr qint16 DefaultTimeSegment = 15;
QStringList TimeSegmentChoices();  // "10", "15", "20", "25", "30"
// The 49 times of the start and end lists, 12:00 AM every half hour to
// 11:30 PM and 12:00 AM again.
QList<QTime> TimeChoices();

// One row of the agenda grid (grid row i is Rows[i - 1]).
struct AgendaRow {
    // The row's start time in a training; invalid for a row below the last
    // time row (and in a team meeting).
    QTime Time;
    // The row is the second group of a team split: it has the time of the row
    // above. Set by SplitAgendaRow and by loading; SetPracticeTime keeps it
    // only for a row that got the same valid time as the row above.
    bool TeamSplit = false;
    qint32 DrillID = EmptyRowID;  // AgendaDrillID
    // Training: drill name or "Teaching Moment"; meeting: the agenda item.
    QString Item;
    // Training: the drill's description or the moment's text; meeting: notes.
    QString Description;
    QString Discipline;  // training only
    QString Coach;       // training only
    bool operator==(const AgendaRow&) const = default;
};

struct PracticeSession {
    qint16 TeamNo = 0;
    qint32 PracticeID = 0;  // 0 until the first save
    QDate PracticeDate;
    QTime StartTime{18, 0};
    QTime EndTime{19, 30};
    qint16 TimeSegment = DefaultTimeSegment;
    bool TeamMeeting = false;
    // The stored TeamMeeting value as text when it was neither 0 nor 1 (an
    // empty value reads "empty"); the layout was then taken from the stored
    // agenda. Empty when the value was a flag.
    QString BadTeamMeeting;
    // Never empty once laid out: at least one row.
    QList<AgendaRow> Rows{AgendaRow{}};
    // The stored agenda rows left out when the rows were read (a RowNo that
    // is no whole number from 1 to 32767), one line each; they stay stored
    // and a save does not touch them.
    QStringList LeftOutRows;

    // "T" + team + "P" + PracticeID; empty for a session never saved.
    QString practiceKey() const;
    bool operator==(const PracticeSession&) const = default;
};

// ---- header texts -------------------------------------------------------

// A session's start or end as stored: a time of day in the one form every
// time of day is kept in ("06:00 PM"); older files hold "18:00:00", a
// date-time whose date means nothing, or another time form, all still read.
QString StoredTimeText(const QTime& t);
QTime StoredTimeOfDay(const QVariant& stored);

// A row time as the grid and the printed agenda show it, as every time of
// day is shown: "6:15 PM"; empty for an invalid time.
QString AgendaTimeText(const QTime& t);
// A segment length typed or picked: a whole number of minutes from 1 up;
// nullopt for anything else ("", "abc", "0", "-5", "2.5").
std::optional<qint16> ParseTimeSegment(const QString& text);

// ---- opening --------------------------------------------------------------

// A stored TeamMeeting value as the flag: 0 a training, 1 a team meeting;
// nullopt for anything else (-1, 3.5, text, an empty value).
std::optional<bool> TeamMeetingFlag(const QVariant& stored);
// Whether the team's stored session is a team meeting: its TeamMeeting flag,
// or, when that holds no flag, its stored agenda: a meeting when no row holds
// a drill or a teaching moment and some row holds an item or notes.
bool IsTeamMeeting(const QVariant& stored, qint16 teamNo, qint32 practiceId,
                   QSqlDatabase db = DbConnection());

// A new session of the team on the day: its usual practice times for that
// weekday (Monday to Friday from the team's practice schedule, a time off the
// half hour as it stands), else 6:00 PM to 7:30 PM; segments of 15 minutes;
// the time rows laid out. Not saved.
PracticeSession NewPracticeSession(qint16 teamNo, const QDate& day,
                                   QSqlDatabase db = DbConnection());

// The stored session of the team with its agenda laid out; nullopt when the
// team has no such session.
std::optional<PracticeSession> LoadPracticeSession(qint16 teamNo, qint32 practiceId,
                                                   QSqlDatabase db = DbConnection());

// One empty row (ClearPracticeList); the header is kept.
void ClearPracticeList(PracticeSession& s);
// Replaces the rows by the stored agenda of s.PracticeID (nothing when never
// saved), each at its RowNo; drill texts from the book. Does not write times.
void FillPracticeDrills(PracticeSession& s, QSqlDatabase db = DbConnection());
// A stored RowNo as the agenda row it names: a whole number from 1 to 32767.
std::optional<int> StoredAgendaRowNo(const QVariant& stored);
// Writes the time rows from the header: floor(minutes / segment) segments,
// a row marked TeamSplit under a row with a time taking that time and no
// segment; rows after the last segment get no time and lose the mark. Adds
// rows until every segment has one. A team meeting has no times. Nothing for
// an end time not after the start; throws CvError for a segment below 1 or an
// invalid start or end time.
void SetPracticeTime(PracticeSession& s);
// A new start, end or segment: the time rows laid out anew for the new
// header. The rows keep their drills and texts, saved or not; rows beyond the
// new last time row keep them without a time, and a longer session gets
// empty rows. Throws CvError for a segment below 1 or an invalid time (s
// unchanged).
void ChangeSessionTimes(PracticeSession& s, const QTime& start, const QTime& end, qint16 segment,
                        QSqlDatabase db = DbConnection());
// Training <-> team meeting: an empty agenda in the new layout.
void SetTeamMeeting(PracticeSession& s, bool teamMeeting);
// Whether switching the layout would drop something (the Clear Agenda
// question): more than one row, or row 1 holds an item.
bool SwitchLayoutClearsAgenda(const PracticeSession& s);

// Puts a drill of the book (> 0), "<Empty>" (0) or a teaching moment (< 0)
// into row `row` (1-based), as a pick in the drill lists does: a drill's
// name, description and discipline (a missing one as empty text, a drill not
// in the book leaves the texts); empty clears the texts and coach; a moment
// writes "Teaching Moment", keeps the description, clears discipline and
// coach. Answers true when the drill was found in the book.
bool PlaceDrill(PracticeSession& s, int row, qint32 drillId, QSqlDatabase db = DbConnection());

// ---- saving and deleting --------------------------------------------------

// Writes the header and rewrites every agenda row, in one transaction. A new
// session (or one whose Practice row has gone) gets a new row; PracticeID is
// set from the row written, so saving again updates that row. Only a row with
// a valid time equal to the row above is stored as a team split. Throws
// CvError (nothing written, s unchanged) when the date or a time is invalid,
// the segment is below 1, a text is too long, or the database fails.
void SavePracticeSession(PracticeSession& s, QSqlDatabase db = DbConnection());

// How many stored agenda rows of the session a save in its present layout
// would turn into something else: as a team meeting, the rows that hold a
// drill or a teaching moment (they become meeting items, their moments are
// deleted); as a training, the meeting items and notes (they are dropped).
// 0 for a session never saved.
int AgendaRowsChangedBySave(const PracticeSession& s, QSqlDatabase db = DbConnection());

// Removes the session's Practice, PracticeDrill and TeachingMoment rows in one
// transaction (also when the Practice row has already gone).
void DeletePracticeSession(qint16 teamNo, qint32 practiceId, QSqlDatabase db = DbConnection());

// ---- team splits ----------------------------------------------------------

// True when row `row` (1-based) has a valid time equal to the row above (row
// 1 never): "Undo Split" is offered.
bool IsSplitRow(const PracticeSession& s, int row);
// "Split Team" on row `row`: a new row under it with its time, empty texts and
// its drill number; the rows below move down. Not saved. Throws an overflow
// past 32767 rows.
void SplitAgendaRow(PracticeSession& s, int row);
// "Undo Split" on row `row`: when the stored row `row` holds the drill shown
// there, deletes it (and its teaching moment) and moves every later stored
// row up by one, in one transaction; then lays out the stored agenda again
// (every change since the last save is dropped). Answers whether a row was
// removed. Throws CvError for a session never saved (nothing changed).
bool UndoAgendaSplit(PracticeSession& s, int row, QSqlDatabase db = DbConnection());

// ---- copies ---------------------------------------------------------------

// Copies the stored session (header and agenda) of the team to newDate, in
// one transaction; answers the new PracticeID, or 0 when the team has no
// such session.
qint32 CopyPracticeSession(qint16 teamNo, qint32 PID, const QDate& newDate,
                           QSqlDatabase db = DbConnection());

}  // namespace corvane
