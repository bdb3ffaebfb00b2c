#pragma once
// What the month calendar hands the practice planner. The calendar runs the
// opener of Effect::PracticePlanner (commands/commandregistry.h) with the
// team it is bound to, the day double-clicked, and the practice's key
// ("T3P17") or none for a new practice on that day, with a way to redraw the
// calendar after a practice was saved, deleted or repeated; the call's parent
// is the window the planner belongs to. With no planner registered a
// double-click on a practice or an empty day does nothing.
#include <QDate>
#include <QString>
#include <functional>

namespace corvane {

struct PracticeRequest {
    qint16 TeamNo = 0;
    QDate Day;
    // The cell's MonthCellKey, "T" team "P" PracticeID; empty for a new
    // practice on Day.
    QString PracticeKey;
    // Redraws the calendar that asked, with the database as it is then. Safe
    // to call after that calendar has been closed: it then does nothing.
    std::function<void()> Redraw;
};

// The PracticeID of a practice key ("T3P17" gives 17); 0 for a key of no
// practice.
qint32 PracticeIdOfKey(const QString& practiceKey);

}  // namespace corvane
