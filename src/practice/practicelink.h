#pragma once
// How the month calendar opens the practice planner. Whoever provides a
// planner registers one opener here; the calendar hands it the team the
// calendar is bound to, the day double-clicked, and the practice's key
// ("T3P17") or none for a new practice on that day, with a way to redraw
// the calendar after a practice was saved, deleted or repeated. With no
// planner registered a double-click on a practice or an empty day does
// nothing.
#include <QDate>
#include <QString>
#include <functional>

class QWidget;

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
    // The window the planner belongs to: the one that opened the calendar,
    // so the planner stays open when the calendar is closed.
    QWidget* Owner = nullptr;
};

using PracticePlannerOpener = std::function<void(const PracticeRequest&)>;

// Replaces the opener registered before; an empty function removes it.
void RegisterPracticePlanner(PracticePlannerOpener opener);
bool PracticePlannerAvailable();
// Hands the request to the planner; false (and nothing done) without one.
bool OpenPracticePlanner(const PracticeRequest& request);

// The PracticeID of a practice key ("T3P17" gives 17); 0 for a key of no
// practice.
qint32 PracticeIdOfKey(const QString& practiceKey);

}  // namespace corvane
