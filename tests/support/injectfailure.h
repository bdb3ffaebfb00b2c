#pragma once
// Failures injected into the test database, to prove that a save is all or
// nothing: a trigger that refuses a write, and a second connection to the
// same file that holds a lock.
#include <QString>
#include <memory>

namespace corvane::test {

enum class Injected {
    Trigger,     // a trigger raises on the table's writes
    WriteLock,   // another connection holds the write lock (BEGIN IMMEDIATE)
    Exclusive,   // another connection holds the whole file (BEGIN EXCLUSIVE)
    ReaderLock,  // another connection is reading: the writes pass, the commit fails
    DiskFull,    // the file may not grow: a write that needs a new page fails as
                 // on a full disk (table and op are not used)
};

// Sets up the failure for writes of `table` (`op`: INSERT, UPDATE or DELETE)
// on the shared test connection, with a short busy timeout so a lock fails
// fast; undone when the object goes away.
class InjectedFailure {
public:
    InjectedFailure(Injected kind, const QString& table, const QString& op);
    ~InjectedFailure();
    InjectedFailure(const InjectedFailure&) = delete;
    InjectedFailure& operator=(const InjectedFailure&) = delete;

private:
    Injected kind_;
    QString other_;  // the second connection's name, for the locks
};

// For the _data tables of the tests: every kind, with its row name.
#define CORVANE_INJECTED_ROWS()                                            \
    QTest::addColumn<corvane::test::Injected>("injected");                 \
    QTest::newRow("trigger") << corvane::test::Injected::Trigger;          \
    QTest::newRow("write lock") << corvane::test::Injected::WriteLock;     \
    QTest::newRow("exclusive lock") << corvane::test::Injected::Exclusive; \
    QTest::newRow("reader, commit fails") << corvane::test::Injected::ReaderLock

}  // namespace corvane::test
