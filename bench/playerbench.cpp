/*
 * Times the player editor and the notes report for one team, using the main window's selection
 * with its team number replaced. The first three measurements run on the team as stored. The
 * fourth adds a player with a huge name, so it comes last and removes that row again, which keeps
 * the name out of the other figures.
 */
#include "playerbench.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include "foundation/database/dataaccess.h"
#include "foundation/openedfor.h"
#include "foundation/print/previewwindow.h"
#include "mainwindow/mainwindow.h"
#include "players/playerinfodialog.h"
#include "players/playernotesprint.h"

namespace corvane::bench {

QList<PlayerTiming> PlayerTimings(int runs, qint16 teamNo) {
    OpenedFor sel = MainWindow::instance()->selection();
    sel.TeamNo = teamNo;
    PlayerTiming opening{QStringLiteral("player editor, opening (18 players)"), {}, 30};
    PlayerTiming switching{QStringLiteral("player editor, switching player"), {}, 30};
    PlayerTiming notes{QStringLiteral("player notes of a team, to preview"), {}, 300};
    for (int i = 0; i < runs; ++i) {
        // Held outside the timed lambda, so the editor lives on for the switch below and its
        // destruction is not measured.
        std::unique_ptr<PlayerInfoDialog> editor;
        opening.samples << timed([&] {
            editor = std::make_unique<PlayerInfoDialog>(sel);
            editor->show();
            QApplication::processEvents();
        });
        // Back to the first player outside the sample, so that the switch below is always a real
        // change.
        editor->CPlayer->setCurrentIndex(0);
        QApplication::processEvents();
        switching.samples << timed([&] {
            // Never gives index 0: with 18 entries, i = 0 gives 1, i = 16 gives 17 and i = 17
            // gives 1 again. The list needs at least two players, or the divisor would be zero.
            editor->CPlayer->setCurrentIndex(1 + i % (editor->CPlayer->count() - 1));
            QApplication::processEvents();
        });
        editor->close();
    }
    const NotesJob job{teamNo, QStringLiteral("Team %1").arg(teamNo), nullptr};
    for (int i = 0; i < runs; ++i)
        notes.samples << timed([&] {
            FilePrintNotesSub(job, true);
            QApplication::processEvents();
        });
    if (PreviewWindow* preview = PreviewWindow::existing()) preview->close();
    // The same team with one more player whose last name runs to 100,000
    // characters, as an older or imported file may hold; gone again after.
    PlayerTiming longName{
        QStringLiteral("player editor with a 100,000-character name"), {}, opening.target};
    // Far above the numbers of an 18-player team, yet within a qint16, which ends at 32767.
    const qint16 longNo = 32000;
    Exec(QStringLiteral("INSERT INTO [Player] ([TeamNo], [PlayerNo], [PlayerLastName], "
                        "[PlayerFirstName]) VALUES (?, ?, ?, ?)"),
         {teamNo, longNo, QString(100000, QLatin1Char('L')), QStringLiteral("Long")});
    for (int i = 0; i < runs; ++i) {
        std::unique_ptr<PlayerInfoDialog> editor;
        // This sample covers the opening and the switch to the long name together, though its
        // target is that of an opening alone.
        longName.samples << timed([&] {
            editor = std::make_unique<PlayerInfoDialog>(sel);
            editor->show();
            QApplication::processEvents();
            // The long name in the boxes, not only in the list.
            editor->CPlayer->setCurrentIndex(editor->CPlayer->findData(longNo));
            QApplication::processEvents();
        });
        editor->close();
    }
    Exec(QStringLiteral("DELETE FROM [Player] WHERE [TeamNo] = ? AND [PlayerNo] = ?"),
         {teamNo, longNo});
    return {opening, switching, notes, longName};
}

}  // namespace corvane::bench
