#pragma once
// What the month calendar shows: five weeks from a Sunday, one cell per day
// with its day number and at most one entry (a game or a practice of the
// team), the key of what the cell holds, and the entries left out because
// their day already held one. The window only shows it.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace corvane {

inline constexpr int MonthGridWeeks = 5;
inline constexpr int MonthGridDays = 35;

struct MonthCell {
    QDate Day;
    // The day belongs to the month on show; the other days are greyed.
    bool InMonth = false;
    // The day of the month, then the entry's lines (none for a day without
    // entry).
    QStringList Lines;
    // MonthCellKey: "T" team "G" game number, "T" team "P" PracticeID, or
    // empty for a day without entry.
    QString Key;
    QString Text() const { return Lines.join(QLatin1Char('\n')); }
};

struct MonthGridContent {
    // MonthGridStart: the first shown day, a Sunday.
    QDate FirstDay;
    // The month on show: that of the middle day (week 3, Wednesday), the
    // month with the most days on show. For the weeks from a month's first
    // day it is that month.
    int Month = 0;
    int Year = 0;
    // Row by row, Sunday to Saturday: week w (1 to 5), column c (0 Sunday to
    // 6 Saturday) is Cells[(w - 1) * 7 + c].
    std::array<MonthCell, MonthGridDays> Cells;
    // The day of every entry left out because its day already held one, in
    // the order they were met, and beside it the key of that entry. Two
    // games of one tournament on one day are no conflict: the tournament's
    // first game stands for the day.
    QList<QDate> Conflicts;
    QStringList ConflictKeys;

    const MonthCell& cell(int week, int column) const { return Cells[(week - 1) * 7 + column]; }
};

// The Sunday on or before day.
QDate FirstShownDay(const QDate& day);

// The five weeks from the Sunday on or before week1Date with their day
// numbers and colours, and no entry.
MonthGridContent MonthDays(const QDate& week1Date);
// Adds the team's games and practices of the days on show. Entries placed
// before a failure stay.
void FillEntries(MonthGridContent& grid, qint16 teamNo);

// The five weeks from the Sunday on or before week1Date, with the team's
// games and practices. Games come first, in the order they were stored, then
// practices; a rescheduled game stands on its new day with its new time. An
// entry on a day that already holds one is left out and listed in
// Conflicts (unless both are games of one tournament). Not traced: errors
// reach the caller.
MonthGridContent BuildMonthGrid(qint16 teamNo, const QDate& week1Date);

// "T2G5", "T2P40".
QString GameCellKey(qint16 teamNo, int gameNo);
QString PracticeCellKey(qint16 teamNo, qint32 practiceId);
// The game number of a game cell's key; 0 for any other key.
int GameNoOfCellKey(const QString& key);

// "There is a conflict on " and the day in the short date form; for several
// days "There are conflicts on these days:" and one day a line, each once, in
// the order of the calendar.
QString ConflictText(const QDate& day);
QString ConflictText(const QList<QDate>& days);

// BuildMonthGrid traced as "FillSchedule". On a failure the error is
// reported and the result holds what was placed before it. The conflicts are
// the window's to tell.
MonthGridContent FillSchedule(qint16 teamNo, const QDate& sdate);

// The first day of the month a team's calendar opens on: the month of the
// team's latest game or practice when they all lie before today (a season
// gone by), else today's month.
QDate OpeningMonth(qint16 teamNo, const QDate& today);

}  // namespace corvane
