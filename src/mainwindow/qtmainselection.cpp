// The selection: clicks on the tree of teams choose the current team, game,
// tournament or round; clicks on the player grid choose the current player;
// right presses show the pop-up menus (on the tree, for the node under the
// pointer, chosen first); a tournament node renamed in place
// renames the tournament.
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>

#include "commands/commandregistry.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/treekeys.h"
#include "foundation/prompts.h"
#include "foundation/trace.h"
#include "game/gamefuncs.h"
#include "game/gamerules.h"
#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/qtcommands.h"

namespace corvane {

namespace {

// TournamentTeams of the tournament as a 16-bit number; an empty or
// missing value does not convert.
qint16 TournamentRounds(qint16 teamNo, qint16 tournamentNo) {
    const QString text = GetDBData(QStringLiteral("TournamentInfo"),
                                   {{"TeamNo", teamNo}, {"TournamentNo", tournamentNo}},
                                   QStringLiteral("TournamentTeams"));
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok) CV_RAISE(Err::TypeMismatch, QStringLiteral("Type mismatch"));
    return ToInt16(d);
}

qint16 TournamentGameNo(qint16 tournamentNo) {
    const int g = tournamentNo * 1000;
    return CheckedInt16(g);
}

}  // namespace

void MainWindow::TeamTree_NodeClick(const QString& key) {
    const QString text = TeamTree_->Exists(key) ? TeamTree_->Text(key) : QString();
    Traced("TeamTree_NodeClick", TraceParams({{"Node", text}}), [&] { NodeClickAs(key); });
}

void MainWindow::TeamTree_NodeReached(const QString& key) {
    const QString chosen = NodeKindOf(key) == NodeKind::Detail ? TeamTree_->ParentKey(key) : key;
    if (chosen.isEmpty()) return;
    Traced("TeamTree_NodeClick", TraceParams({{"Node", TeamTree_->Text(chosen)}}),
           [&] { NodeClickAs(chosen); });
}

void MainWindow::NodeClickAs(const QString& key) {
    // The toolbar's "Tournament Bracket" applies to tournaments and rounds only.
    auto tournamentButton = [this](bool on) {
        commands_->setGroupEnabled(EnableGroup::TournamentNode, on);
    };
    // Loads the key's team when it is not the current one; false when the
    // load did not make it current (its settings could not be read).
    auto loadTeamOf = [this](qint16 teamNo) {
        if (teamNo == chosen_.TeamNo) return true;
        chosen_.TeamNo = teamNo;
        LoadTeam(teamNo);
        return chosen_.TeamNo == teamNo;
    };
    switch (NodeKindOf(key)) {
        case NodeKind::Team: {
            chosen_.TournamentNo = 0;
            const qint16 teamNo = NullToInt(TeamTree_->Tag(key));
            if (teamNo != chosen_.TeamNo) {
                chosen_.TeamNo = teamNo;
                LoadTeam(teamNo);
            } else {
                chosen_.GameNo = 0;
                SelectGame();
            }
            tournamentButton(false);
            break;
        }
        case NodeKind::Game: {
            if (!loadTeamOf(KeyTailNumber(key))) return;
            const qint16 gameNo = KeyLeadNumber(key);
            if (gameNo != chosen_.GameNo) {
                chosen_.TournamentNo = 0;
                chosen_.GameNo = gameNo;
                SelectGame();
            }
            tournamentButton(false);
            break;
        }
        case NodeKind::Tournament: {
            if (!loadTeamOf(KeyLeadNumber(key))) return;
            chosen_.TournamentNo = KeyTailNumber(key);
            chosen_.TournamentRounds =
                TournamentRounds(chosen_.TeamNo, chosen_.TournamentNo);
            chosen_.GameNo = TournamentGameNo(chosen_.TournamentNo);
            SelectGame();
            tournamentButton(true);
            break;
        }
        case NodeKind::Round: {
            if (!loadTeamOf(KeyTailNumber(key))) return;
            const qint16 gameNo = KeyLeadNumber(key);
            // A rebuild of the tree leaves the round's game chosen without its
            // tournament: the round is chosen again then.
            const qint16 tournamentNo = KeyTailNumber(TeamTree_->ParentKey(key));
            if (gameNo != chosen_.GameNo || tournamentNo != chosen_.TournamentNo) {
                chosen_.TournamentNo = tournamentNo;
                chosen_.TournamentRounds = TournamentRounds(chosen_.TeamNo, chosen_.TournamentNo);
                chosen_.GameNo = gameNo;
                SelectGame();
            }
            tournamentButton(true);
            break;
        }
        case NodeKind::Detail: {
            const QString parent = TeamTree_->ParentKey(key);
            if (parent.isEmpty())
                CV_RAISE(Err::NoObject, QStringLiteral("Object variable not set"));
            TeamTree_->Select(parent);
            NodeClickAs(parent);
            break;
        }
    }
}

void MainWindow::ShowPopup(QMenu* menu) {
    menu->popup(QCursor::pos());
}

void MainWindow::TeamTree_MouseDown(int button, int shift, int x, int y) {
    Traced("TeamTree_MouseDown",
           TraceParams({{"Button", button}, {"Shift", shift}, {"X", x}, {"Y", y}}), [&] {
               if (button != 2) return;
               // The tree has made the node under the pointer the selected one
               // (a detail node hands that on to its game). A press beside every
               // node, or with nothing selected, opens no menu.
               if (!TeamTree_->itemAt(QPoint(x, y))) return;
               const QString key = TeamTree_->SelectedKey();
               if (key.isEmpty()) return;
               QMenu* menu = commands_->prepareTreePopup(key, TeamTree_->ParentKey(key), [this] {
                   return CheckGameStatus(chosen_.TeamNo, chosen_.GameNo);
               });
               if (menu) ShowPopup(menu);  // none for a detail node
           });
}

void MainWindow::TeamTree_BeforeLabelEdit(const QString& key) {
    OldNodeText = TeamTree_->Text(key);
}

void MainWindow::TeamTree_AfterLabelEdit(const QString& key, const QString& newText) {
    if (newText == OldNodeText) return;
    if (NodeKindOf(key) != NodeKind::Tournament) return;
    // The edited node names its own team and tournament.
    const Where tournament{{"TeamNo", KeyLeadNumber(key)}, {"TournamentNo", KeyTailNumber(key)}};
    PutDBData(QStringLiteral("TournamentInfo"), tournament, QStringLiteral("TournamentName"),
              newText);
    // A name that was refused leaves the node as the database has it.
    if (NullToText(GetDBValue(QStringLiteral("TournamentInfo"), tournament,
                              QStringLiteral("TournamentName"))) != newText &&
        TeamTree_->Exists(key))
        TeamTree_->SetText(key, OldNodeText);
}

void MainWindow::MainGrid_Click() {
    Traced("MainGrid_Click", QString(), [&] {
        chosen_.PlayerNo = ToInt16(MainGridRowData(CurrentGridRow()));
        EnablePlayerMenus();
        FillPlayerData();
    });
}

void MainWindow::MainGrid_DblClick() {
    Traced("MainGrid_DblClick", QString(), [&] {
        chosen_.PlayerNo = ToInt16(MainGridRowData(CurrentGridRow()));
        if (chosen_.GameNo % 100 != 0) {
            // The statistics dialog, once its subsystem has registered it,
            // starts on the player double-clicked.
            if (const Opener* found = FindOpener(Effect::GameStatistics)) {
                const Opener open = *found;
                const Command statistics{Effect::GameStatistics};
                const OpenedFor on = selection();
                open(CommandCall{statistics, this, on, on.PlayerNo});
            }
        } else {
            prompts().message(QStringLiteral("No Game Selected"),
                              QStringLiteral("Select the game in which to add statistics."),
                              MsgIcon::Critical, MsgButtons::Ok, this);
        }
    });
}

void MainWindow::MainGrid_MouseDown(int button, int shift, int x, int y) {
    Traced("MainGrid_MouseDown",
           TraceParams({{"Button", button}, {"Shift", shift}, {"X", x}, {"Y", y}}), [&] {
               if (CurrentGridRow() > 0 && button == 2)
                   ShowPopup(PopupMenu(QStringLiteral("GridMnu")));
               else
                   chosen_.PlayerNo = ToInt16(MainGridRowData(CurrentGridRow()));
           });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MainGrid_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::RightButton) {
            // The menu acts on the player of the last left click: a right
            // press leaves the current row alone.
            const QPoint p = e->position().toPoint();
            MainGrid_MouseDown(2, ShiftState(e->modifiers()), p.x(), p.y());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace corvane
