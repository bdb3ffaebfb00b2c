#include "schedule/tournament/qttournamentcommands.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "commands/commandregistry.h"
#include "foundation/database/treekeys.h"
#include "foundation/mainview.h"
#include "schedule/newdatadialog.h"
#include "schedule/qtschedulecommands.h"
#include "schedule/tournament/bracketwindow.h"

namespace corvane {

std::optional<TournamentEntry> AskTournamentEntry(const TournamentEntryRequest& request,
                                                  QWidget* parent) {
    NewDataDialog dlg(request.TeamNo, parent);
    dlg.setMode(NewDataMode::Tournament);
    dlg.setWindowTitle(request.Caption);
    // A name stored longer than the column (by older files) is shown whole,
    // never cut without a word: OK asks for a shorter one.
    if (request.Name.size() > dlg.TournyName->maxLength())
        dlg.TournyName->setMaxLength(int(request.Name.size()));
    dlg.TournyName->setText(request.Name);
    const int size = dlg.TournyTeams->findData(int(request.Rounds));
    if (size >= 0) dlg.TournyTeams->setCurrentIndex(size);
    if (request.StartDate.isValid()) dlg.TournyStartDate->setDate(request.StartDate);
    dlg.exec();
    if (!dlg.wasAccepted()) return std::nullopt;
    const NewDataValues& v = dlg.answer();
    return TournamentEntry{v.NewDataName, v.NewDataNumber, v.NewDataDate};
}

namespace {

TournamentEntryAsker dialogAsker(QWidget* parent) {
    return [parent](const TournamentEntryRequest& r) { return AskTournamentEntry(r, parent); };
}

// The node the commands act on: the tree's selected node, or, with none
// selected, the tournament chosen when the command was.
QString chosenNodeKey(const OpenedFor& sel) {
    MainView* view = TheMainView();
    const std::optional<TreeNode> selected = view ? view->Node() : std::nullopt;
    const QString key = selected ? selected->key : QString();
    if (!key.isEmpty() || sel.TournamentNo <= 0) return key;
    return TournamentNodeKey(sel.TeamNo, sel.TournamentNo);
}

}  // namespace

void RegisterTournamentCommands() {
    // "Tournament Bracket": the tournament pop-up, a round's pop-up and the
    // toolbar open the bracket of the tournament chosen.
    RegisterOpener(Effect::TournamentBracket, [](const CommandCall& call) {
        BracketWindow::Open(call.selection, call.parent);
    });
    RegisterOpener(Effect::AddTournament, [](const CommandCall& call) {
        ShowBranch(AddNewTournament(call.selection, dialogAsker(call.parent)));
    });
    RegisterOpener(Effect::ModifyTournament, [](const CommandCall& call) {
        ShowBranch(ModifySelectedTournament(call.selection, chosenNodeKey(call.selection),
                                            dialogAsker(call.parent)));
    });
    RegisterOpener(Effect::DeleteTournament, [](const CommandCall& call) {
        const QString key = chosenNodeKey(call.selection);
        ShowBranch(DeleteSelectedTournament(call.selection, key, ChosenNodeText(key)));
    });
}

}  // namespace corvane
