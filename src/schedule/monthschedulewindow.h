#pragma once
// "Month Schedule": five weeks of one team's games and practices, Sunday to
// Saturday, moved through with a month list, a year list and a week scroll
// bar. A double-click opens a game in the schedule editor, and a practice or
// an empty day in the practice planner, when one is registered. The window
// is bound to the team it was opened for, and opens on the month of the
// team's season. Days with more than one entry are told in one notice, only
// when they were not told before.
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "foundation/openedfor.h"
#include "schedule/monthgrid.h"

class QComboBox;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace corvane {

class MonthScheduleWindow : public QWidget {
    Q_OBJECT
public:
    explicit MonthScheduleWindow(qint16 teamNo, QWidget* parent = nullptr);

    // The one calendar: made on first use, shown and raised; bound to teamNo
    // (a calendar open for another team is bound to this one and redrawn).
    static MonthScheduleWindow* Open(qint16 teamNo, QWidget* parent = nullptr);
    static MonthScheduleWindow* existing();

    QComboBox* lstMonth;
    QComboBox* lstYear;
    QPushButton* ReturnBtn;
    QTableWidget* MonthGrid;
    QScrollBar* WeekScroll;

    qint16 teamNo() const { return teamNo_; }
    // MonthViewBase: the first day of the month on show when it was loaded.
    QDate monthViewBase() const { return monthViewBase_; }
    // What is on show: MonthGridStart, the cells and their keys.
    const MonthGridContent& content() const { return content_; }

    // Empties the cells and writes the day names.
    void ClearMonthGrid();
    // Shows the five weeks from the Sunday on or before week1Date.
    void SetMonthGrid(const QDate& week1Date);
    // Brings the lists to the month and year on show (that of the middle
    // day of the five weeks from weekDayOne); the month.
    int CheckRange(const QDate& weekDayOne);
    // The same weeks again, with the database as it is now.
    void Redraw();

    void ReturnBtn_Click();
    // A double-click on the cell of week (1 to 5) and column (0 Sunday).
    void MonthGrid_DblClick(int week, int column);

private:
    void Form_Load();
    void listChosen(const char* handler);
    void WeekScroll_Change();
    void rebind(qint16 teamNo);
    // Fills the year list around the team's opening month and shows it.
    void OpenOnSeason();
    // One "Schedule Conflict" notice when the weeks on show hold a conflict
    // not told before.
    void TellConflicts();
    QSet<QString> toldConflicts_;
    qint16 teamNo_;
    QDate monthViewBase_;
    bool listClicksOff_ = false;
    MonthGridContent content_;
};

}  // namespace corvane
