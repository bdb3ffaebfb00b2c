#pragma once
// The planner's agenda grid (PracticeList): the rows of one practice session,
// the grid cursor, the editors that lie over its cells (the text editor and
// the coach list) and the keys that move between them. It shows and edits
// the session the planner keeps; the planner loads, saves and places drills.
#include <QTableWidget>

#include "practice/agendameasure.h"
#include "practice/practicesession.h"

class QComboBox;
class QKeyEvent;
class QMouseEvent;
class QPlainTextEdit;

namespace corvane {

class AgendaGridWidget : public QTableWidget {
    Q_OBJECT
public:
    // Grid columns of both layouts
    enum {
        TimeCol = 0,
        ItemCol = 1,
        DescriptionCol = 2,
        DisciplineCol = 3,
        CoachCol = 4,
        Cols = 5
    };
    // The grid is drawn larger than its twips say, so that a description is
    // readable on today's screens; the text is measured in the widths shown.
    static constexpr double Scale = 1.5;

    // The grid shows and edits *session, which outlives it.
    AgendaGridWidget(PracticeSession* session, const AgendaFont& font, QWidget* parent);

    // The grid cursor as the program counts it: row 0 is the header row,
    // agenda rows from 1; columns 0 (time) to 4.
    int Row() const { return row_; }
    int Col() const { return col_; }
    void setRow(int row) { moveCursorTo(row, col_); }
    void setCol(int col) { moveCursorTo(row_, col); }
    void moveCursorTo(int row, int col);
    // An agenda cell in the grid's viewport coordinates.
    QRect cellRect(int row, int col) const;
    // The height of an agenda row in pixels.
    int agendaRowHeight(int row) const;
    // The pixels of a width in twips on the screen.
    int twipsToPixels(double twips) const;

    // Shows the whole session anew (layout, rows and their heights); the
    // cursor stays where it was as far as the agenda still reaches.
    void showRows();
    // A session loaded: the cursor at the header row, no cell in edit.
    void startOver();
    // The session's text is being loaded: typing marks nothing edited.
    void setLoading(bool loading) { loading_ = loading; }

    // The editors, and the keys that move the cursor.
    void hideEditors();
    void setEditMode(int lcColNo, int lcRowNo);
    void MoveTxtBox(int lcDirection, bool lcWrap);
    // A key pressed in a list beside the grid (or its coach list) that moves
    // the grid's cursor; true when it did.
    bool listKeyDown(const QString& procName, QKeyEvent* e);
    // A drill (lcPID) was placed in row lcRow (found: the drill is in the
    // book): the row is shown, and the cursor moves on as the drill asks.
    void drillPlaced(int lcRow, qint32 lcPID, bool found);

    // The editors, named as the program names them.
    QPlainTextEdit* txtEditBox = nullptr;
    QComboBox* CoachList = nullptr;

    // Editing state
    int EditRow = 0;
    int EditCol = 0;
    QString EditStartText;
    bool IsKeyMove = false;

signals:
    // The coach changed the session in the grid.
    void edited();
    // A right click on a time cell (the cursor is on its row): the time menu
    // is wanted at pos (global).
    void timeMenuRequested(const QPoint& pos);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void applyLayout();
    void showRow(int row);
    void fitRow(int row);
    QString cellText(int row, int col) const;
    double colWidthTwips(int col) const;
    // The height a cell's text needs in a column, in pixels.
    int neededHeight(const QString& text, int col) const;
    void currentCellChanged(int tableRow, int tableCol);
    void PracticeList_EnterCell();
    void PracticeList_Click(int tableRow, int tableCol);
    bool PracticeList_MouseDown(QMouseEvent* e);
    void EnterTfield(QWidget* ctl);
    void txtEditBox_Change();
    bool txtEditBox_KeyDown(QKeyEvent* e);
    void CoachList_Click(int index);

    PracticeSession* session_;
    AgendaFont font_;
    bool loading_ = false;
    bool ready_ = false;          // a session has been shown once
    bool settingEditor_ = false;  // the program writes the text editor
    bool movingCursor_ = false;
    int row_ = 0;
    int col_ = 0;
};

}  // namespace corvane
