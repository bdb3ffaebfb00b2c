#include "practice/practicelink.h"

namespace corvane {

namespace {
PracticePlannerOpener& planner() {
    static PracticePlannerOpener opener;
    return opener;
}
}  // namespace

void RegisterPracticePlanner(PracticePlannerOpener opener) {
    planner() = std::move(opener);
}

bool PracticePlannerAvailable() {
    return static_cast<bool>(planner());
}

bool OpenPracticePlanner(const PracticeRequest& request) {
    if (!planner()) return false;
    // A copy: the planner may register another opener while it runs.
    const PracticePlannerOpener opener = planner();
    opener(request);
    return true;
}

qint32 PracticeIdOfKey(const QString& practiceKey) {
    const qsizetype p = practiceKey.indexOf(QLatin1Char('P'));
    if (!practiceKey.startsWith(QLatin1Char('T')) || p < 0) return 0;
    bool ok = false;
    const qint32 id = practiceKey.mid(p + 1).toInt(&ok);
    return ok ? id : 0;
}

}  // namespace corvane
