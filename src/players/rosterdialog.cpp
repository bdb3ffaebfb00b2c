/*
 * Builds the modal roster window and fills it before it is shown. The constructor lays out a
 * read-only grid and a Close button, then loads the rows through RosterRows and fits the columns
 * and the window to them. ShowRoster creates the dialog and runs it until it is closed.
 */
#include "players/rosterdialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/trace.h"
#include "players/roster.h"

namespace corvane {

RosterDialog::RosterDialog(qint16 teamNo, QWidget* parent) : QDialog(parent) {
    setObjectName("dlgRoster");
    setWindowTitle(QStringLiteral("Team Roster"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    RosterGrid = new QTableWidget(1, 4, this);
    RosterGrid->setObjectName("RosterGrid");
    RosterGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RosterGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    RosterGrid->verticalHeader()->hide();
    // Tab leaves the grid for Close; the arrows move within it.
    RosterGrid->setTabKeyNavigation(false);
    RosterGrid->horizontalHeader()->setHighlightSections(false);
    RosterGrid->setMinimumSize(7350 / 15, 3375 / 15);
    // Before any player is listed the grid shows no headings, as designed.
    RosterGrid->setHorizontalHeaderLabels({QString(), QString(), QString(), QString()});
    CancelButton = new QPushButton(QStringLiteral("Close"), this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setMinimumWidth(1215 / 15);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CancelButton);
    buttons->addStretch(1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(240 / 15, 240 / 15, 240 / 15, 240 / 15);
    v->addWidget(RosterGrid, 1);
    v->addSpacing(12);
    v->addLayout(buttons);
    // This size lasts only for an empty roster: 7785 / 15 + 60 = 579 by 4575 / 15 = 305 pixels.
    // With players listed, adjustSize() replaces it.
    resize(7785 / 15 + 60, 4575 / 15);
    connect(CancelButton, &QPushButton::clicked, this,
            [this] { Traced("CancelButton_Click", QString(), [&] { close(); }); });

    Traced("Form_Load", QString(), [&] {
        const QList<RosterRow> rows = RosterRows(teamNo);
        // A team without players keeps the single empty row and the blank headings made above.
        if (rows.isEmpty()) return;
        static const char* headings[] = {"Player Name", "Phone No.", "Parents", "E-Mail"};
        static const int widths[] = {2000, 1250, 1250, 2500};
        RosterGrid->setHorizontalHeaderLabels({headings[0], headings[1], headings[2], headings[3]});
        RosterGrid->setRowCount(rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            const RosterRow& r = rows[i];
            const QString cells[] = {r.name, r.phone, r.parents, r.email};
            for (int c = 0; c < 4; ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                // Column widths are capped below, so the tool tip is where an over-long text can
                // be read in full.
                item->setToolTip(cells[c]);
                RosterGrid->setItem(i, c, item);
            }
        }
        // Each column as wide as designed, or as its longest text; the
        // window wide enough for them all, without a scroll bar.
        RosterGrid->resizeColumnsToContents();
        RosterGrid->resizeRowsToContents();
        int total = 0;
        for (int c = 0; c < 4; ++c) {
            // columnWidth(c) is the content width just set by resizeColumnsToContents(), so this
            // loop must come after it. The e-mail column gets at least 2500 / 15 + 16 = 182 pixels
            // and at most 360, however long an address is.
            const int w = std::min(std::max(widths[c] / 15 + 16, RosterGrid->columnWidth(c)), 360);
            RosterGrid->setColumnWidth(c, w);
            total += w;
        }
        RosterGrid->setMinimumWidth(total + RosterGrid->verticalScrollBar()->sizeHint().width() +
                                    2 * RosterGrid->frameWidth() + 2);
        adjustSize();
    });
}

void ShowRoster(QWidget* parent, qint16 teamNo) {
    // exec() returns only when the window closes, so the dialog can live on the stack.
    RosterDialog dialog(teamNo, parent);
    dialog.exec();
}

}  // namespace corvane
