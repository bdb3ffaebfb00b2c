// The line-up window's menus: the game menu (save, delete, print, notes,
// exit), the copy menu and the player pop-up, and the commands they open.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "commands/commandregistry.h"
#include "foundation/trace.h"
#include "game/lineupsheet.h"
#include "game/lineupwindow.h"

namespace corvane {

// The window is the parent and the model's own game is the selection, so a command started here
// works on the game this window shows, whatever the main window has chosen.
void LineupWindow::runOpener(const Command& command) {
    RunOpener(CommandCall{command, this, model_.openedFor()});
}

// Starts from the same selection as runOpener but overwrites its PlayerNo, so the opener gets the
// window's game together with the player passed in. It calls RunOpener itself because runOpener
// takes only a command and leaves no room to set the player.
void LineupWindow::handOnPlayer(qint16 playerNo) {
    const Command taken{Effect::LineupPlayerTaken, Check::None, false, {}};
    CommandCall call{taken, this, model_.openedFor()};
    call.selection.PlayerNo = playerNo;
    RunOpener(call);
}

// Whether the stat sheet and notes entries are on is looked up once, while the menus are built.
// Their openers therefore have to be registered before this runs, or the entries stay grey here
// even if an opener is added later.
void LineupWindow::buildMenus() {
    // Returns the action it was given, so that creating, naming and storing an entry fit in one
    // expression.
    auto named = [](QAction* a, const char* name) {
        a->setObjectName(QLatin1String(name));
        return a;
    };
    GameMnu = menuBar()->addMenu(QStringLiteral("&Game"));
    GameMnu->setObjectName(QStringLiteral("GameMnu"));
    GameSave = named(GameMnu->addAction(QStringLiteral("&Save Setup")), "GameSave");
    connect(GameSave, &QAction::triggered, this, [this] { GameSave_Click(); });
    GameDelete = named(GameMnu->addAction(QStringLiteral("&Delete Setup")), "GameDelete");
    connect(GameDelete, &QAction::triggered, this, [this] { GameDelete_Click(); });
    GameMnu->addSeparator();
    QMenu* print = GameMnu->addMenu(QStringLiteral("&Print"));
    QMenu* preview = GameMnu->addMenu(QStringLiteral("Pre&view"));
    GamePrintLineup = named(print->addAction(QStringLiteral("Lineup")), "GamePrintLineup");
    GamePrintStatSheet =
        named(print->addAction(QStringLiteral("Stat Sheet")), "GamePrintStatSheet");
    GamePreviewLineup = named(preview->addAction(QStringLiteral("Lineup")), "GamePreviewLineup");
    GamePreviewStatSheet =
        named(preview->addAction(QStringLiteral("Stat Sheet")), "GamePreviewStatSheet");
    // The line-up sheet prints what the window holds, unsaved changes too.
    const std::pair<QAction*, bool> lineupEntries[] = {{GamePrintLineup, false},
                                                       {GamePreviewLineup, true}};
    for (const auto& entry : lineupEntries) {
        // A copy of the flag, captured by value: the array and its entries are gone by the time
        // the action is triggered. Inside the loop it hides the preview menu of the same name.
        const bool preview = entry.second;
        connect(entry.first, &QAction::triggered, this, [this, preview] {
            // Turns true only after the sheet is filled from the model, so a traced step that
            // ended early prints nothing rather than an empty sheet.
            bool read = false;
            LineupSheetData sheet;
            Traced(QStringLiteral("GamePrintSetupSub"), TraceParams({{"lcIsPreview", preview}}),
                   [&] {
                       sheet = LineupSheetFromModel(model_);
                       read = true;
                   });
            if (read) PrintLineupSheet(sheet, preview, this);
        });
    }
    // The stat sheet and the notes are the main window's commands, run on
    // the window's own game; each is on while its opener is registered.
    const std::pair<QAction*, bool> statEntries[] = {{GamePrintStatSheet, false},
                                                     {GamePreviewStatSheet, true}};
    for (const auto& entry : statEntries) {
        entry.first->setEnabled(FindOpener(Effect::PrintStatSheet) != nullptr);
        const bool preview = entry.second;
        connect(entry.first, &QAction::triggered, this, [this, preview] {
            // One effect serves both entries; the third field tells the opener whether to preview
            // (true) or print (false).
            runOpener({Effect::PrintStatSheet, Check::None, preview, {}});
        });
    }
    GameGameNotes = named(GameMnu->addAction(QStringLiteral("Game &Notes")), "GameGameNotes");
    GameGameNotes->setEnabled(FindOpener(Effect::GameNotes) != nullptr);
    connect(GameGameNotes, &QAction::triggered, this, [this] {
        Traced(QStringLiteral("GameGameNotes_Click"), QString(), [&] {
            runOpener({Effect::GameNotes, Check::None, false, {}});
        });
    });
    GameCaptainHistory =
        named(GameMnu->addAction(QStringLiteral("&Captain History")), "GameCaptainHistory");
    connect(GameCaptainHistory, &QAction::triggered, this, [this] { GameCaptainHistory_Click(); });
    GameMnu->addSeparator();
    GameExit = named(GameMnu->addAction(QStringLiteral("E&xit")), "GameExit");
    // Goes through QWidget::close, so Exit raises the same close event as the window's own close
    // button, and whatever handles that event applies to both.
    connect(GameExit, &QAction::triggered, this, &QWidget::close);

    CopyMnu = menuBar()->addMenu(QStringLiteral("&Copy"));
    CopyMnu->setObjectName(QStringLiteral("CopyMnu"));
    // Each entry copies that period INTO the period shown.
    for (int q = 1; q <= lineup::Periods; ++q) {
        // The array is indexed by period number from 1, so it needs Periods + 1 slots and slot 0
        // is not filled here.
        CopyFromQ[q] = CopyMnu->addAction(QStringLiteral("Copy from ") + periodName(q));
        CopyFromQ[q]->setObjectName(QStringLiteral("CopyFromQ%1").arg(q));
        CopyFromQ[q]->setEnabled(false);  // until a period is shown
        // The period is captured by value, so each entry keeps its own: the second one calls
        // CopyFromQ_Click(2) however far the loop has run.
        connect(CopyFromQ[q], &QAction::triggered, this, [this, q] { CopyFromQ_Click(q); });
    }

    // Owned by the window but not added to the menu bar, so it appears only when code pops it up.
    playerMenu = new QMenu(QStringLiteral("NA"), this);
    playerMenu->setObjectName(QStringLiteral("NAmnu"));
    captainAction = named(playerMenu->addAction(QStringLiteral("Mark as Captain")), "NACaptain");
    availableAction = named(playerMenu->addAction(QStringLiteral("Available")), "NAA");
    notAvailableAction = named(playerMenu->addAction(QStringLiteral("NOT available")), "NANA");
    playerMenu->addSeparator()->setObjectName(QStringLiteral("NALine1"));
    historyAction =
        named(playerMenu->addAction(QStringLiteral("Play Time History")), "NAPTHistory");
    // The four handlers are given no player number; the menu itself does not tell them which
    // player was meant.
    connect(captainAction, &QAction::triggered, this, [this] { toggleCaptain(); });
    connect(availableAction, &QAction::triggered, this, [this] { markAvailable(); });
    connect(notAvailableAction, &QAction::triggered, this, [this] { markNotAvailable(); });
    connect(historyAction, &QAction::triggered, this, [this] { showPlayTimeHistory(); });
}

}  // namespace corvane
