#pragma once
// Shared ground for the test programs: a private settings and data folder per
// run, a fresh program state, and a database made for the test.
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace corvane::test {

// Points settings and data at a fresh temporary folder for this test program,
// names the application as the program does, and resets the program state.
// Call from initTestCase().
void InitTestEnvironment();
// Resets App and the call stack.
void ResetState();
// The temporary folder of this test program.
QString TestDir();
// A folder for pictures and PDFs kept for looking at, made when missing:
// GROUP under this test's own folder ($CORVANE_TEST_NAME, else the program's
// name) in $CORVANE_SHOTS_DIR, which `make test` names for each run, or under
// TestDir() when that is not set.
// Ends with a slash, so a file name can follow at once.
QString ShotsDir(const QString& group);
// A file's access rights as the system keeps them (0600 for owner-only);
// -1 when there is no such file.
int FileMode(const QString& path);

// A new database file with every table, opened as the shared connection;
// removed again when the object goes away.
class TestDatabase {
public:
    explicit TestDatabase(const QString& fileName = QStringLiteral("test.db"));
    ~TestDatabase();
    QSqlDatabase db() const;
    QString path() const { return path_; }

private:
    QString path_;
};

}  // namespace corvane::test
