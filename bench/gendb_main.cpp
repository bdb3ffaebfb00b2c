// corvane_gendb FILE: writes the club-sized benchmark database to FILE.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "clubdatabase.h"
#include "foundation/errors.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    // The program's own name counts as an argument, so one FILE makes two.
    if (app.arguments().size() != 2) {
        err << "usage: corvane_gendb FILE\n";
        return 2;
    }
    QElapsedTimer t;
    t.start();
    // A CvError becomes a message and exit code 1, apart from 2 for wrong usage. The time is
    // printed only after a complete write.
    try {
        corvane::bench::WriteClubDatabase(app.arguments().at(1));
    } catch (const corvane::CvError& e) {
        err << "corvane_gendb: " << e.description() << "\n";
        return 1;
    }
    out << "written " << app.arguments().at(1) << " in " << t.elapsed() << " ms\n";
    return 0;
}
