/*
 * Holds the single instances of the program-wide state and looks up the shared connection without
 * opening it.
 */
#include "foundation/state.h"

#include "foundation/trace.h"

namespace corvane {

ProgramState App;
QList<CallRecord> CallStack;
int OpenTransactionCount = 0;

QSqlDatabase DbConnection() {
    return QSqlDatabase::database(DbConnectionName, false);
}

}  // namespace corvane
