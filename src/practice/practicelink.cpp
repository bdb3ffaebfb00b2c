/*
 * Takes the number after the first 'P' of a key starting with 'T'; anything else yields 0.
 */
#include "practice/practicelink.h"

namespace corvane {

qint32 PracticeIdOfKey(const QString& practiceKey) {
    const qsizetype p = practiceKey.indexOf(QLatin1Char('P'));
    if (!practiceKey.startsWith(QLatin1Char('T')) || p < 0) return 0;
    bool ok = false;
    const qint32 id = practiceKey.mid(p + 1).toInt(&ok);
    return ok ? id : 0;
}

}  // namespace corvane
