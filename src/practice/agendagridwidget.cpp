/*
 * Shows the rows of a PracticeSession as a table and lets the coach edit them in place. The
 * session holds the data; the table items are copies of it, refreshed by showRow. A cursor move
 * reaches PracticeList_EnterCell, which has setEditMode lay a text box or the coach list over the
 * cell; what is typed or picked goes straight into the session row. Agenda rows count from 1, with
 * 0 for no row, while the table's own rows count from 0. movingCursor_ marks cursor moves made by
 * the code, so that the table's signal does not enter the cell as well.
 */
#include "practice/agendagridwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <array>
#include <functional>

#include "foundation/trace.h"

namespace corvane {

namespace {

// Column widths in twips: training, then team meeting (0 hides a column).
constexpr std::array<int, AgendaGridWidget::Cols> kTrainingWidths{1000, 1280, 2300, 1250, 1210};
// Adds up to 7040 like the training widths, so the minimum width the constructor takes from those
// serves a meeting as well.
constexpr std::array<int, AgendaGridWidget::Cols> kMeetingWidths{500, 2780, 3760, 0, 0};
// Room the grid's cells leave around their text, in pixels.
constexpr int kCellPadding = 8;

// The editors keep line breaks as "\n"; the cells and the database keep the
// pair (CR LF) the older files hold.
QString toCellText(QString text) {
    // Every pair becomes a lone line feed first; without this step the second replacement would
    // give an existing pair a second carriage return.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}
QString toEditorText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

// Draws the agenda's cells with their own lines, so that a cell that
// continues the one above (the same drill placed in consecutive rows) shows
// as one block with it: no line between them and the text once, at the top.
class AgendaCellDelegate : public QStyledItemDelegate {
public:
    AgendaCellDelegate(std::function<bool(int row, int col)> continues, QObject* parent)
        : QStyledItemDelegate(parent), continues_(std::move(continues)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row() + 1;
        const int col = index.column();
        if (continues_(row, col)) {
            // QStyledItemDelegate::paint() would fill in the text again from the index, so the
            // blanked option goes to the style directly. The background and the selection are
            // still drawn.
            QStyleOptionViewItem blank = option;
            initStyleOption(&blank, index);
            blank.text.clear();
            const QWidget* w = option.widget;
            QStyle* style = w ? w->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &blank, painter, w);
        } else {
            QStyledItemDelegate::paint(painter, option, index);
        }
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        const QRect r = option.rect;
        painter->drawLine(r.topRight(), r.bottomRight());
        // Asks about the row below: when that one continues this cell, the line between them is
        // left out. Below the last row nothing continues, so the block is closed there.
        if (!continues_(row + 1, col)) painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }

private:
    std::function<bool(int, int)> continues_;
};

}  // namespace

// The grid starts with one row and no texts. showRows() fills it, and startOver() sets ready_,
// which the scroll and arrow-key handling wait for before they close editors.
AgendaGridWidget::AgendaGridWidget(PracticeSession* session, const AgendaFont& font,
                                   QWidget* parent)
    : QTableWidget(1, Cols, parent), session_(session), font_(font) {
    setObjectName(QStringLiteral("PracticeList"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(true);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    viewport()->installEventFilter(this);
    installEventFilter(this);
    // In a training the drill columns join equal cells of consecutive rows.
    setShowGrid(false);
    // The test reads the session at each paint, so it needs no updating when rows change. With
    // "Passing" as the drill of rows 2 and 3, row 3 continues row 2 and shows no text of its own.
    // Each column is compared by itself; time and coach never join, nor does anything in a
    // meeting.
    setItemDelegate(new AgendaCellDelegate(
        [this](int row, int col) {
            if (session_->TeamMeeting || col < ItemCol || col > DisciplineCol) return false;
            if (row < 2 || row > session_->Rows.size()) return false;
            const QString text = cellText(row, col);
            return !text.isEmpty() && text == cellText(row - 1, col);
        },
        this));
    int gridWidth = 0;
    for (int w : kTrainingWidths) gridWidth += twipsToPixels(w * Scale);
    setMinimumWidth(gridWidth + verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 2);
    setMinimumHeight(360);

    // Both editors are children of the viewport, so the rectangles visualRect() gives can be used
    // for their geometry unchanged.
    txtEditBox = new QPlainTextEdit(viewport());
    txtEditBox->setObjectName(QStringLiteral("txtEditBox"));
    txtEditBox->setFrameShape(QFrame::Box);
    txtEditBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEditBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEditBox->setTabChangesFocus(true);
    txtEditBox->document()->setDocumentMargin(2);
    txtEditBox->hide();
    txtEditBox->installEventFilter(this);
    CoachList = new QComboBox(viewport());
    CoachList->setObjectName(QStringLiteral("CoachList"));
    CoachList->setEditable(false);
    CoachList->hide();
    CoachList->installEventFilter(this);

    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int r, int c, int, int) { currentCellChanged(r, c); });
    connect(this, &QTableWidget::cellClicked, this,
            [this](int r, int c) { PracticeList_Click(r, c); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // practicelist_Scroll: an editor does not travel with its cell.
        if (ready_) hideEditors();
    });
    connect(txtEditBox, &QPlainTextEdit::textChanged, this, [this] { txtEditBox_Change(); });
    // activated comes only from the coach's own pick. Clearing the selection in setEditMode does
    // not send it, so opening the list changes no row.
    connect(CoachList, &QComboBox::activated, this, [this](int i) { CoachList_Click(i); });
}

// ---- showing the session ------------------------------------------------------

double AgendaGridWidget::colWidthTwips(int col) const {
    const auto& widths = session_->TeamMeeting ? kMeetingWidths : kTrainingWidths;
    return widths[col] * Scale;
}

// 1440 twips make an inch: at 96 dpi a width of 1000 twips comes to 66.7 and is rounded to 67
// pixels.
int AgendaGridWidget::twipsToPixels(double twips) const {
    return int(std::lround(twips * font_.dpi / 1440.0));
}

void AgendaGridWidget::applyLayout() {
    static const QStringList training{QStringLiteral("Time"), QStringLiteral("Drill/Evolution"),
                                      QStringLiteral("Description"), QStringLiteral("Discipline"),
                                      QStringLiteral("Coach")};
    static const QStringList meeting{QString(), QStringLiteral("Agenda Item"),
                                     QStringLiteral("Notes"), QString(), QString()};
    setHorizontalHeaderLabels(session_->TeamMeeting ? meeting : training);
    for (int c = 0; c < Cols; ++c) {
        const int px = twipsToPixels(colWidthTwips(c));
        // Set for every column each time, so that a column hidden for a meeting comes back for a
        // training.
        setColumnHidden(c, px == 0);
        if (px > 0) setColumnWidth(c, px);
    }
}

QString AgendaGridWidget::cellText(int row, int col) const {
    // Rows outside the agenda, row 0 included, give an empty text; agenda row 1 is Rows[0].
    if (row < 1 || row > session_->Rows.size()) return QString();
    const AgendaRow& r = session_->Rows[row - 1];
    switch (col) {
        case TimeCol:
            if (session_->TeamMeeting) return QString::number(row);
            return AgendaTimeText(r.Time);
        case ItemCol:
            return r.Item;
        case DescriptionCol:
            return r.Description;
        case DisciplineCol:
            return r.Discipline;
        case CoachCol:
            return r.Coach;
        default:
            return QString();
    }
}

// Items are created when first needed, since clearContents() deletes them. Only the texts are
// refreshed here; the height is left to fitRow().
void AgendaGridWidget::showRow(int row) {
    for (int c = 0; c < Cols; ++c) {
        QTableWidgetItem* it = item(row - 1, c);
        if (!it) {
            it = new QTableWidgetItem;
            it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            setItem(row - 1, c, it);
        }
        it->setText(toEditorText(cellText(row, c)));
    }
}

// Both measures use the column's width in the present layout and include kCellPadding. The larger
// one counts: 40 against 56 pixels gives 56, so no line is cut off when the two break the text
// differently.
int AgendaGridWidget::neededHeight(const QString& text, int col) const {
    // The measured lines of the agenda, or more when the grid wraps a line
    // at a blank.
    const double w = colWidthTwips(col);
    const int measured = twipsToPixels(AgendaRowHeight(text, w, font_)) + kCellPadding;
    const QFontMetrics fm(font());
    const int wrapped = fm.boundingRect(QRect(0, 0, twipsToPixels(w) - kCellPadding, 100000),
                                        Qt::TextWordWrap, toEditorText(text))
                            .height() +
                        kCellPadding;
    return std::max(measured, wrapped);
}

void AgendaGridWidget::fitRow(int row) {
    // As high as its longest text needs in its column.
    int px = verticalHeader()->defaultSectionSize();
    // The time column takes no part in the height. Hidden columns are skipped as well, so
    // applyLayout() must have run for the present kind of session first.
    for (int c = ItemCol; c < Cols; ++c) {
        if (isColumnHidden(c)) continue;
        const QString text = cellText(row, c);
        if (text.isEmpty()) continue;
        px = std::max(px, neededHeight(text, c));
    }
    setRowHeight(row - 1, px);
}

// Rebuilds the whole table from the session, for use after its rows or its kind changed. Removing
// rows can make the table move its current cell and signal it; movingCursor_ keeps that from
// changing row_ or opening an editor while the table is half built.
void AgendaGridWidget::showRows() {
    const bool was = movingCursor_;
    movingCursor_ = true;
    hideEditors();
    applyLayout();
    clearContents();
    setRowCount(int(session_->Rows.size()));
    for (int r = 1; r <= session_->Rows.size(); ++r) {
        showRow(r);
        fitRow(r);
    }
    movingCursor_ = was;
    // The cursor stays where it was as far as the agenda still reaches.
    if (row_ > session_->Rows.size()) row_ = int(session_->Rows.size());
    // row_ was already cut to the agenda's length, so this counts as no change and opens no
    // editor: a cursor in row 8 of an agenda that now has 5 rows lands in row 5, and the cell just
    // becomes current.
    moveCursorTo(row_, col_);
}

// Leaves no current cell and no edit position. ready_ comes last: from here on, scrolling and the
// grid's Up and Down keys close an open editor.
void AgendaGridWidget::startOver() {
    moveCursorTo(0, 0);
    EditRow = 0;
    EditCol = 0;
    IsKeyMove = false;
    ready_ = true;
}

QRect AgendaGridWidget::cellRect(int row, int col) const {
    if (row < 1 || row > rowCount()) return {};
    return visualRect(model()->index(row - 1, col));
}

int AgendaGridWidget::agendaRowHeight(int row) const {
    return QTableWidget::rowHeight(row - 1);
}

// ---- the grid cursor ------------------------------------------------------------

void AgendaGridWidget::moveCursorTo(int row, int col) {
    // Row 0 is a legal position and means no current cell; anything beyond the table is pulled
    // back to its edge.
    row = std::clamp(row, 0, rowCount());
    col = std::clamp(col, 0, Cols - 1);
    const bool changed = row != row_ || col != col_;
    row_ = row;
    col_ = col;
    const QModelIndex want = row >= 1 ? model()->index(row - 1, col) : QModelIndex();
    if (currentIndex() != want) {
        // The table answers setCurrentIndex() with its cell-changed signal. The flag makes that
        // slot stand back, so the cell is entered once, at the end of this method. The old value
        // is put back rather than false, because a caller may have set the flag itself, and then
        // the cell is not entered at all.
        const bool was = movingCursor_;
        movingCursor_ = true;
        setCurrentIndex(want);
        movingCursor_ = was;
    }
    if (changed && !movingCursor_) PracticeList_EnterCell();
}

// Follows the moves the table made itself. A table row of -1, no current cell, becomes agenda row
// 0, while a missing column leaves col_ as it was.
void AgendaGridWidget::currentCellChanged(int tableRow, int tableCol) {
    if (movingCursor_) return;
    // The coach moved the cursor (mouse or the grid's own keys).
    row_ = tableRow >= 0 ? tableRow + 1 : 0;
    if (tableCol >= 0) col_ = tableCol;
    PracticeList_EnterCell();
}

// The time column and row 0 have nothing to edit; the pair -1, -1 makes setEditMode close the
// editors and clear the edit position.
void AgendaGridWidget::PracticeList_EnterCell() {
    Traced(QStringLiteral("practicelist_EnterCell"), QString(), [&] {
        if (col_ >= 1 && row_ >= 1)
            setEditMode(col_, row_);
        else
            setEditMode(-1, -1);
    });
}

// Needed beside PracticeList_EnterCell because a click on the cell that is already current sends
// no cell change, yet has to open its editor again, for instance after scrolling closed it.
void AgendaGridWidget::PracticeList_Click(int tableRow, int tableCol) {
    Traced(QStringLiteral("PracticeList_Click"), QString(), [&] {
        if (tableCol >= 1 && tableRow >= 0)
            setEditMode(tableCol, tableRow + 1);
        else
            hideEditors();
    });
}

// ---- the editors ------------------------------------------------------------------

void AgendaGridWidget::hideEditors() {
    // Hiding the editor that has the focus hands it to the grid, not to
    // whatever comes next in the tab order.
    if (txtEditBox->hasFocus() || CoachList->hasFocus()) setFocus();
    // Nothing has to be saved on hiding: typed text and a picked coach are already in the session.
    // EditRow and EditCol stay as they are.
    txtEditBox->hide();
    CoachList->hide();
}

// Opens the editor that fits the cell, or none. A meeting uses the text box throughout; a training
// offers it only for the description of a row with a negative DrillID, and the coach list in the
// coach column. The column comes first in the arguments. Callers move the cursor beforehand,
// because the edit position is taken from row_ and col_.
void AgendaGridWidget::setEditMode(int lcColNo, int lcRowNo) {
    Traced(QStringLiteral("setEditMode"),
           QStringLiteral("lcColNo:= %1 ;lcRowNo:= %2").arg(lcColNo).arg(lcRowNo), [&] {
               hideEditors();
               if (lcColNo < 0 || lcRowNo < 0 || lcRowNo > session_->Rows.size()) {
                   EditRow = 0;
                   EditCol = 0;
                   return;
               }
               QWidget* editor = nullptr;
               if (session_->TeamMeeting)
                   editor = txtEditBox;
               else if (lcColNo == DescriptionCol && session_->Rows[lcRowNo - 1].DrillID < 0)
                   editor = txtEditBox;
               else if (lcColNo == CoachCol)
                   editor = CoachList;
               EditRow = row_;
               EditCol = col_;
               if (editor) {
                   const QModelIndex index = model()->index(lcRowNo - 1, lcColNo);
                   // Scrolling has to come first: it moves the cell's rectangle, and the scroll
                   // handler hides the editors, which would close one already shown.
                   scrollTo(index);
                   const QRect r = visualRect(index);
                   if (editor == txtEditBox) {
                       // setPlainText() sends textChanged; without the flag, txtEditBox_Change
                       // would take the loading of the cell for typing.
                       settingEditor_ = true;
                       txtEditBox->setPlainText(toEditorText(cellText(lcRowNo, lcColNo)));
                       txtEditBox->moveCursor(QTextCursor::End);
                       settingEditor_ = false;
                       txtEditBox->setGeometry(r.x(), r.y(), r.width(), r.height() + 1);
                       EnterTfield(txtEditBox);
                   } else {
                       // The list opens with nothing selected, so EnterTfield notes an empty
                       // starting text for it.
                       CoachList->setCurrentIndex(-1);
                       CoachList->setGeometry(r.x(), r.y(), r.width(),
                                              std::max(r.height(), CoachList->sizeHint().height()));
                   }
                   editor->show();
                   editor->raise();
                   editor->setFocus();
                   if (editor == CoachList) EnterTfield(CoachList);
               }
           });
}

// Keeps the text the editor starts with. The text box's line breaks are turned into the session's
// CR LF pairs, so that txtEditBox_Change compares two texts of the same form.
void AgendaGridWidget::EnterTfield(QWidget* ctl) {
    const QString text =
        ctl == txtEditBox ? toCellText(txtEditBox->toPlainText()) : CoachList->currentText();
    Traced(QStringLiteral("EnterTfield"), QStringLiteral("ctlName:= ") + text,
           [&] { EditStartText = text; });
}

// Runs at each change of the text and writes it to the row and column where the editor was opened.
// Text brought back to its starting form is stored but sends no edited(): from "Talk", typing an s
// sends it, and deleting the s again does not.
void AgendaGridWidget::txtEditBox_Change() {
    if (settingEditor_ || EditRow < 1 || EditRow > session_->Rows.size()) return;
    Traced(QStringLiteral("txtEditBox_Change"), QString(), [&] {
        const QString text = toCellText(txtEditBox->toPlainText());
        AgendaRow& r = session_->Rows[EditRow - 1];
        if (EditCol == ItemCol)
            r.Item = text;
        else if (EditCol == DescriptionCol)
            r.Description = text;
        else
            return;
        if (QTableWidgetItem* it = item(EditRow - 1, EditCol)) it->setText(toEditorText(text));
        // The row grows line by line with what is typed, never shrinks here.
        const int px = neededHeight(text, EditCol);
        if (agendaRowHeight(EditRow) < px) setRowHeight(EditRow - 1, px);
        // A higher row changes the cell's rectangle, so the text box is laid over it anew.
        const QRect cell = cellRect(EditRow, EditCol);
        txtEditBox->setGeometry(cell.x(), cell.y(), cell.width(), cell.height() + 1);
        // Marked at once, not when the editor is left: a save by the menu
        // while the editor still has the focus keeps what was typed.
        if (!loading_ && text != EditStartText) {
            // In a meeting an item with text takes its row number as DrillID; emptying the text
            // leaves the number it had.
            if (session_->TeamMeeting && !text.isEmpty()) r.DrillID = EditRow;
            emit edited();
        }
    });
}

// Answers true for keys the text box must not see. Up and Down leave the cell even from the middle
// of several lines; Left and Right do so only from the ends of the text with nothing selected. In
// "Run", Right at caret 3 leaves the cell, while at caret 2 it just moves the caret.
bool AgendaGridWidget::txtEditBox_KeyDown(QKeyEvent* e) {
    bool handled = false;
    Traced(QStringLiteral("txtEditBox_KeyDown"),
           QStringLiteral("KeyCode:= %1 ;Shift:= %2").arg(e->key()).arg(int(e->modifiers())), [&] {
               const QTextCursor cursor = txtEditBox->textCursor();
               const int caret = cursor.position();
               const int length = int(txtEditBox->toPlainText().size());
               switch (e->key()) {
                   case Qt::Key_Return:
                   case Qt::Key_Enter:
                       if (e->modifiers() & Qt::ControlModifier) {
                           // Ctrl+Enter starts a new line in the cell.
                           txtEditBox->insertPlainText(QStringLiteral("\n"));
                           handled = true;
                           return;
                       }
                       handled = true;
                       MoveTxtBox(1, true);
                       return;
                   case Qt::Key_Left:
                       if (caret == 0 && !cursor.hasSelection()) {
                           handled = true;
                           MoveTxtBox(0, false);
                       }
                       return;
                   case Qt::Key_Up:
                       handled = true;
                       MoveTxtBox(2, false);
                       return;
                   case Qt::Key_Right:
                       if (caret >= length && !cursor.hasSelection()) {
                           handled = true;
                           MoveTxtBox(1, false);
                       }
                       return;
                   case Qt::Key_Down:
                       handled = true;
                       MoveTxtBox(3, false);
                       return;
                   default:
                       return;
               }
           });
    return handled;
}

// Directions are 0 left, 1 right, 2 up and 3 down. Column 2 is the last one reached to the right.
// With lcWrap the move goes on from there to column 1 of the next row, so in a meeting Enter in
// the notes of row 3 lands on the item of row 4.
void AgendaGridWidget::MoveTxtBox(int lcDirection, bool lcWrap) {
    if (lcDirection < 0 || lcDirection > 3) return;
    setFocus();
    switch (lcDirection) {
        case 0:
            if (col_ > 0) setCol(col_ - 1);
            break;
        case 1:
            if (col_ < 2) {
                setCol(col_ + 1);
            } else if (lcWrap) {
                setCol(1);
                MoveTxtBox(3, false);
            }
            break;
        case 2:
            if (row_ > 0) setRow(row_ - 1);
            break;
        case 3:
            if (row_ < rowCount()) {
                setRow(row_ + 1);
            } else if (session_->TeamMeeting) {
                // The end of a meeting's agenda: a new numbered item.
                session_->Rows.append(AgendaRow{});
                // The session row exists by now, but setRowCount() must add the table row before
                // showRow() can put items into it.
                const int r = int(session_->Rows.size());
                setRowCount(r);
                showRow(r);
                fitRow(r);
                // The cursor moves without entering the cell, and setEditMode is called directly
                // afterwards, so the new row's editor opens just once.
                const bool was = movingCursor_;
                movingCursor_ = true;
                moveCursorTo(r, col_);
                movingCursor_ = was;
                setEditMode(col_, r);
            }
            break;
    }
}

// Refreshes the grid after a drill was placed in row lcRow. showRow and setEditMode read the
// session, so the row there must be up to date before the call. A positive lcPID moves on to the
// next row, a negative one goes to the description for typing, and 0 only fits the row's height.
void AgendaGridWidget::drillPlaced(int lcRow, qint32 lcPID, bool found) {
    showRow(lcRow);
    if (lcPID > 0) {
        if (found) {
            // The row takes the height of the drill's description, lower as
            // well as higher.
            setRowHeight(lcRow - 1, verticalHeader()->defaultSectionSize());
            fitRow(lcRow);
        }
        // The scroll bar counts whole rows from 0: with the cursor moved to row 5, the value 2
        // puts row 3 at the top and row 5 third. On the last row the cursor stays.
        if (row_ < rowCount()) {
            setRow(row_ + 1);
            // The next row shows third, under the two before it.
            if (row_ >= 3) verticalScrollBar()->setValue(row_ - 3);
        }
    } else if (lcPID < 0) {
        // Ready for the moment's text.
        if (col_ == DescriptionCol)
            setEditMode(DescriptionCol, row_);
        else
            setCol(DescriptionCol);
    } else {
        fitRow(lcRow);
    }
}

// Lets keys that would change the list's selection move the grid's cursor instead. Keys with Ctrl
// or Alt go on to the list, so Alt+Down still drops it down. Unlike in MoveTxtBox, Right can reach
// the last column and Enter simply goes down; at an edge the key is swallowed without a move.
bool AgendaGridWidget::listKeyDown(const QString& procName, QKeyEvent* e) {
    const int key = e->key();
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down && key != Qt::Key_Up &&
        key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    Traced(procName, QStringLiteral("KeyCode:= %1 ;Shift:= %2").arg(key).arg(int(e->modifiers())),
           [&] {
               const int caret = txtEditBox->textCursor().position();
               const int length = int(txtEditBox->toPlainText().size());
               if (key == Qt::Key_Left && caret != 0) return;
               if (key == Qt::Key_Right && caret < length) return;
               setFocus();
               IsKeyMove = true;
               switch (key) {
                   case Qt::Key_Return:
                   case Qt::Key_Enter:
                   case Qt::Key_Down:
                       if (row_ < rowCount())
                           setRow(row_ + 1);
                       else
                           IsKeyMove = false;
                       break;
                   case Qt::Key_Up:
                       if (row_ > 0)
                           setRow(row_ - 1);
                       else
                           IsKeyMove = false;
                       break;
                   case Qt::Key_Left:
                       if (col_ > 0)
                           setCol(col_ - 1);
                       else
                           IsKeyMove = false;
                       break;
                   case Qt::Key_Right:
                       if (col_ < Cols - 1)
                           setCol(col_ + 1);
                       else
                           IsKeyMove = false;
                       break;
               }
           });
    // The key moved the grid, not the list: the list's selection stays, so
    // nothing is picked for it, and the next click in a list is a pick again.
    IsKeyMove = false;
    return true;
}

void AgendaGridWidget::CoachList_Click(int index) {
    Traced(QStringLiteral("CoachList_Click"), QString(), [&] {
        // The pick is written to the cursor's row, so the cursor must still be in the coach
        // column. Picking the same coach again counts as an edit too.
        if (index < 0 || row_ < 1 || row_ > session_->Rows.size() || col_ != CoachCol) return;
        session_->Rows[row_ - 1].Coach = CoachList->itemText(index);
        showRow(row_);
        emit edited();
    });
}

// ---- events ----------------------------------------------------------------------------

bool AgendaGridWidget::eventFilter(QObject* watched, QEvent* e) {
    // Answering true ends the event here, false lets the watched widget handle it. For the grid's
    // own Up and Down the editors close but the key goes on, and the table's move then comes back
    // through currentCellChanged.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (watched == txtEditBox) return txtEditBox_KeyDown(key);
        if (watched == CoachList) return listKeyDown(QStringLiteral("CoachList_KeyDown"), key);
        if (watched == this && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            // PracticeList_KeyDown: the grid moves its cursor itself.
            if (ready_) hideEditors();
            return false;
        }
    }
    if (e->type() == QEvent::MouseButtonPress && watched == viewport())
        return PracticeList_MouseDown(static_cast<QMouseEvent*>(e));
    return QTableWidget::eventFilter(watched, e);
}

// Answers true only when the time menu was asked for, which keeps that press from the table. Other
// presses, a right click outside the time column included, are handled as usual.
bool AgendaGridWidget::PracticeList_MouseDown(QMouseEvent* e) {
    if (e->button() != Qt::RightButton || e->buttons() != Qt::RightButton) return false;
    const QPoint at = e->position().toPoint();
    bool shown = false;
    Traced(QStringLiteral("PracticeList_MouseDown"),
           QStringLiteral("Button:= 2 ;Shift:= %1 ;X:= %2 ;Y:= %3")
               .arg(int(e->modifiers()))
               .arg(at.x())
               .arg(at.y()),
           [&] {
               if (columnAt(at.x()) != TimeCol) return;
               const int tableRow = rowAt(at.y());
               if (tableRow < 0) return;
               // The cursor goes to the clicked row before the signal is sent, so that a receiver
               // finds the row it is about.
               setRow(tableRow + 1);
               emit timeMenuRequested(viewport()->mapToGlobal(at));
               shown = true;
           });
    return shown;
}

}  // namespace corvane
