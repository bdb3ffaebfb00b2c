#include "schedule/qtschedulecommands.h"
#include "commands/commandregistry.h"
#include "foundation/database/treekeys.h"
#include "foundation/mainview.h"
#include "schedule/gamecommands.h"
#include "schedule/monthschedulewindow.h"
#include "schedule/newdatadialog.h"
#include "schedule/opponentdialog.h"

namespace corvane {

namespace {

GameEntryAsker dialogAsker(QWidget* parent) {
    return [parent](const GameEntryRequest& r) { return AskGameEntry(r, parent); };
}

// The node of the game the coach chose: the tree's selected node; with none
// selected (a rebuild of the tree leaves it so), the node of the game chosen
// when the command was, a game's or a round's by its number, while the tree
// shows it. Empty when no game's node can be named.
QString chosenNodeKey(const OpenedFor& sel) {
    MainView* view = TheMainView();
    if (!view) return QString();
    if (const std::optional<TreeNode> selected = view->Node()) return selected->key;
    if (sel.GameNo <= 0 || sel.GameNo % 100 == 0) return QString();
    const QString chosen = IsRegularGame(sel.GameNo) ? GameNodeKey(sel.GameNo, sel.TeamNo)
                                                     : RoundNodeKey(sel.GameNo, sel.TeamNo);
    return view->Node(chosen) ? chosen : QString();
}

}  // namespace

std::optional<QString> ChosenNodeText(const QString& key) {
    MainView* view = TheMainView();
    const std::optional<TreeNode> node = view && !key.isEmpty() ? view->Node(key) : std::nullopt;
    return node ? std::optional<QString>(node->text) : std::nullopt;
}

void ShowBranch(const std::optional<BranchRebuild>& branch) {
    MainView* view = TheMainView();
    if (branch && view) view->AddBranch(branch->Team, branch->GoneGame, branch->Chosen);
}

void RegisterScheduleCommands() {
    RegisterOpener(Effect::OpponentList, [](const CommandCall& call) {
        if (call.selection.TeamNo > 0) ShowOpponentList(call.selection.TeamNo, call.parent);
    });
    RegisterOpener(Effect::MonthCalendar, [](const CommandCall& call) {
        if (call.selection.TeamNo > 0)
            MonthScheduleWindow::Open(call.selection.TeamNo, call.parent);
    });
    RegisterOpener(Effect::ScheduleGame, [](const CommandCall& call) {
        if (call.selection.TeamNo > 0)
            ShowBranch(ScheduleNewGame(call.selection, dialogAsker(call.parent)));
    });
    RegisterOpener(Effect::RescheduleGame, [](const CommandCall& call) {
        ShowBranch(RescheduleSelectedGame(call.selection, chosenNodeKey(call.selection),
                                          dialogAsker(call.parent)));
    });
    RegisterOpener(Effect::DeleteGame, [](const CommandCall& call) {
        const QString key = chosenNodeKey(call.selection);
        ShowBranch(
            DeleteSelectedGame(call.selection, key, ChosenNodeText(key).value_or(QString())));
    });
}

}  // namespace corvane
