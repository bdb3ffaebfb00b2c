/*
 * Each row method builds a map of default column values, lets the caller's fields replace or
 * extend them where it takes any, and passes the map to row(), which checks the names and runs the
 * insert. stat() also reads the schedule, so a game has to be inserted before its statistics.
 * standard() composes its teams from these same methods in that order. QueryRows goes the other
 * way and turns a result set into text a test can compare. Nothing here clears a table, so rows
 * from successive calls add up.
 */
#include "fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "foundation/database/dataaccess.h"
#include "foundation/database/schema.h"

namespace corvane::test {

namespace {

// The opponent of a game already in the schedule, as the line-up stores it
// with each player's row; 0 for a game not scheduled.
int gameOpponent(int teamNo, int gameNo) {
    // If a team has the same game number twice, the row with the lowest rowid decides.
    QSqlQuery q = Exec(QStringLiteral("SELECT OpponentNo FROM Schedule WHERE TeamNo = ? AND "
                                      "GameNo = ? ORDER BY rowid LIMIT 1"),
                       {teamNo, gameNo});
    return q.next() ? q.value(0).toInt() : 0;
}

}  // namespace

// SQL cannot bind table or column names, so those are checked and put into the text, while the
// values are bound. For Schedule with GameNo 3 and TeamNo 1 the statement lists [GameNo],[TeamNo]
// and VALUES (?,?). The map needs at least one entry, since SQLite does not accept an empty column
// list.
void Fixture::row(const QString& table, const QVariantMap& values) {
    const QString t = CheckedTable(table);
    QStringList cols, marks;
    QVariantList binds;
    // The three lists grow together in one pass, so the nth mark belongs to the nth column and the
    // nth bound value. The map iterates in key order, not in the order the caller wrote.
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << QStringLiteral("[%1]").arg(CheckedColumn(t, it.key()));
        marks << QStringLiteral("?");
        binds << it.value();
    }
    Exec(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
             .arg(t, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
         binds);
}

void Fixture::drill(int drillId, const QString& name, int drillType, const QVariantMap& fields) {
    QVariantMap v{{"DrillID", drillId},
                  {"DrillName", name},
                  {"Description", "Keep the ball moving."},
                  {"Discipline", "Passing"},
                  {"Explanation", "Pairs pass across the square."},
                  {"Development", "Weight of the pass."},
                  {"DrillType", drillType},
                  {"Stage", "Fundamental"}};
    // Assigning by key replaces a default or adds a column that has none. The map compares keys
    // case-sensitively, so a key must be spelled exactly as the default it replaces: "stage" would
    // stand beside "Stage".
    for (auto it = fields.begin(); it != fields.end(); ++it) v[it.key()] = it.value();
    row("DrillBook", v);
}

// NumberOfGames is a plain value that game() does not update. A test that adds games and needs the
// count passes it here, as standard() does with 3.
void Fixture::team(int teamNo, const QString& name, const QVariantMap& fields) {
    QVariantMap v{{"TeamNo", teamNo},
                  {"TeamName", name},
                  {"ClubName", "Riverside SC"},
                  {"TeamCoach1", "Pat Coach"},
                  {"TeamPracticeSchedule", "0,0;1,6:00:00 PM-7:30:00 PM;0,0;0,0;0,0"},
                  {"NumberOfGames", 0},
                  {"Minutes", 50},
                  {"NumberOfPlayers", 8},
                  {"Visible", true},
                  {"League", "County League"},
                  {"Season", "Fall 2026"},
                  {"CutOff", QDate(2016, 8, 1)},
                  {"AgeDivision", "U10"},
                  {"Sex", "B"},
                  {"JerseyColor", "Red"},
                  {"TimeTrack", 0},
                  {"TrackCaptain", 0},
                  {"Periods", 4},
                  {"TournamentPlay", false},
                  {"MinQtrReq", 2},
                  {"ManageFees", false},
                  {"TeamAmount", 0.0},
                  {"PointValue", "3;1;0"},
                  {"StartDate", QDate(2026, 9, 1)}};
    for (auto it = fields.begin(); it != fields.end(); ++it) v[it.key()] = it.value();
    row("Teams", v);
}

// The jersey number follows the player number, and each birth date lies 17 days after that of the
// number before: player 1 gets 18 March 2017, player 6 gets 11 June 2017.
void Fixture::player(int teamNo, int playerNo, const QString& last, const QString& first,
                     const QVariantMap& fields) {
    QVariantMap v{{"TeamNo", teamNo},
                  {"PlayerNo", playerNo},
                  {"PlayerLastName", last},
                  {"PlayerFirstName", first},
                  {"Nickname", ""},
                  {"JerseyNo", playerNo},
                  {"BirthDate", QDate(2017, 3, 1).addDays(playerNo * 17)},
                  {"PlayTime", 0},
                  {"AmountPaid", 0.0},
                  {"Position", "0;0;0;0;0"}};
    for (auto it = fields.begin(); it != fields.end(); ++it) v[it.key()] = it.value();
    row("Player", v);
}

// The team's own entry gets a null coach name; for others the name is derived, so "Lions" gets
// "Coach Lions".
void Fixture::opponent(int teamNo, int opponentNo, const QString& name, bool isUs) {
    row("Opponent", {{"TeamNo", teamNo},
                     {"OpponentNo", opponentNo},
                     {"OpponentName", name},
                     {"OpponentCoach", isUs ? QString() : QStringLiteral("Coach ") + name},
                     {"OpponentCoachPhone", "555-0100"},
                     {"OpponentColor", "Blue"},
                     {"IsUs", isUs}});
}

void Fixture::game(int teamNo, int gameNo, int opponentNo, const QDate& date,
                   const QVariantMap& fields) {
    QVariantMap v{{"TeamNo", teamNo}, {"GameNo", gameNo},       {"OpponentNo", opponentNo},
                  {"GameDate", date}, {"GameTime", "10:00 AM"}, {"FieldName", "Field 1"},
                  {"Result", 0}};
    for (auto it = fields.begin(); it != fields.end(); ++it) v[it.key()] = it.value();
    row("Schedule", v);
}

// The opponent is looked up once, at the time of the call: a game scheduled afterwards leaves 0 in
// this row. The lookup runs even when fields carries its own Opponent, which then wins.
void Fixture::stat(int teamNo, int gameNo, int playerNo, const QVariantMap& fields) {
    QVariantMap v{{"TeamNo", teamNo},
                  {"GameNo", gameNo},
                  {"PlayerNo", playerNo},
                  {"Opponent", gameOpponent(teamNo, gameNo)},
                  {"Shots", 0},
                  {"Goals", 0},
                  {"Blocks", 0},
                  {"Assists", 0},
                  {"ShotOnGoal", 0},
                  {"GoalsBlocked", 0},
                  {"OverShot", 0},
                  {"GoalsScored", 0},
                  {"QtrAvailable", "1;1;1;1"},
                  {"QtrPlayed", 0},
                  {"Captain", false}};
    for (auto it = fields.begin(); it != fields.end(); ++it) v[it.key()] = it.value();
    row("GameStat", v);
}

// The rounds argument is stored in the TournamentTeams column. There is no map of overrides, so a
// test that needs another column calls row() itself.
void Fixture::tournament(int teamNo, int tournamentNo, const QString& name, int rounds,
                         const QDate& start) {
    row("TournamentInfo", {{"TeamNo", teamNo},
                           {"TournamentNo", tournamentNo},
                           {"TournamentName", name},
                           {"TournamentTeams", rounds},
                           {"TournamentStartDate", start}});
}

int Fixture::practice(int teamNo, const QDate& day, const QTime& start, const QTime& end,
                      bool teamMeeting) {
    row("Practice", {{"TeamNo", teamNo},
                     {"PracticeDate", day},
                     {"StartTime", start},
                     {"EndTime", end},
                     {"TimeSegment", 15},
                     {"TeamMeeting", teamMeeting}});
    // SQLite keeps this value per connection and changes it with the next insert, so it must be
    // read right after the row is written.
    QSqlQuery q = Exec(QStringLiteral("SELECT last_insert_rowid()"));
    return q.next() ? q.value(0).toInt() : 0;
}

void Fixture::standard() {
    team(1, "Hawks", {{"NumberOfGames", 3}});
    // The apostrophe and the umlaut reach the database as bound values, so they need no escaping.
    const char* names[][2] = {{"Smith", "John"},  {"Garcia", "Ana"}, {"O'Brien", "Liam"},
                              {"Nguyen", "Minh"}, {"Okafor", "Ada"}, {"Müller", "Jonas"}};
    for (int i = 0; i < 6; ++i) player(1, i + 1, names[i][0], names[i][1]);
    opponent(1, 1, "Hawks", true);
    opponent(1, 2, "Lions");
    opponent(1, 3, "Tigers");
    // Only games 1 and 2 get a result; game 3 keeps the default 0 and gets no statistics below.
    game(1, 1, 2, QDate(2026, 9, 5), {{"Result", 1}});
    game(1, 2, 3, QDate(2026, 9, 12), {{"Result", 2}});
    game(1, 3, 2, QDate(2026, 9, 19));
    // This gives twelve rows. In game 1 the Goals add up to 2, both from player 1; in game 2 they
    // are 0 and player 6 has the single GoalsScored. Each player has QtrPlayed 3 and then 2, so 5
    // over both games.
    for (int p = 1; p <= 6; ++p) {
        stat(1, 1, p, {{"Goals", p == 1 ? 2 : 0}, {"QtrPlayed", 3}});
        stat(1, 2, p, {{"Goals", 0}, {"GoalsScored", p == 6 ? 1 : 0}, {"QtrPlayed", 2}});
    }
    // This team keeps NumberOfGames 0 and has neither games nor statistics.
    team(2, "Comets",
         {{"AgeDivision", "U12"},
          {"Sex", "G"},
          {"NumberOfPlayers", 11},
          {"Periods", 2},
          {"PointValue", "2;1;0"}});
    player(2, 1, "Rossi", "Mia");
    player(2, 2, "Kowalski", "Eva");
    opponent(2, 1, "Comets", true);
}

// NULL and an empty text both become an empty cell, and a '|' inside a value is not escaped. Rows
// come in the order of the query, so a comparison of several rows needs an ORDER BY.
QStringList QueryRows(const QString& sql, const QVariantList& binds) {
    QStringList out;
    QSqlQuery q = Exec(sql, binds);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
        out << cells.join('|');
    }
    return out;
}

}  // namespace corvane::test
