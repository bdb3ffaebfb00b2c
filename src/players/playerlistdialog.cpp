/*
 * Offers the players that ImportCandidates finds for one team and copies the chosen one into it.
 * The constructor builds the controls and fills the list, storing on each entry the numbers that
 * identify its player. Adding reads those numbers back, copies the player, then refreshes the
 * player editor if it is open, the main view and this list. The dialog stays open afterwards, so
 * several players can be added in turn.
 */
#include "players/playerlistdialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/mainview.h"
#include "foundation/prompts.h"
#include "foundation/trace.h"
#include "players/namerules.h"
#include "players/playerinfodialog.h"
#include "players/playerrecord.h"
#include "version.h"

namespace corvane {

namespace {
// Each entry carries its team and player apart, so numbers of 100 and above
// stay themselves.
constexpr int TeamRole = Qt::UserRole;
constexpr int PlayerRole = Qt::UserRole + 1;
// The name without the team suffix, for the confirmation: an entry shown as "Lee (Hawks)" is
// reported as "Lee has been added."
constexpr int NameRole = Qt::UserRole + 2;
}  // namespace

PlayerListDialog::PlayerListDialog(qint16 teamNo, QWidget* parent)
    : QDialog(parent), teamNo_(teamNo) {
    setObjectName("dlgPlayerList");
    setWindowTitle(QStringLiteral("Players List"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    PlayerList = new QListWidget(this);
    PlayerList->setObjectName("PlayerList");
    PlayerList->setMinimumSize(3495 / 15, 3375 / 15);
    OKButton = new QPushButton(QStringLiteral("Add"), this);
    OKButton->setObjectName("OKButton");
    CancelButton = new QPushButton(QStringLiteral("Close"), this);
    CancelButton->setObjectName("CancelButton");
    for (QPushButton* b : {OKButton, CancelButton}) {
        // Keeps Enter in the list from pressing a button, which QDialog would otherwise do with an
        // auto-default one.
        b->setAutoDefault(false);
        b->setMinimumWidth(1215 / 15);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CancelButton);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(360 / 15, 240 / 15, 360 / 15, 240 / 15);
    v->addWidget(PlayerList, 1);
    v->addSpacing(20);
    v->addLayout(buttons);
    v->setSizeConstraint(QLayout::SetFixedSize);
    // The list, then the buttons from left to right.
    setTabOrder(PlayerList, CancelButton);
    setTabOrder(CancelButton, OKButton);

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this,
            [this] { Traced("CancelButton_Click", QString(), [&] { close(); }); });
    // Must come after the widgets are built, because MakeList adds its entries to PlayerList.
    Traced("Form_Load", QString(), [&] {
        PlayerList->clear();
        MakeList();
    });
}

// Only appends, so a caller refilling the list has to clear it first or the entries appear twice.
void PlayerListDialog::MakeList() {
    Traced("MakeList", QString(), [&] {
        for (const ImportCandidate& c : ImportCandidates(teamNo_)) {
            // Players of teams with the same name are told apart by team
            // and season.
            const QString name = ListName(c.text);
            // Passing PlayerList as parent appends the entry and makes the list its owner; clear()
            // deletes it.
            auto* item = new QListWidgetItem(
                c.team.isEmpty() ? name
                                 : name + QStringLiteral(" (") + c.team + QStringLiteral(")"),
                PlayerList);
            item->setData(NameRole, name);
            item->setData(TeamRole, static_cast<int>(c.teamNo));
            item->setData(PlayerRole, static_cast<int>(c.playerNo));
        }
    });
}

void PlayerListDialog::OKButton_Click() {
    Traced("OKButton_Click", QString(), [&] {
        QListWidgetItem* item = PlayerList->currentItem();
        // Qt can have a current entry that is not selected, for example after a Ctrl-click
        // deselects it, so both are checked.
        if (!item || !item->isSelected())
            CV_RAISE(Err::OperationFailed,
                     QStringLiteral("No player is chosen. Choose a player in the list first."));
        const auto source = static_cast<qint16>(item->data(TeamRole).toInt());
        const auto playerNo = static_cast<qint16>(item->data(PlayerRole).toInt());
        // The copy comes before the refreshes so that they can pick up the new player.
        CopyPlayer(playerNo, source, teamNo_);
        // 0 asks for no particular player to be selected in the editor.
        if (PlayerInfoDialog* editor = PlayerInfoDialog::existing()) editor->GenPlayerList(0);
        if (MainView* main = TheMainView()) main->LoadTeam(teamNo_);
        // Taken before clear(), which deletes the entry and leaves item dangling.
        const QString text = item->data(NameRole).toString();
        PlayerList->clear();
        MakeList();
        prompts().message(QLatin1String(version::Title), text + QStringLiteral(" has been added."),
                          MsgIcon::Information, MsgButtons::Ok, this);
    });
}

}  // namespace corvane
