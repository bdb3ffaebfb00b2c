/*
 * Fills a database file with a made-up club: teams with players, notes, opponents, season games,
 * tournaments and practices. The drill book is copied in first, because the practice agendas refer
 * to its drills. One loop over the teams then feeds a prepared Inserter for each table, all within
 * a single transaction committed at the end. Season games and the team's own bracket games share
 * one lambda, which writes schedule, statistics and line-up together. Some figures come from a
 * seeded generator, the rest from arithmetic on team, player and game numbers.
 */
#include "clubdatabase.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>
#include <QTime>
#include <random>

#include "foundation/database/dataaccess.h"
#include "foundation/database/drillbookcopy.h"
#include "foundation/database/schema.h"
#include "foundation/errors.h"
#include "schedule/gametag.h"
#include "schedule/tournament/bracket.h"

namespace corvane::bench {

namespace {

// The benchmark's main program relies on these sizes: it clicks teams 1, 3 and 17 and games 1 to
// 30, changes player 3 of team 17, and prints "40 teams of 18" as fixed text. Change them
// together. kOpponents includes the team's own entry, number 1, and kRounds of 4 means a bracket
// of 16 slots.
constexpr int kTeams = 40;
constexpr int kPlayers = 18;
constexpr int kGames = 30;
constexpr int kPeriods = 4;
constexpr int kOnField = 11;
constexpr int kOpponents = 12;
constexpr int kTournaments = 2;
constexpr int kRounds = 4;
constexpr int kPractices = 20;

// One prepared INSERT per table, bound by column name order.
class Inserter {
public:
    // Table and column names cannot be bound as SQL parameters, so they go into the statement
    // text, the table by way of CheckedTable. Only the values use the ? marks, one for each
    // column.
    Inserter(QSqlDatabase db, const QString& table, const QStringList& columns) : q_(db) {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        if (!q_.prepare(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                            .arg(CheckedTable(table), columns.join(','), marks.join(','))))
            CV_RAISE(Err::DatabaseError, table);
    }
    // Runs the prepared statement for one row. The values must come in the constructor's column
    // order, one for each column, because they are bound by position. A failed insert raises an
    // error, which keeps the commit at the end from being reached.
    void operator()(const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) q_.bindValue(i, ToDb(values[i]));
        if (!q_.exec()) CV_RAISE(Err::DatabaseError, q_.lastQuery());
    }

private:
    QSqlQuery q_;
};

// Both name lists need at least kPlayers entries, since they are indexed modulo kPlayers. The
// apostrophe in O'Brien needs no escaping because names are bound as values, and the accented
// letters are read as UTF-8.
const char* kLast[] = {"Smith",  "Garcia",   "O'Brien", "Nguyen", "Okafor",    "Müller",
                       "Rossi",  "Kowalski", "Jensen",  "Silva",  "Murphy",    "Haddad",
                       "Tanaka", "Novak",    "Dubois",  "Larsen", "Fernández", "Kim"};
const char* kFirst[] = {"John", "Ana",  "Liam",  "Minh",  "Ada",   "Jonas",
                        "Mia",  "Eva",  "Noah",  "Sofia", "Leo",   "Amira",
                        "Yuki", "Luka", "Chloé", "Emil",  "Lucía", "Ji-woo"};
const char* kClubs[] = {"Hawks",   "Comets",  "Lions",  "Tigers",
                        "Rockets", "Falcons", "Sharks", "Wolves"};

}  // namespace

void WriteClubDatabase(const QString& path, unsigned seed) {
    const QString conn = QStringLiteral("clubdatabase");
    {
        // This block ends before CloseDatabase is called: Qt wants every query and QSqlDatabase
        // handle on a connection gone before that connection is removed.
        QSqlDatabase db = CreateDatabase(path, conn);
        // The shipped drill book, as a first run copies it; the agendas are
        // made of its drills.
        CopyDrillBook(QStringLiteral(CORVANE_BASEDB_FILE), db, DrillCopy::Everything);
        QList<int> drills;
        {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT DrillID FROM DrillBook ORDER BY DrillID")))
                CV_RAISE(Err::DatabaseError, q.lastQuery());
            while (q.next()) drills << q.value(0).toInt();
        }
        // An empty list must stop here, because the agendas pick drills modulo its size and would
        // otherwise divide by zero.
        if (drills.isEmpty()) CV_RAISE(Err::OperationFailed, QStringLiteral("No base drills"));
        // The same seed gives the same figures with the same standard library. Every value comes
        // from this one sequence, so adding, removing or reordering a roll changes all the figures
        // drawn after it.
        std::mt19937 rng(seed);
        auto roll = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        {
            Transaction t(db);
            Inserter team(db, "Teams",
                          {"TeamNo",
                           "TeamName",
                           "ClubName",
                           "TeamCoach1",
                           "TeamCoach1Phone",
                           "TeamCoach1Email",
                           "TeamPracticeSchedule",
                           "NumberOfGames",
                           "Minutes",
                           "NumberOfPlayers",
                           "Visible",
                           "League",
                           "Season",
                           "CutOff",
                           "AgeDivision",
                           "Sex",
                           "JerseyColor",
                           "ShortsColor",
                           "TimeTrack",
                           "TrackCaptain",
                           "Periods",
                           "TournamentPlay",
                           "MinQtrReq",
                           "ManageFees",
                           "TeamAmount",
                           "PointValue",
                           "StartDate",
                           "WebSite"});
            Inserter player(db, "Player",
                            {"TeamNo", "PlayerNo", "PlayerLastName", "PlayerFirstName", "Nickname",
                             "JerseyNo", "Position", "BirthDate", "PlayTime", "AmountPaid",
                             "MomLastName", "MomFirstName", "MomPhone", "MomEmail"});
            Inserter opponent(db, "Opponent",
                              {"TeamNo", "OpponentNo", "OpponentName", "OpponentCoach",
                               "OpponentCoachPhone", "OpponentColor", "IsUs"});
            Inserter schedule(
                db, "Schedule",
                {"TeamNo", "GameNo", "OpponentNo", "GameDate", "GameTime", "FieldName", "Result"});
            Inserter stat(db, "GameStat",
                          {"TeamNo", "GameNo", "Opponent", "PlayerNo", "Shots", "Goals", "Blocks",
                           "Assists", "ShotOnGoal", "GoalsBlocked", "OverShot", "GoalsScored",
                           "QtrAvailable", "QtrPlayed", "Captain"});
            Inserter setup(db, "GameSetup",
                           {"TeamNo", "GameNo", "PlayerNo", "QtrNo", "PlaceNo", "XPos", "YPos"});
            Inserter tinfo(db, "TournamentInfo",
                           {"TeamNo", "TournamentNo", "TournamentName", "TournamentTeams",
                            "TournamentStartDate"});
            Inserter bracket(
                db, "Tournament",
                {"TeamNo", "TournamentNo", "Round", "Opp1", "Opp2", "Opp1No", "Opp2No", "Time"});
            Inserter practice(
                db, "Practice",
                {"TeamNo", "PracticeDate", "StartTime", "EndTime", "TimeSegment", "TeamMeeting"});
            Inserter agenda(db, "PracticeDrill",
                            {"RowNo", "TeamNo", "PracticeID", "DrillID", "Coach", "TeamSplit"});
            Inserter pnote(db, "PlayerNotes",
                           {"NoteID", "Note", "Checked", "TeamNo", "PlayerNo", "Priority"});
            Inserter tnote(db, "TeamNotes",
                           {"TeamNo", "Note", "Subject", "DateWritten", "DateSent", "IsEmail"});

            int practiceId = 0;
            for (int tn = 1; tn <= kTeams; ++tn) {
                // Eight teams share a season, and within it tn % 8 gives each another age and club
                // name. Team 17 gets season 2022 + 16 / 8 = 2024 and age 8 + 1 = 9, so it is
                // "Comets U9" with a cut-off of 1 August 2015. Teams 1 and 9 bear the same name in
                // earlier seasons.
                const int season = 2022 + (tn - 1) / 8;
                const int age = 8 + (tn % 8);
                const QDate start(season, 9, 1);
                team({tn,
                      QString::fromUtf8(kClubs[tn % 8]) + QStringLiteral(" U%1").arg(age),
                      QStringLiteral("Riverside SC"),
                      QStringLiteral("Coach %1").arg(tn),
                      QStringLiteral("555-01%1").arg(tn, 2, 10, QLatin1Char('0')),
                      QStringLiteral("coach%1@example.org").arg(tn),
                      QStringLiteral("0,0;1,6:00:00 PM-7:30:00 PM;0,0;1,5:30:00 PM-7:00:00 PM;0,0"),
                      kGames,
                      60,
                      kOnField,
                      true,
                      QStringLiteral("County League"),
                      QStringLiteral("Fall %1").arg(season),
                      QDate(season - age, 8, 1),
                      QStringLiteral("U%1").arg(age),
                      tn % 2 ? "B" : "G",
                      "Red",
                      "White",
                      0,
                      0,
                      kPeriods,
                      true,
                      2,
                      tn % 3 == 0,
                      150.0,
                      "3;1;0",
                      start,
                      QStringLiteral("https://example.org/standings/%1").arg(tn)});
                // As p runs from 1 to 18, each last name comes up once in a team, and so does each
                // first name, because 7 and 18 share no factor. Player 3 of team 17 is (3 + 17) %
                // 18 = 2 and (21 + 17) % 18 = 2: Liam O'Brien. Birth dates fall 20 to 343 days
                // after the cut-off, so the whole team stays within one age year.
                for (int p = 1; p <= kPlayers; ++p) {
                    player({tn, p, QString::fromUtf8(kLast[(p + tn) % kPlayers]),
                            QString::fromUtf8(kFirst[(p * 7 + tn) % kPlayers]),
                            p % 9 == 0 ? QStringLiteral("Flash") : QString(), p,
                            p == 1 ? "0;0;0;0;1" : "1;0;1;0;0",
                            QDate(season - age, 8, 1).addDays(1 + p * 19), 0, double(roll(0, 150)),
                            QString::fromUtf8(kLast[(p + tn) % kPlayers]), "Pat", "555-0199",
                            QStringLiteral("family%1.%2@example.org").arg(tn).arg(p)});
                    // Priorities from 0 in the list's order, as the player
                    // editor saves them.
                    for (int n = 1; n <= 3; ++n)
                        pnote({n, QStringLiteral("Work on first touch, item %1").arg(n), n == 1, tn,
                               p, n - 1});
                }
                // Opponent 1 is the team itself, marked IsUs. The season games below are spread
                // over numbers 2 to 12 only.
                opponent(
                    {tn, 1, QString::fromUtf8(kClubs[tn % 8]), QString(), QString(), "Red", true});
                for (int o = 2; o <= kOpponents; ++o)
                    opponent({tn, o, QStringLiteral("Opponent FC %1").arg(o),
                              QStringLiteral("Coach O%1").arg(o), "555-0123", "Blue", false});

                // One game: schedule row, a statistics row per player, a line-up.
                auto playGame = [&](int gameNo, int oppNo, const QDate& date) {
                    schedule({tn, gameNo, oppNo, date, "10:00 AM", "Field 2", 99});
                    for (int p = 1; p <= kPlayers; ++p) {
                        // Player 1 is the keeper in every game and the only one with figures in
                        // the four goalkeeping columns; the others get 0 there. Because the keeper
                        // draws extra rolls, the order of players matters to the sequence.
                        const bool keeper = p == 1;
                        stat({tn, gameNo, oppNo, p, roll(0, 4), roll(0, 10) < 2 ? roll(1, 2) : 0,
                              roll(0, 3), roll(0, 2), keeper ? roll(2, 9) : 0,
                              keeper ? roll(1, 6) : 0, keeper ? roll(0, 3) : 0,
                              keeper ? roll(0, 4) : 0, roll(0, 12) ? "1;1;1;1" : "1;1;0;0",
                              roll(1, 3), p == gameNo % kPlayers});
                    }
                    for (int q = 1; q <= kPeriods; ++q)
                        for (int place = 1; place <= kOnField; ++place) {
                            // Eleven consecutive places modulo 18 give eleven different players,
                            // so nobody stands twice in one period, and each period shifts the
                            // line-up by three. In game 30, period 1, place 1 gets 1 + 34 % 18 =
                            // 17, place 2 gets 18, place 3 wraps to 1 and place 11 gets 9.
                            const int p = 1 + (place + q * 3 + gameNo) % kPlayers;
                            setup({tn, gameNo, p, q, place, 600 + place * 300, 400 + place * 250});
                        }
                };
                // The opponent is 2 + g % 11, which stays within 2 to 12: game 1 meets number 3,
                // game 10 number 12 and game 11 number 2. Games are a week apart.
                for (int g = 1; g <= kGames; ++g)
                    playGame(g, 2 + (g % (kOpponents - 1)), start.addDays(7 * (g - 1)));
                for (int tr = 1; tr <= kTournaments; ++tr) {
                    const QDate tstart = start.addDays(60 * tr);
                    // TournamentTeams is given the number of rounds, 4, not the 16 teams.
                    tinfo({tn, tr, QStringLiteral("Autumn Cup %1").arg(tr), kRounds, tstart});
                    // The bracket as the bracket window saves it: the own team in
                    // first-round slot 1, the team's opponents 2 to 12 in the
                    // next slots, typed names in the last ones; each game's upper
                    // team moves on; every game timed.
                    Bracket b(kRounds);
                    for (int slot = 1; slot <= (1 << kRounds); ++slot) {
                        if (slot == 1)
                            b.SetTeam(slot, OpponentUsMark + QString::fromUtf8(kClubs[tn % 8]),
                                      QStringLiteral("1"));
                        else if (slot <= kOpponents)
                            b.SetTeam(slot, QStringLiteral("Opponent FC %1").arg(slot),
                                      QString::number(slot));
                        else
                            b.TypeName(slot, QStringLiteral("Cup Team %1").arg(slot));
                    }
                    // Tags and advances must be done before Rows and OwnGames read the bracket.
                    // The integer division puts two columns on each day.
                    for (const int g : b.GameIndices()) {
                        b.SetGameTag(g, GameTagText(tstart.addDays(SlotColumn(g) / 2), QTime(10, 0),
                                                    QStringLiteral("Field 2")));
                        b.Advance(g);
                    }
                    for (const TournamentRow& r : b.Rows())
                        bracket({tn, tr, r.Round, r.Opp1, r.Opp2, r.Opp1No, r.Opp2No, r.Time});
                    // The date uses the same formula as the game tag above, so the schedule and
                    // the bracket agree on the day.
                    for (const OwnBracketGame& g : b.OwnGames())
                        playGame(OwnGameNumber(tr, g.GameIndex), g.OpponentNo,
                                 tstart.addDays(SlotColumn(g.GameIndex) / 2));
                }
                for (int pr = 1; pr <= kPractices; ++pr) {
                    practice({tn, start.addDays(pr * 3), QTime(18, 0), QTime(19, 30), 15, false});
                    // Agenda rows refer to a practice by this running number, while the Practice
                    // insert passes no id. The counter therefore runs on across teams and must
                    // rise once for each practice inserted: team 2 starts at 21.
                    ++practiceId;
                    for (int row = 1; row <= 6; ++row)
                        agenda({row, tn, practiceId, drills[(row + pr) % drills.size()], "Coach",
                                row == 4});
                }
                // Odd notes count as e-mailed on the day they were written; even ones have no sent
                // date.
                for (int n = 1; n <= 10; ++n)
                    tnote({tn, QStringLiteral("Reminder %1: bring water and shin guards.").arg(n),
                           QStringLiteral("Week %1").arg(n), start.addDays(n * 7),
                           n % 2 ? QVariant(start.addDays(n * 7)) : QVariant(), n % 2 == 1});
            }
            t.commit();
        }
    }
    CloseDatabase(conn);
}

}  // namespace corvane::bench
