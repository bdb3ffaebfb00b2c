/*
 * Shows a team's captains in one of two modes, chosen by TrackCaptain. Season mode has a list of
 * players to tick, stored as the team's season list; the other mode has a read-only grid with an X
 * for each game in which a player was captain. The constructor creates both widgets and shows one,
 * Form_Load fills it, and the window's width is then measured from the contents. The Close
 * button's handler writes the season ticks back.
 */
#include "game/captainsdialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/database/storedrows.h"
#include "foundation/trace.h"
#include "game/captains.h"

namespace corvane {

CaptainsDialog::CaptainsDialog(const OpenedFor& team, QWidget* parent)
    : QDialog(parent), for_(team) {
    setObjectName(QStringLiteral("frmCaptain"));
    setWindowTitle(QStringLiteral("Team Captains"));
    // Any value other than 1 leads to the grid by game.
    season_ = team.Team.TrackCaptain == 1;

    auto* layout = new QVBoxLayout(this);
    PlayerCheck = new QListWidget(this);
    PlayerCheck->setObjectName(QStringLiteral("PlayerCheck"));
    PlayerList = new QTableWidget(this);
    PlayerList->setObjectName(QStringLiteral("PlayerList"));
    PlayerList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PlayerList->setTabKeyNavigation(false);  // Tab leaves the list; the arrows move in it
    PlayerList->verticalHeader()->hide();
    layout->addWidget(PlayerCheck);
    layout->addWidget(PlayerList);
    // The list of the other mode is not shown.
    PlayerCheck->setVisible(season_);
    PlayerList->setVisible(!season_);

    CancelButton = new QPushButton(QStringLiteral("Close"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Enter presses this button too, and so also stores the ticks in season mode.
    CancelButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CancelButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });

    // Must run before the measuring below, which reads the item texts and the column widths set
    // there.
    Form_Load();
    // 4530 x 4920 twips; wider when the names or a season's games need it,
    // so that every name and every game's column shows whole (up to the
    // width of the screen; beyond it the list scrolls).
    const QMargins m = layout->contentsMargins();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    int need = 0;
    if (season_) {
        // Room beside the name: the tick box, the style's spacing on both sides of it and 12 spare
        // pixels.
        const int box = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
                        2 * style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this) +
                        12;
        int widest = 0;
        for (int i = 0; i < PlayerCheck->count(); ++i)
            widest = std::max(
                widest, PlayerCheck->fontMetrics().horizontalAdvance(PlayerCheck->item(i)->text()));
        need = PlayerCheck->frameWidth() * 2 + box + widest + bar;
    } else {
        // Without players Form_Load leaves the grid with no columns, so the sum stays small and
        // the minimum width applies.
        need = PlayerList->frameWidth() * 2 + bar + 2;
        for (int c = 0; c < PlayerList->columnCount(); ++c) need += PlayerList->columnWidth(c);
    }
    // Used when the window has no screen. On a screen the limit is kept at 302 or more, because
    // std::clamp needs an upper bound that is not below the lower one.
    int most = 900;
    if (const QScreen* screen = this->screen())
        most = std::max(302, screen->availableGeometry().width() - 40);
    // At 15 twips to the pixel, 4530 by 4920 twips are 302 by 328 pixels. On a screen 1280 wide
    // the limit is 1240, so a need of 1500 is cut to 1240 and one of 250 is raised to 302.
    resize(std::clamp(need + m.left() + m.right(), 302, most), 328);
}

// Fills the widget of the current mode. In season mode loaded_ is set after the last item is in
// place, so that a load cut short is not followed by an incomplete list being stored over the old
// one.
void CaptainsDialog::Form_Load() {
    Traced(QStringLiteral("Form_Load"), QString(), [&] {
        StoredRows stored;
        const QList<CaptainPlayer> players = CaptainPlayers(for_.TeamNo, &stored);
        // The parent window is passed because this dialog is still being constructed and not yet
        // on screen.
        ReportLeftOutRows(stored, windowTitle(), parentWidget());
        if (players.isEmpty()) {
            loaded_ = true;  // nothing to tick: the list is stored empty
            return;
        }
        if (season_) {
            const QList<qint16> ticked = ReadSeasonCaptains(for_.TeamNo);
            for (const CaptainPlayer& p : players) {
                auto* item = new QListWidgetItem(p.Name, PlayerCheck);
                // The number travels with the item, since two players may have the same name;
                // CancelButton_Click reads it back.
                item->setData(Qt::UserRole, int(p.PlayerNo));
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(ticked.contains(p.PlayerNo) ? Qt::Checked : Qt::Unchecked);
            }
            loaded_ = true;
            return;
        }
        const int games = std::max<int>(0, for_.Team.NumberOfGames);
        // Column 0 holds the name, so game g sits in column g and a mark's game number serves
        // directly as the column index.
        PlayerList->setColumnCount(games + 1);
        PlayerList->setRowCount(int(players.size()));
        QStringList heads{QStringLiteral("Game")};
        for (int g = 1; g <= games; ++g) heads << QString::number(g);
        PlayerList->setHorizontalHeaderLabels(heads);
        PlayerList->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        PlayerList->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // The style's own minimum section size could be wider than the narrow game columns set
        // below.
        PlayerList->horizontalHeader()->setMinimumSectionSize(12);
        PlayerList->verticalHeader()->setDefaultSectionSize(PlayerList->fontMetrics().height() + 6);
        // 1260 twips, or the longest name
        int nameWidth = 84;
        const QFontMetrics fm = PlayerList->fontMetrics();
        for (const CaptainPlayer& p : players)
            nameWidth = std::max(nameWidth, fm.horizontalAdvance(p.Name) + 12);
        // The header may use another font than the cells, so its caption is measured with its own
        // metrics.
        nameWidth =
            std::max(nameWidth, PlayerList->horizontalHeader()->fontMetrics().horizontalAdvance(
                                    QStringLiteral("Game")) +
                                    12);
        PlayerList->setColumnWidth(0, nameWidth);
        // 250 twips, or room for a two-digit game number
        const int narrow = std::max(17, PlayerList->fontMetrics().horizontalAdvance("88") + 6);
        for (int g = 1; g <= games; ++g) PlayerList->setColumnWidth(g, narrow);
        // Marks outside the season's games have no column and are left out.
        const auto marks = CaptainMarks(for_.TeamNo, qint16(games));
        for (int i = 0; i < players.size(); ++i) {
            auto* name = new QTableWidgetItem(players[i].Name);
            name->setToolTip(players[i].Name);
            PlayerList->setItem(i, 0, name);
            // value() gives an empty set for a player without marks, so that row gets just its
            // name. CaptainMarks has limited g to 1 up to games, so the column exists.
            for (int g : marks.value(players[i].PlayerNo)) {
                auto* x = new QTableWidgetItem(QStringLiteral("X"));
                x->setTextAlignment(Qt::AlignCenter);
                PlayerList->setItem(i, g, x);
            }
        }
    });
}

void CaptainsDialog::CancelButton_Click() {
    Traced(QStringLiteral("CancelButton_Click"), QString(), [&] {
        // The grid has nothing to store, and a season list that was not fully loaded must not
        // replace the stored one.
        if (season_ && loaded_) {
            QList<qint16> ticked;
            for (int i = 0; i < PlayerCheck->count(); ++i)
                if (PlayerCheck->item(i)->checkState() == Qt::Checked)
                    ticked << qint16(PlayerCheck->item(i)->data(Qt::UserRole).toInt());
            // The ticks are gathered from top to bottom, so the stored numbers follow the order of
            // the names: ticking the players numbered 4 and 11, listed in that order, stores
            // "4;11".
            WriteSeasonCaptains(for_.TeamNo, SeasonCaptainsText(ticked));
        }
    });
    accept();
}

}  // namespace corvane
