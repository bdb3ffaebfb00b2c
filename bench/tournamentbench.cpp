/*
 * Measures how long saving a full 16-team bracket takes, then checks what the save wrote.
 * TournamentBenchRows adds a tournament under a new number, saves the bracket from fullBracket
 * once per run, counts the resulting rows and deletes the tournament. A prompt raised on the way
 * counts as a failed check.
 */
#include "tournamentbench.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

#include "foundation/database/dataaccess.h"
#include "foundation/openedfor.h"
#include "mainwindow/mainwindow.h"
#include "schedule/tournament/bracketstore.h"
#include "schedule/tournament/bracketwindow.h"
#include "schedule/tournament/tournamentrecord.h"
#include "scriptedprompts.h"

namespace corvane::bench {

namespace {

constexpr qint16 kTeam = 40;

// A full 16-team bracket: the own team in slot 1 wins through to the final,
// every game dated, the other slots filled from the opponent list.
Bracket fullBracket() {
    Bracket b(4);
    b.SetTeam(1, QStringLiteral("*Own Club"), QStringLiteral("1"));
    // Opponent numbers stay within 2 to 12 and repeat: slot 2 gives 2 + 2 = 4, slot 11 gives 2 + 0
    // = 2, and slot 13 gives 4 again.
    for (int s = 2; s <= 16; ++s)
        b.SetTeam(s, QStringLiteral("Opponent FC %1").arg(2 + s % 11), QString::number(2 + s % 11));
    for (const int g : b.GameIndices())
        b.SetGameTag(g, QStringLiteral("2026-07-%1;%2:00 AM;Field %3")
                            .arg(4 + g / 100, 2, 10, QLatin1Char('0'))
                            .arg(8 + (g % 100) / 2, 2, 10, QLatin1Char('0'))
                            .arg(1 + g % 4));
    // Rounds go in order because a later pairing needs the winners of the one before. Outside the
    // pair at slot 1, the lower team goes through.
    for (int c = 0; c < 4; ++c)
        for (int s = 1; s <= b.SlotCount(c); s += 2) {
            const int upper = SlotIndex(c, s);
            b.Advance(s == 1 ? upper : upper + 1);  // the own team always wins
        }
    return b;
}

}  // namespace

QList<TournamentTiming> TournamentBenchRows(int runs) {
    ScopedScriptedPrompts quiet;
    QList<TournamentTiming> rows;
    const qint16 t = NextTournamentNumber(kTeam);
    AddTournamentRow(kTeam, {t, QStringLiteral("Bench Cup"), 4, QDate(2026, 7, 4)});
    OpenedFor on = MainWindow::instance()->selection();
    on.TeamNo = kTeam;
    on.TournamentNo = t;
    on.TournamentRounds = 4;

    TournamentTiming save{"tournament bracket: Save, 16 teams", {}, 40};
    Bracket b = fullBracket();
    for (int i = 0; i < runs; ++i) save.samples << timed([&] { SaveTourneyToMainView(b, on); });
    rows << save;

    // The tournament's games are found by number range, for example 3000 to 3999 for tournament 3.
    QSqlQuery q = Exec(QStringLiteral("SELECT COUNT(*) FROM Schedule WHERE TeamNo = ? AND "
                                      "GameNo BETWEEN ? AND ?"),
                       {kTeam, t * 1000, t * 1000 + 999});
    const int own = q.next() ? q.value(0).toInt() : 0;
    // The own team plays once in each of four rounds, and the whole bracket has 8 + 4 + 2 + 1 = 15
    // games. A mismatch is only printed; the timings are still returned.
    if (own != 4 || ReadTournamentRows(kTeam, t).size() != 15 || !quiet.asked.isEmpty())
        QTextStream(stderr) << "corvane_bench: the bracket save wrote " << own
                            << " schedule games: " << quiet.lastText() << "\n";
    // Has to follow the counts, which read the rows it removes.
    DeleteTournament(kTeam, t);
    return rows;
}

}  // namespace corvane::bench
