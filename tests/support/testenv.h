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
