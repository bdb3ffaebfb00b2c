/*
 * Works out what a five-week calendar holds, apart from any widget. MonthDays lays out the 35
 * days, then FillEntries reads the team's games and practices for that span and puts each on its
 * day's cell, first come first served. The grid is passed along as one value, and its FirstDay
 * must be set before FillEntries runs, since both the queries and the cell positions are reckoned
 * from it. OpeningMonth separately picks the month to begin with.
 */
#include "schedule/monthgrid.h"

#include <QLocale>
#include <QSqlQuery>
#include <algorithm>

#include "foundation/database/dataaccess.h"
#include "foundation/timeofday.h"
#include "foundation/trace.h"
#include "game/gameday.h"
#include "practice/practicesession.h"

namespace corvane {

namespace {

// A stored date or date-time compared by its day alone.
QDate DayOf(const QVariant& stored) {
    return ParseDateText(stored.toString());
}

// A practice's start or end as the coach reads every time of day: "6:00 PM".
// Older files hold a time of day in other forms, or a date-time whose date
// means nothing; a text that is no time is shown as it stands.
QString StoredPracticeTime(const QVariant& stored) {
    const QString s = stored.toString().trimmed();
    if (s.isEmpty()) return QString();
    // The length test keeps a bare time out of the date-time parser. "2026-07-05T18:00:00" gives
    // its time alone; a text that fails to parse goes on to the plain reading below.
    if (s.size() > 10 && s.contains(QLatin1Char('T'))) {
        const QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
        if (dt.isValid()) return ShownTimeOfDay(dt.time());
    }
    return ShownTimeOfDayText(s);
}

}  // namespace

QDate FirstShownDay(const QDate& day) {
    // Sunday gives 7 % 7 = 0 and stays; Wednesday 1 July 2026 goes back 3 days to 28 June.
    return day.addDays(-(day.dayOfWeek() % 7));  // Qt: Monday 1 .. Sunday 7
}

QString GameCellKey(qint16 teamNo, int gameNo) {
    return QStringLiteral("T%1G%2").arg(teamNo).arg(gameNo);
}

QString PracticeCellKey(qint16 teamNo, qint32 practiceId) {
    return QStringLiteral("T%1P%2").arg(teamNo).arg(practiceId);
}

int GameNoOfCellKey(const QString& key) {
    // "T2G5" has its G at 2, and the text after it gives 5. "T2P40" has no G and gives 0, as does
    // a number followed by other characters.
    const qsizetype g = key.indexOf(QLatin1Char('G'));
    if (!key.startsWith(QLatin1Char('T')) || g < 0) return 0;
    bool ok = false;
    const int no = key.mid(g + 1).toInt(&ok);
    return ok ? no : 0;
}

QString ConflictText(const QDate& day) {
    return QStringLiteral("There is a conflict on ") +
           QLocale::system().toString(day, QLocale::ShortFormat);
}

QString ConflictText(const QList<QDate>& days) {
    QList<QDate> once = days;
    // std::unique drops only neighbouring duplicates, so the days must be sorted first. One day
    // listed twice then gets the single-day wording.
    std::sort(once.begin(), once.end());
    once.erase(std::unique(once.begin(), once.end()), once.end());
    if (once.size() == 1) return ConflictText(once.front());
    QString text = QStringLiteral("There are conflicts on these days:");
    for (const QDate& day : once)
        text += QLatin1Char('\n') + QLocale::system().toString(day, QLocale::ShortFormat);
    return text;
}

MonthGridContent MonthDays(const QDate& week1Date) {
    MonthGridContent g;
    g.FirstDay = FirstShownDay(week1Date);
    // Day 17 counted from 0. Shown from 28 June 2026 it is 15 July, so the month is July although
    // the first cell lies in June.
    const QDate middle = g.FirstDay.addDays(MonthGridDays / 2);
    g.Month = middle.month();
    g.Year = middle.year();
    for (int d = 0; d < MonthGridDays; ++d) {
        MonthCell& c = g.Cells[d];
        c.Day = g.FirstDay.addDays(d);
        // Comparing the month without the year is enough, as 35 days cannot reach the same month
        // of another year.
        c.InMonth = c.Day.month() == g.Month;
        // The day number is the first line, so more than one line means that the cell holds an
        // entry.
        c.Lines << QString::number(c.Day.day());
    }
    return g;
}

void FillEntries(MonthGridContent& g, qint16 teamNo) {
    // Both ends are ISO text, which sorts in calendar order, and BETWEEN includes them; hence the
    // last day is the 35th, not the day after.
    const QString from = g.FirstDay.toString(Qt::ISODate);
    const QString to = g.FirstDay.addDays(MonthGridDays - 1).toString(Qt::ISODate);

    // Places an entry on its day, or notes the conflict.
    auto place = [&](const QDate& day, const QString& key, const QStringList& lines) {
        const qint64 d = g.FirstDay.daysTo(day);
        // Keeps the index within Cells; a day outside the span is dropped and not counted as a
        // conflict.
        if (d < 0 || d >= MonthGridDays) return;
        MonthCell& c = g.Cells[d];
        if (!c.Key.isEmpty()) {
            // A tournament plays its games on its days: they do not clash
            // with one another.
            const int held = GameNoOfCellKey(c.Key);
            const int now = GameNoOfCellKey(key);
            // Games 2001 and 2002 both give 2 and share the day; 2001 and 3001 clash. The tests
            // against 1000 are needed because regular games and practices would all give 0 and
            // seem to belong together.
            if (held >= 1000 && now >= 1000 && held / 1000 == now / 1000) return;
            // Conflicts and ConflictKeys must grow together, since readers pair them by index.
            g.Conflicts << day;
            g.ConflictKeys << key;
            return;
        }
        c.Lines << lines;
        // The key marks the cell as taken, so it is set for every entry placed.
        c.Key = key;
    };

    // A game stands on the day it is played (PlayedOn), at its time.
    QSqlQuery& games = ExecCached(
        QStringLiteral(
            "SELECT s.GameNo, s.GameDate, s.GameTime, s.FieldName, s.RescheduleDate, "
            "s.RescheduleTime, (SELECT o.OpponentName FROM Opponent o WHERE o.TeamNo = s.TeamNo "
            "AND o.OpponentNo = s.OpponentNo ORDER BY o.rowid LIMIT 1) "
            "FROM Schedule s WHERE s.TeamNo = ? AND %1 BETWEEN ? AND ? "
            "ORDER BY s.rowid")
            .arg(PlayedDaySql(QStringLiteral("s."))),
        {teamNo, from, to});
    // These are column positions and must keep the order of the SELECT above.
    enum { GameNo, GameDate, GameTime, Field, RescheduleDate, RescheduleTime, OpponentName };
    struct Entry {
        QDate day;
        QString key;
        QStringList lines;
    };
    // Rows are gathered and the query finished before any is placed, so a failure while reading
    // places none of that query's entries.
    QList<Entry> entries;
    while (games.next()) {
        const GameDay played = PlayedOn(games.value(GameDate), games.value(GameTime),
                                        games.value(RescheduleDate), games.value(RescheduleTime));
        const QString& time = played.Time;
        entries.append(
            {played.Date,
             GameCellKey(teamNo, games.value(GameNo).toInt()),
             {games.value(OpponentName).toString(), time, games.value(Field).toString()}});
    }
    games.finish();
    // Games are placed before practices are read, so on a shared day the game keeps the cell and
    // the practice becomes the conflict.
    for (const Entry& e : entries) place(e.day, e.key, e.lines);

    QSqlQuery& practices = ExecCached(
        QStringLiteral("SELECT PracticeID, PracticeDate, StartTime, EndTime, TeamMeeting "
                       "FROM Practice WHERE TeamNo = ? AND substr(PracticeDate, 1, 10) "
                       "BETWEEN ? AND ? ORDER BY rowid"),
        {teamNo, from, to});
    // Without this the games would be placed a second time, and regular games would clash with
    // themselves.
    entries.clear();
    while (practices.next()) {
        // Only 0 and 1 are the flag; another value takes the kind of the
        // session's stored agenda, as the planner does.
        const qint32 practiceId = practices.value(0).toInt();
        const bool meeting = IsTeamMeeting(practices.value(4), teamNo, practiceId);
        entries.append(
            {DayOf(practices.value(1)),
             PracticeCellKey(teamNo, practiceId),
             {meeting ? QStringLiteral("Team Meeting") : QStringLiteral("Session"),
              StoredPracticeTime(practices.value(2)), StoredPracticeTime(practices.value(3))}});
    }
    practices.finish();
    for (const Entry& e : entries) place(e.day, e.key, e.lines);
}

MonthGridContent BuildMonthGrid(qint16 teamNo, const QDate& week1Date) {
    MonthGridContent g = MonthDays(week1Date);
    FillEntries(g, teamNo);
    return g;
}

MonthGridContent FillSchedule(qint16 teamNo, const QDate& sdate) {
    // Laid out before the traced part, so a failed read still returns the days with their numbers.
    MonthGridContent g = MonthDays(sdate);
    Traced(QStringLiteral("FillSchedule"),
           QStringLiteral("Sdate:= ") + QLocale::system().toString(sdate, QLocale::ShortFormat) +
               QStringLiteral(" ;MaxDays:= 35"),
           [&] { FillEntries(g, teamNo); });
    return g;
}

QDate OpeningMonth(qint16 teamNo, const QDate& today) {
    // A new date counts instead of the first one when it is not empty. MAX compares the days as
    // text, which works for ISO dates.
    QSqlQuery& q = ExecCached(
        QStringLiteral(
            "SELECT MAX(d) FROM ("
            "SELECT substr(COALESCE(NULLIF(RescheduleDate, ''), GameDate), 1, 10) AS d "
            "FROM Schedule WHERE TeamNo = ? "
            "UNION ALL SELECT substr(PracticeDate, 1, 10) FROM Practice WHERE TeamNo = ?) "
            "WHERE d IS NOT NULL AND d <> ''"),
        {teamNo, teamNo});
    QDate last;
    // MAX returns a row even when nothing is stored; its null gives an invalid date, and today is
    // used.
    if (q.next()) last = QDate::fromString(q.value(0).toString(), Qt::ISODate);
    q.finish();
    // With a last entry on 12 October 2025 and today 5 July 2026, the result is 1 October 2025. An
    // entry today or later gives today's month.
    const QDate day = last.isValid() && last < today ? last : today;
    return QDate(day.year(), day.month(), 1);
}

}  // namespace corvane
