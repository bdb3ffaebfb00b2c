// The main window's menus, pop-up menus and toolbar, with the procedures
// that switch their items as the selection changes. The commands behind the
// items are wired where those windows exist; until then an item only shows
// its state.
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "foundation/trace.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/qticons.h"

namespace corvane {

namespace {

struct MenuSpec {
    const char* name;
    const char* caption;
    bool startsEnabled = true;
};

}  // namespace

QAction* MainForm::Item(const QString& name) const {
    QAction* a = items_.value(name);
    if (!a) CV_RAISE(Err::InvalidName, QStringLiteral("Menu item not found: ") + name);
    return a;
}

QAction* MainForm::ToolbarButton(const QString& key) const {
    return buttons_.value(key);
}
QAction* MainForm::PrintEntry(const QString& key) const {
    return entries_.value(key);
}
QMenu* MainForm::PopupMenu(const QString& name) const {
    return popups_.value(name);
}

void MainForm::BuildMenus() {
    auto addMenu = [this](QMenu* parent, const char* name, const char* caption) {
        QMenu* m = parent ? parent->addMenu(QLatin1String(caption))
                          : menuBar()->addMenu(QLatin1String(caption));
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        items_.insert(QLatin1String(name), m->menuAction());
        return m;
    };
    auto addItem = [this](QMenu* menu, const MenuSpec& spec) {
        QAction* a = menu->addAction(QLatin1String(spec.caption));
        a->setObjectName(QLatin1String(spec.name));
        a->setEnabled(spec.startsEnabled);
        items_.insert(QLatin1String(spec.name), a);
        return a;
    };
    auto addLine = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QLatin1String(name));
    };

    QMenu* file = addMenu(nullptr, "FileMnu", "File");
    connect(addItem(file, {"FileExit", "Exit"}), &QAction::triggered, this, [this] { close(); });

    QMenu* team = addMenu(nullptr, "DataMnu", "Team");
    QMenu* tourney = addMenu(team, "DataTournamentMnu", "Tournament");
    addItem(tourney, {"DataSetTournament", "Add New"});
    addItem(team, {"ViewFees", "Fee Management"});
    QMenu* view = addMenu(team, "ViewMnu", "View");
    addItem(view, {"mDataStandings", "Standings"});

    QMenu* game = addMenu(nullptr, "GameMnu", "Game");
    addItem(game, {"DataSetupGame", "Game Lineup"});
    addItem(game, {"mGameNotes", "Game Notes", false});
    addLine(game, "GameLine2");
    addItem(addMenu(game, "mGamePreviewMnu", "Print Preview"),
            {"FilePreviewSheet", "Stat Sheet", false});
    addItem(addMenu(game, "mGamePrintMnu", "Print"), {"FilePrintSheet", "Stat Sheet", false});
    addLine(game, "GameLine3");
    addItem(game, {"mGameSendResults", "Send Results", false});
    addLine(game, "GameLine4");
    addItem(game, {"GameReschedule", "Reschedule Game"});
    addItem(game, {"GameDelGame", "Delete Game"});

    QMenu* player = addMenu(nullptr, "PlayerMnu", "Player");
    addItem(player, {"DataUpdatePlayer", "Update Player Stats", false});
    addLine(player, "mPlayerLine2");
    QMenu* preview = addMenu(player, "FilePreviewMnu", "Print Preview");
    addItem(preview, {"FilePreviewPlayer", "Player Stats"});
    addItem(preview, {"FilePreviewNotes", "Player Notes"});
    QMenu* print = addMenu(player, "FilePrintMnu", "Print");
    addItem(print, {"FilePrintPlayer", "Player Stats"});
    addItem(print, {"FilePrintNotes", "Player Notes"});

    // The pop-up menus belong to the menu bar but are hidden from it when the
    // window loads; they are shown at the pointer only.
    auto addPopup = [&](const char* name, const char* caption) {
        QMenu* m = addMenu(nullptr, name, caption);
        popups_.insert(QLatin1String(name), m);
        return m;
    };
    addItem(addPopup("GridMnu", "GridMenu"), {"GrdUpdatePlayer", "Update Player Stats", false});
    addItem(addPopup("TreeTeamMnu", "TreeTeamMenu"), {"TeamAddTourny", "Add New Tournament"});
    addItem(addPopup("TreeTournyMnu", "TreeTournyMnu"),
            {"TeamSetTournament", "Add New Tournament"});
    QMenu* treeGame = addPopup("TreeGameMnu", "TreeGameMnu");
    addItem(treeGame, {"TreeGameTourny", "Tournament Bracket"});
    addItem(treeGame, {"GameNotes", "Game Notes"});
    addLine(treeGame, "TreeGameLine1");
    addItem(treeGame, {"GameSendResults", "Send Game Results"});
}

void MainForm::BuildToolbar() {
    MainTB_ = addToolBar(QStringLiteral("MainTB"));
    MainTB_->setObjectName(QStringLiteral("MainTB"));
    MainTB_->setMovable(false);
    MainTB_->setFloatable(false);
    MainTB_->setIconSize(QSize(32, 32));
    MainTB_->setContextMenuPolicy(Qt::PreventContextMenu);
    auto addButton = [this](const char* key, const char* tip) {
        QAction* a = MainTB_->addAction(ToolbarImage(QLatin1String(key)), QString());
        a->setObjectName(QStringLiteral("MainTB_") + QLatin1String(key));
        a->setData(QLatin1String(key));
        a->setToolTip(QLatin1String(tip));
        buttons_.insert(QLatin1String(key), a);
        return a;
    };
    addButton("TeamTournament", "Tournament Bracket");
    addButton("TeamStandings", "Team Standings (Web-Site)");
    MainTB_->addSeparator();
    addButton("GameLineUp", "View/Modify Line-up for Selected Game");
    addButton("GameNotes", "Notes for Selected Game");
    addButton("GameStats", "Enter Game Statistics");
    MainTB_->addSeparator();

    // The Print button drops down its list of printouts; its face does nothing.
    auto* printMenu = new QMenu(this);
    printMenu->setObjectName(QStringLiteral("MainTB_PrintMenu"));
    auto addEntry = [&](const char* key, const char* text) {
        QAction* a = printMenu->addAction(QLatin1String(text));
        a->setObjectName(QStringLiteral("Print_") + QLatin1String(key));
        a->setData(QLatin1String(key));
        entries_.insert(QLatin1String(key), a);
    };
    addEntry("GamePrintStatSheet", "Blank Stat Sheet");
    printMenu->addSeparator();
    addEntry("PlayerPrintStats", "Player Statistics");
    addEntry("PlayerPrintNotes", "Player Notes");
    auto* printButton = new QToolButton(MainTB_);
    printButton->setObjectName(QStringLiteral("MainTB_PrintButton"));
    printButton->setIcon(ToolbarImage(QStringLiteral("Print")));
    printButton->setMenu(printMenu);
    printButton->setPopupMode(QToolButton::MenuButtonPopup);
    QAction* print = MainTB_->addWidget(printButton);
    print->setObjectName(QStringLiteral("MainTB_Print"));
    print->setData(QStringLiteral("Print"));
    buttons_.insert(QStringLiteral("Print"), print);
}

void MainForm::EnablePlayerMenus() {
    Traced("EnablePlayerMenus", QString(), [&] {
        const bool singleGame = App.CurrentGameNo % 100 != 0;
        Item(QStringLiteral("DataUpdatePlayer"))->setEnabled(singleGame);
        Item(QStringLiteral("GrdUpdatePlayer"))->setEnabled(singleGame);
        for (const char* name :
             {"FilePreviewPlayer", "FilePreviewNotes", "FilePrintPlayer", "FilePrintNotes"})
            Item(QLatin1String(name))->setEnabled(true);
        entries_.value(QStringLiteral("PlayerPrintStats"))->setEnabled(true);
        entries_.value(QStringLiteral("PlayerPrintNotes"))->setEnabled(true);
    });
}

void MainForm::DisablePlayerMenus() {
    Traced("DisablePlayerMenus", QString(), [&] {
        for (const char* name : {"DataUpdatePlayer", "GrdUpdatePlayer", "FilePreviewPlayer",
                                 "FilePreviewNotes", "FilePrintPlayer", "FilePrintNotes"})
            Item(QLatin1String(name))->setEnabled(false);
        entries_.value(QStringLiteral("PlayerPrintStats"))->setEnabled(false);
        entries_.value(QStringLiteral("PlayerPrintNotes"))->setEnabled(false);
    });
}

void MainForm::EnableGameCommands(bool singleGame, bool sendResults) {
    for (const char* name : {"DataSetupGame", "mGameNotes", "FilePreviewSheet", "FilePrintSheet",
                             "GameReschedule", "GameDelGame", "GameNotes"})
        Item(QLatin1String(name))->setEnabled(singleGame);
    for (const char* key : {"GameStats", "GameLineUp", "GameNotes"})
        buttons_.value(QLatin1String(key))->setEnabled(singleGame);
    entries_.value(QStringLiteral("GamePrintStatSheet"))->setEnabled(singleGame);
    Item(QStringLiteral("GameSendResults"))->setEnabled(sendResults);
    Item(QStringLiteral("mGameSendResults"))->setEnabled(sendResults);
}

}  // namespace corvane
