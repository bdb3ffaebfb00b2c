/*
 * Runs the fee window as a table with one line edit that floats over the amount cell being
 * changed. Form_Load fills the table from the stored rows; a click puts the box on a cell, each
 * change of its text is written through to the cell, and losing the focus settles the cell and
 * counts the totals again. The cells' texts are therefore the working state that the totals, the
 * question on closing and the save all read. CancelButton_Click, behind the button captioned
 * Close, stores them and accepts, while reject compares them with the texts first loaded.
 */
#include "teams/moneydialog.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "foundation/database/storedrows.h"
#include "foundation/mainview.h"
#include "foundation/prompts.h"
#include "foundation/qtformwidgets.h"
#include "foundation/trace.h"
#include "teams/fees.h"
#include "teams/money.h"

namespace corvane {

namespace {

// An amount as the window shows it: to the currency's smallest unit.
double asShown(double amount) {
    // Goes through the text and back, so 33.333 becomes 33.33 and a difference can be taken
    // between the figures on screen.
    return CurrencyValue(FormatCurrency(amount));
}

}  // namespace

MoneyDialog::MoneyDialog(const OpenedFor& on, QWidget* parent)
    : QDialog(parent), teamNo_(on.TeamNo) {
    setObjectName("dlgMoney");
    setWindowTitle(QStringLiteral("Fee Management"));
    playerFeeCaption = NamedLabel(this, QStringLiteral("Label4"), QStringLiteral("Player Fee:"));
    lblPlayerFee = NamedLabel(this, QStringLiteral("lblPlayerFee"));
    MoneyList = new QTableWidget(1, 2, this);
    MoneyList->setObjectName("MoneyList");
    MoneyList->setHorizontalHeaderLabels(
        {QStringLiteral("Player Name"), QStringLiteral("Amount Paid")});
    MoneyList->verticalHeader()->setVisible(false);
    MoneyList->setColumnWidth(0, 96);  // 1440 twips
    MoneyList->horizontalHeader()->setStretchLastSection(true);
    MoneyList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MoneyList->setTabKeyNavigation(false);  // Tab leaves the list; the arrows move in it
    MoneyList->setSelectionMode(QAbstractItemView::SingleSelection);
    MoneyList->setMinimumSize(185, 225);
    totalCaption = NamedLabel(this, QStringLiteral("Label1"), QStringLiteral("Total Paid:"));
    lblTotal = NamedLabel(this, QStringLiteral("lblTotal"));
    teamFeeCaption = NamedLabel(this, QStringLiteral("Label2"), QStringLiteral("Team's Fee:"));
    lblTeamFee = NamedLabel(this, QStringLiteral("lblTeamFee"));
    diffCaption = NamedLabel(this, QStringLiteral("Label3"), QStringLiteral("Difference:"));
    lblDiff = NamedLabel(this, QStringLiteral("lblDiff"));
    CancelButton = NamedButton(this, QStringLiteral("CancelButton"), QStringLiteral("Close"));
    // A child of the viewport, because visualRect gives cell rectangles in viewport coordinates
    // and placeEditBox uses them for the box directly.
    txtEditBox = NamedEdit(MoneyList->viewport(), QStringLiteral("txtEditBox"));
    txtEditBox->setVisible(false);
    txtEditBox->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    txtEditBox->installEventFilter(this);

    auto* g = new QGridLayout(this);
    g->addWidget(playerFeeCaption, 0, 0, Qt::AlignRight);
    g->addWidget(lblPlayerFee, 0, 1);
    g->addWidget(MoneyList, 1, 0, 1, 2);
    g->addWidget(totalCaption, 2, 0, Qt::AlignRight);
    g->addWidget(lblTotal, 2, 1);
    g->addWidget(teamFeeCaption, 3, 0, Qt::AlignRight);
    g->addWidget(lblTeamFee, 3, 1);
    g->addWidget(diffCaption, 4, 0, Qt::AlignRight);
    g->addWidget(lblDiff, 4, 1);
    g->addWidget(CancelButton, 5, 0, 1, 2, Qt::AlignCenter);

    connect(MoneyList, &QTableWidget::cellClicked, this, [this] { MoneyList_Click(); });
    connect(txtEditBox, &QLineEdit::textChanged, this, [this] { txtEditBox_Change(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    Form_Load();
}

void MoneyDialog::Form_Load() {
    Traced("Form_Load", QString(), [&] {
        StoredRows stored;
        const QList<FeeRow> rows = LoadFeeRows(teamNo_, &stored);
        MoneyList->setRowCount(rows.size());
        for (int k = 0; k < rows.size(); ++k) {
            auto* name = new QTableWidgetItem(rows[k].name);
            name->setFlags(Qt::ItemIsEnabled);  // the fixed column
            // CancelButton_Click takes the player number from here, so an amount finds its player
            // even when two names are alike.
            name->setData(Qt::UserRole, static_cast<int>(rows[k].playerNo));
            MoneyList->setItem(k, 0, name);
            auto* amount = new QTableWidgetItem(rows[k].amountText);
            amount->setTextAlignment(Qt::AlignCenter);
            MoneyList->setItem(k, 1, amount);
        }
        QStringList paid;  // the players' amounts; the empty row of a team without any has none
        // SumAmounts raises on an empty text, which is what the placeholder row holds, so that row
        // is kept out of the sum.
        for (const FeeRow& r : rows)
            if (r.playerNo != 0) paid << r.amountText;
        const float total = SumAmounts(paid);
        lblTotal->setText(FormatCurrency(total));
        teamFee_ = asShown(TeamFee(teamNo_));
        lblTeamFee->setText(FormatCurrency(teamFee_));
        // Both sides are rounded as displayed, so the difference agrees with the two figures above
        // it; teamFee_ was rounded when it was set.
        lblDiff->setText(FormatCurrency(asShown(total) - teamFee_));
        // The row count is at least 1, since LoadFeeRows gives the empty row when there are no
        // players. A fee of 100 over 3 rows shows as 33.33.
        lblPlayerFee->setText(FormatCurrency(teamFee_ / MoneyList->rowCount()));
        ReportLeftOutRows(stored, windowTitle(), parentWidget());
    });
    loadedTexts_ = amountTexts();
}

void MoneyDialog::reject() {
    // An edit under way ends first, so what the cell shows is what is asked about.
    if (txtEditBox->isVisible()) MoneyList->setFocus(Qt::OtherFocusReason);
    // Moving the focus normally ends the edit through eventFilter. A box that is visible without
    // having the focus gets no such event and is closed directly.
    if (txtEditBox->isVisible()) txtEditBox_LostFocus();
    if (amountTexts() == loadedTexts_) {
        QDialog::reject();
        return;
    }
    const MsgAnswer a = prompts().message(
        QStringLiteral("Fee Management"),
        QStringLiteral("Do you want to store the amounts you changed?\rClick No to close without "
                       "storing them."),
        MsgIcon::Question, MsgButtons::YesNoCancel, this);
    // Yes closes the window only if the save succeeds, because accept comes after it. Cancel
    // matches neither branch, so the window stays open.
    if (a == MsgAnswer::Yes)
        CancelButton_Click();
    else if (a == MsgAnswer::No)
        QDialog::reject();
}

QStringList MoneyDialog::amountTexts() const {
    QStringList out;
    for (int r = 0; r < MoneyList->rowCount(); ++r) {
        const QTableWidgetItem* it = MoneyList->item(r, 1);
        out << (it ? it->text() : QString());
    }
    return out;
}

void MoneyDialog::MoneyList_Click() {
    Traced("MoneyList_Click", QString(), [&] {
        const int row = MoneyList->currentRow();
        const int col = MoneyList->currentColumn();
        if (row < 0 || col < 1) {
            txtEditBox->setVisible(false);
            return;
        }
        // A row the grid shows only in part is scrolled into view now, not
        // later by the grid on its own (which left the box over the next row).
        MoneyList->scrollTo(MoneyList->model()->index(row, col));
        // Has to follow the scrolling, as the cell's rectangle depends on the scroll position.
        placeEditBox();
        const QTableWidgetItem* it = MoneyList->item(row, col);
        const QString text = it ? it->text() : QString();
        editStartText_ = text;
        // Filled before the box is shown: txtEditBox_Change skips a hidden box, so loading the
        // text does not write to the cell.
        txtEditBox->setText(text);
        // The number is selected, the currency sign kept, so typing replaces
        // the amount.
        const QString sign = MoneyLocale().currencySymbol(QLocale::CurrencySymbol);
        // In $12.00 the sign is at 0 and the five characters after it are selected; in 12,00 € it
        // is at 6 and the six before it are, the blank included.
        const int at = sign.isEmpty() ? -1 : text.indexOf(sign);
        if (at == 0)
            txtEditBox->setSelection(sign.size(), text.size() - sign.size());
        else if (at > 0)
            txtEditBox->setSelection(0, at);
        else
            txtEditBox->selectAll();
        txtEditBox->setVisible(true);
        txtEditBox->setFocus(Qt::MouseFocusReason);
    });
}

void MoneyDialog::placeEditBox() {
    const int row = MoneyList->currentRow();
    if (row < 0) return;
    const QRect cell = MoneyList->visualRect(MoneyList->model()->index(row, 1));
    txtEditBox->setGeometry(cell.adjusted(2, 1, -1, 0));
}

void MoneyDialog::txtEditBox_Change() {
    Traced("txtEditBox_Change", QString(), [&] {
        const int row = MoneyList->currentRow();
        if (row < 0 || !txtEditBox->isVisible()) return;
        QTableWidgetItem* it = MoneyList->item(row, 1);
        if (!it) {
            it = new QTableWidgetItem;
            it->setTextAlignment(Qt::AlignCenter);
            MoneyList->setItem(row, 1, it);
        }
        // On a dollar locale typing 5 shows $5.00 in the cell at once, while 5x appears as typed
        // until txtEditBox_LostFocus settles it.
        it->setText(AmountCellText(txtEditBox->text()));
    });
}

void MoneyDialog::txtEditBox_LostFocus() {
    Traced("txtEditBox_LostFocus", QString(), [&] {
        // Hidden first: eventFilter and txtEditBox_Change skip a hidden box, so a focus change
        // caused by the message below does not start this again.
        txtEditBox->setVisible(false);
        // An amount the window cannot show as typed is refused in its cell:
        // the cell gets back what it held, so what is saved is what is shown.
        const int row = MoneyList->currentRow();
        // The cell is found through the table's current row, so that row must still be the edited
        // one when the edit ends.
        QTableWidgetItem* it = row >= 0 ? MoneyList->item(row, 1) : nullptr;
        const QString typed = txtEditBox->text().trimmed();
        if (it && typed.isEmpty()) {
            it->setText(FormatCurrency(0));
        } else if (it) {
            // A valid amount needs no step here, since txtEditBox_Change has already put it into
            // the cell. -5 does parse, but is refused like a text that is no amount.
            const auto v = ParseCurrency(typed);
            if (!v || *v < 0) {
                it->setText(editStartText_);
                prompts().message(QStringLiteral("Fee Management"),
                                  QStringLiteral("\"%1\" is not an amount paid. Type an amount "
                                                 "of %2 or more, such as %3.")
                                      .arg(typed, FormatCurrency(0), FormatCurrency(25)),
                                  MsgIcon::Warning, MsgButtons::Ok, this);
            }
        }
        // Counted after the cell is settled, because SumAmounts raises on a text that is not an
        // amount.
        const float total = SumAmounts(amountTexts());
        lblTotal->setText(FormatCurrency(total));
        lblDiff->setText(FormatCurrency(total - teamFee_));
    });
}

void MoneyDialog::CancelButton_Click() {
    Traced("CancelButton_Click", QString(), [&] {
        QList<FeeRow> rows;
        for (int r = 0; r < MoneyList->rowCount(); ++r) {
            const QTableWidgetItem* name = MoneyList->item(r, 0);
            const QTableWidgetItem* amount = MoneyList->item(r, 1);
            // A row without a name item gets number 0, which SaveFeeRows passes over as it does
            // the placeholder row.
            rows.append({static_cast<qint16>(name ? name->data(Qt::UserRole).toInt() : 0),
                         name ? name->text() : QString(), amount ? amount->text() : QString()});
        }
        // Each amount goes to its own player; a text that is not an amount
        // stores nothing and keeps the window open.
        SaveFeeRows(teamNo_, rows);
        accept();
    });
}

bool MoneyDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtEditBox) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return only moves the focus to the table; the FocusOut this causes ends the edit, so
            // both ways of finishing share txtEditBox_LostFocus.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Traced("txtEditBox_KeyPress", TraceParams({{"KeyAscii", 13}}),
                       [&] { MoneyList->setFocus(Qt::OtherFocusReason); });
            }
        } else if (event->type() == QEvent::FocusOut && txtEditBox->isVisible()) {
            txtEditBox_LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The result is Accepted only by way of CancelButton_Click, which calls accept after the amounts
// are stored; closing through reject leaves the main window as it was.
void ShowFeeManagement(const OpenedFor& on, QWidget* parent) {
    MoneyDialog window(on, parent);
    // Stored amounts change the colours of the main window's names.
    if (window.exec() != QDialog::Accepted) return;
    // The main window, kept waiting while the dialog was open, still shows
    // the team it was opened for.
    if (MainView* main = TheMainView()) main->LoadTeam(on.TeamNo);
}

}  // namespace corvane
