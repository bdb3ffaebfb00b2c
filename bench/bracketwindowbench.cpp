/*
 * Times how long the tournament bracket window takes to open and draw. The function inserts a
 * tournament inside a transaction that it does not commit, points a copy of the main window's
 * selection at it, then opens, paints and deletes the window once per run. The main window must
 * already exist, since its selection is read without a check.
 */
#include "bracketwindowbench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "foundation/database/dataaccess.h"
#include "foundation/openedfor.h"
#include "mainwindow/mainwindow.h"
#include "schedule/tournament/bracketcanvaswidget.h"
#include "schedule/tournament/bracketwindow.h"
#include "scriptedprompts.h"

namespace corvane::bench {

QList<BracketWindowRow> BracketWindowBenchRows(int runs) {
    ScopedScriptedPrompts quiet;
    // A 16-team tournament of team 2 with its whole first round entered and
    // every game timed, written for the measurement and taken back after.
    // Slots past the team's 12 opponents hold typed names, as the bracket
    // window stores them.
    auto number = [](int slot) { return slot <= 12 ? QString::number(slot) : QString(); };
    Transaction t;
    Exec(
        "INSERT INTO TournamentInfo (TeamNo, TournamentNo, TournamentName, TournamentTeams, "
        "TournamentStartDate) VALUES (2, 30, 'Bench Cup', 4, '2024-06-01')");
    int round = 0;
    // Column c holds 8, 4, 2 and then 1 game, keyed c * 100 + s with s odd: 1 to 15, 101 to 107,
    // 201 and 203, and 301. Only column 0 names teams.
    for (int c = 0; c < 4; ++c)
        for (int s = 1; s < (16 >> c); s += 2) {
            round = c * 100 + s;
            const bool first = c == 0;
            Exec(
                "INSERT INTO Tournament (TeamNo, TournamentNo, Round, Time, Opp1, Opp1No, Opp2, "
                "Opp2No) VALUES (2, 30, ?, ?, ?, ?, ?, ?)",
                {round, QString("2024-06-0%1;0%2:00 PM;Field %3").arg(c + 1).arg(s % 9).arg(s),
                 first ? QString("Team %1").arg(s) : QString(), first ? number(s) : "",
                 first ? QString("Team %1").arg(s + 1) : QString(), first ? number(s + 1) : ""});
        }
    OpenedFor on = MainWindow::instance()->selection();
    on.TeamNo = 2;
    on.TournamentNo = 30;
    on.TournamentRounds = 4;
    on.GameNo = 30000;

    BracketWindowRow open{"bracket window, 16 teams, opened and drawn", {}, 60};
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        BracketWindow* w = BracketWindow::Open(on);
        QApplication::processEvents();
        w->TournyScreen->repaint();
        // The sample ends before the window is deleted. The second processEvents clears what the
        // deletion leaves queued, so the next run does not pay for it.
        open.samples << timer.nsecsElapsed() / 1e6;
        delete w;
        QApplication::processEvents();
    }
    if (!quiet.asked.isEmpty())
        QTextStream(stderr) << "corvane_bench: the bracket window asked: " << quiet.lastText()
                            << "\n";
    return {open};
}

}  // namespace corvane::bench
