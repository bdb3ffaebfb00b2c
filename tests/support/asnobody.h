#pragma once
// Running one test function of the test program again as user nobody, for
// what root would otherwise be allowed: a file or folder it may not write.
#include <QProcessEnvironment>
#include <QString>

namespace corvane::test {

// Why this test program cannot run again as nobody (setpriv missing, or a
// folder on the way to it that nobody may not enter); empty when it can.
QString WhyNotAsNobody();

struct NobodyRun {
    bool finished = false;
    int exitCode = -1;
    QString output;
    // The run ended normally and QTest reported `function` (for example
    // "TstReadOnly::anotherUsersDatabase()") as passed.
    bool passed(const QString& function) const {
        return finished && exitCode == 0 && output.contains("PASS   : " + function);
    }
};

// Runs `function` of this program as nobody, with `extra` added to the
// environment, in a home and temporary folder of nobody's own that are
// removed afterwards. Pictures are not kept from such a run.
NobodyRun RunAsNobody(const QString& function,
                      const QProcessEnvironment& extra = QProcessEnvironment());

}  // namespace corvane::test
