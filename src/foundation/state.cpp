#include "foundation/state.h"

#include "foundation/trace.h"

namespace corvane {

ProgramState App;
QList<CallRecord> CallStack;

QSqlDatabase DbConnection() {
    return QSqlDatabase::database(DbConnectionName, false);
}

}  // namespace corvane
