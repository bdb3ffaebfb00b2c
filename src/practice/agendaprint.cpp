// The printed agenda of a practice session.
#include "practice/agendaprint.h"

#include "foundation/printdraw.h"
#include "foundation/printframe.h"
#include "foundation/trace.h"
#include "practice/drillprint.h"

namespace corvane {

void DrawPracticeAgenda(const PracticeSession& s) {
    Q_UNUSED(s);
}

void PrintPracticeAgenda(const PracticeSession& s, bool lcPreview, QObject* owner) {
    Traced(QStringLiteral("PrintPracticeAgenda"),
           QStringLiteral("lcPreview:= ") +
               (lcPreview ? QStringLiteral("True") : QStringLiteral("False")),
           [&] {
               if (!SetPrinter(1, owner, lcPreview)) return;
               PrintJobGuard job;
               DrawPracticeAgenda(s);
               job.end();
           });
}

}  // namespace corvane
