#pragma once
// The line-up sheet: two printed pages of one game's line-up. Page 1 shows
// every period's field with the names where the coach placed them and the
// available players on the bench; page 2 the play-time table of the line-up
// grid. The sheet is drawn from a LineupSheetData that the line-up window's
// model fills from what it holds, saved or not.
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

#include "foundation/openedfor.h"

namespace corvane {

// One player's place in one period.
struct SheetPlacement {
    qint16 PlaceNo = 0;  // above 0: on the field
    QString PlayerName;  // the name cell of the grid (captain mark and name); empty: no player
    qint16 XPos = 0;     // the icon's top left on the line-up field, twips
    qint16 YPos = 0;
};

struct LineupSheetData {
    QString OpponentText;  // the game's opponent as the tree names it
    QDate GameDate;        // invalid: no date printed
    qint16 Periods = 0;    // the team's periods, 1 to 4
    // Placement[q][p]: period q (1..4) of player number p (1..N); index 0 unused.
    std::array<QList<SheetPlacement>, 5> Placement;
    // Available[q][p]: whether player p is available in period q.
    std::array<QList<bool>, 5> Available;
    // The line-up grid's texts, columns 0..6 ("Player", "Prd1".."Prd4", "PT",
    // "QP"): heading row, one row per player, an empty row, "Totals".
    QList<QStringList> Grid;

    bool available(int period, int playerNo) const {
        return period >= 1 && period <= 4 && playerNo >= 0 && playerNo < Available[period].size() &&
               Available[period][playerNo];
    }
};

// The sheet of the game `on` as the line-up window would show it after
// opening, read through the window's own model. Throws CvError with the
// window's refusal when it could not show the game.
LineupSheetData ReadLineupSheet(const OpenedFor& on);

class LineupModel;
// The sheet of what the line-up window holds now, saved or not.
LineupSheetData LineupSheetFromModel(const LineupModel& lineup);

// Draws the two pages on preview pages (lcIsPreview) or on the printer chosen
// in the printer dialog. A cancelled dialog prints nothing and says nothing.
// Traced as GamePrintSetupSub; a failure part-way is reported and abandons
// the printer job, so nothing half-drawn is printed.
void PrintLineupSheet(const LineupSheetData& sheet, bool lcIsPreview, QObject* owner);

// Reads the sheet of `on` and prints it.
void GamePrintSetupSub(const OpenedFor& on, bool lcIsPreview, QObject* owner);

}  // namespace corvane
