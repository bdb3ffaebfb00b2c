/*
 * Holds the database layout as static data and turns it into SQL. The look-ups answer from that
 * data without touching a database, and the checked ones give back the schema's own spelling for
 * use in SQL text. The same data yields the CREATE TABLE statements, while a list of numbered
 * steps carries later changes. A new database gets the tables and then the steps in one
 * transaction; an existing file gets just the steps above its stored version. Both paths go
 * through runInTransaction, which stores the version number together with the change.
 */
#include "foundation/database/schema.h"

#include <QSqlError>
#include <QSqlQuery>

#include "foundation/errors.h"

namespace corvane {

// Built on the first call and kept until the program ends, so the pointers that FindTable and
// FindColumn hand out stay valid and nobody frees them. A change here reaches new databases by
// itself; an existing file changes just through a step in steps().
const std::vector<TableDef>& Schema() {
    // Tables and columns in creation order. No keys, indexes or relations:
    // rows are found by the columns their readers name.
    static const std::vector<TableDef> tables = {
        {"GameSetup",
         {{"TeamNo", ColType::Integer},
          {"GameNo", ColType::Integer},
          {"PlayerNo", ColType::Integer},
          {"QtrNo", ColType::Integer},
          {"PlaceNo", ColType::Integer},
          {"XPos", ColType::Integer},
          {"YPos", ColType::Integer}}},
        {"GameStat",
         {{"TeamNo", ColType::Integer},
          {"GameNo", ColType::Integer},
          {"Opponent", ColType::Integer},
          {"PlayerNo", ColType::Integer},
          {"Shots", ColType::Integer},
          {"Goals", ColType::Integer},
          {"Blocks", ColType::Integer},
          {"Assists", ColType::Integer},
          {"ShotOnGoal", ColType::Integer},
          {"GoalsBlocked", ColType::Integer},
          {"OverShot", ColType::Integer},
          {"GoalsScored", ColType::Integer},
          {"QtrAvailable", ColType::Text, 25},
          {"QtrPlayed", ColType::Integer},
          {"Captain", ColType::Boolean}}},
        {"Opponent",
         {{"TeamNo", ColType::Integer},
          {"OpponentNo", ColType::Integer},
          {"OpponentName", ColType::Text, 255},
          {"OpponentCoach", ColType::Text, 255},
          {"OpponentCoachPhone", ColType::Text, 255},
          {"OpponentColor", ColType::Text, 255},
          {"IsUs", ColType::Boolean}}},
        {"Player", {{"TeamNo", ColType::Integer},           {"PlayerNo", ColType::Integer},
                    {"PlayerLastName", ColType::Text, 255}, {"PlayerFirstName", ColType::Text, 255},
                    {"Nickname", ColType::Text, 50},        {"JerseyNo", ColType::Integer},
                    {"Email", ColType::Text, 255},          {"Position", ColType::Text, 255},
                    {"Address", ColType::Text, 255},        {"City", ColType::Text, 255},
                    {"State", ColType::Text, 255},          {"ZipCode", ColType::Text, 50},
                    {"BirthDate", ColType::DateTime},       {"PhoneNo", ColType::Text, 255},
                    {"AltNo", ColType::Text, 255},          {"PlayTime", ColType::Integer},
                    {"MomLastName", ColType::Text, 255},    {"MomFirstName", ColType::Text, 255},
                    {"MomAddress", ColType::Text, 255},     {"MomCity", ColType::Text, 255},
                    {"MomState", ColType::Text, 255},       {"MomZip", ColType::Text, 255},
                    {"MomPhone", ColType::Text, 255},       {"MomEmail", ColType::Text, 255},
                    {"MomAltPhone", ColType::Text, 255},    {"MomSameAdd", ColType::Boolean},
                    {"DadLastName", ColType::Text, 255},    {"DadFirstName", ColType::Text, 255},
                    {"DadAddress", ColType::Text, 255},     {"DadCity", ColType::Text, 255},
                    {"DadState", ColType::Text, 255},       {"DadZip", ColType::Text, 255},
                    {"DadPhone", ColType::Text, 255},       {"DadEmail", ColType::Text, 255},
                    {"DadAltPhone", ColType::Text, 255},    {"DadSameAdd", ColType::Boolean},
                    {"AmountPaid", ColType::Single}}},
        {"Schedule",
         {{"TeamNo", ColType::Integer},
          {"GameNo", ColType::Integer},
          {"OpponentNo", ColType::Integer},
          {"GameDate", ColType::DateTime},
          {"GameTime", ColType::Text, 50},
          {"FieldName", ColType::Text, 255},
          {"Result", ColType::Integer},
          {"RescheduleDate", ColType::DateTime},
          {"RescheduleTime", ColType::Text, 50}}},
        {"Teams",
         {{"TeamNo", ColType::Integer},
          {"TeamName", ColType::Text, 255},
          {"ClubName", ColType::Text, 255},
          {"TeamCoach1", ColType::Text, 255},
          {"TeamCoach1Phone", ColType::Text, 255},
          {"TeamCoach1Add", ColType::Text, 255},
          {"TeamCoach1Zip", ColType::Text, 255},
          {"TeamCoach1Mobile", ColType::Text, 255},
          {"TeamCoach1Email", ColType::Text, 255},
          {"TeamCoach2", ColType::Text, 255},
          {"TeamCoach2Phone", ColType::Text, 255},
          {"TeamCoach2Add", ColType::Text, 255},
          {"TeamCoach2Zip", ColType::Text, 255},
          {"TeamCoach2Mobile", ColType::Text, 255},
          {"TeamCoach2Email", ColType::Text, 255},
          {"TeamCoach3", ColType::Text, 255},
          {"TeamCoach3Phone", ColType::Text, 255},
          {"TeamCoach3Add", ColType::Text, 255},
          {"TeamCoach3Zip", ColType::Text, 255},
          {"TeamCoach3Mobile", ColType::Text, 255},
          {"TeamCoach3Email", ColType::Text, 255},
          {"TeamPracticeSchedule", ColType::Text, 255},
          {"NumberOfGames", ColType::Integer},
          {"Minutes", ColType::Integer},
          {"NumberOfPlayers", ColType::Integer},
          {"Visible", ColType::Boolean},
          {"League", ColType::Text, 255},
          {"Season", ColType::Text, 255},
          {"CutOff", ColType::DateTime},
          {"AgeDivision", ColType::Text, 255},
          {"Sex", ColType::Text, 10},
          {"JerseyColor", ColType::Text, 255},
          {"ShortsColor", ColType::Text, 255},
          {"AltColor", ColType::Text, 255},
          {"EmailSendTo", ColType::Text, 255},
          {"WebSite", ColType::Text, 255},
          {"HomePage", ColType::Text, 255},
          {"TimeTrack", ColType::Integer},
          {"TrackCaptain", ColType::Integer},
          {"SeasonCaptains", ColType::Text, 255},
          {"Periods", ColType::Integer},
          {"TournamentPlay", ColType::Boolean},
          {"MinQtrReq", ColType::Integer},
          {"ManageFees", ColType::Boolean},
          {"TeamAmount", ColType::Single},
          {"PointValue", ColType::Text, 10},
          {"StartDate", ColType::DateTime}}},
        {"PlayerNotes",
         {{"NoteID", ColType::Integer},
          {"Note", ColType::Text, 255},
          {"Checked", ColType::Boolean},
          {"TeamNo", ColType::Integer},
          {"PlayerNo", ColType::Integer},
          {"Priority", ColType::Integer}}},
        {"GameNotes",
         {{"TeamNo", ColType::Integer}, {"GameNo", ColType::Integer}, {"Notes", ColType::Memo}}},
        {"TeamNotes",
         {{"TeamNo", ColType::Integer},
          {"NoteID", ColType::AutoNumber},
          {"Note", ColType::Memo},
          {"Subject", ColType::Text, 255},
          {"DateWritten", ColType::DateTime},
          {"DateSent", ColType::DateTime},
          {"IsEmail", ColType::Boolean}}},
        {"TeachingMoment",
         {{"RowNo", ColType::Integer},
          {"PracticeID", ColType::Integer},
          {"Moment", ColType::Memo}}},
        {"Tournament",
         {{"TeamNo", ColType::Integer},
          {"TournamentNo", ColType::Integer},
          {"Round", ColType::Integer},
          {"Opp1", ColType::Text, 255},
          {"Opp2", ColType::Text, 255},
          {"Opp1No", ColType::Text, 255},
          {"Opp2No", ColType::Text, 255},
          {"Time", ColType::Text, 50},
          {"Place", ColType::Text, 50}}},
        {"TournamentInfo",
         {{"TeamNo", ColType::Integer},
          {"TournamentNo", ColType::Integer},
          {"TournamentName", ColType::Text, 50},
          {"TournamentTeams", ColType::Integer},
          {"TournamentStartDate", ColType::DateTime}}},
        {"DrillBook",
         {{"DrillID", ColType::Integer},
          {"DrillName", ColType::Text, 50},
          {"Description", ColType::Text, 255},
          {"Discipline", ColType::Text, 50},
          {"Explanation", ColType::Memo},
          {"Development", ColType::Memo},
          {"DrillType", ColType::Integer},
          {"Stage", ColType::Text, 50}}},
        {"DrillData",
         {{"DrillID", ColType::Integer},
          {"GnomeType", ColType::Integer},
          {"BaseGnomeNo", ColType::Integer},
          {"FieldGnomeNo", ColType::Integer},
          {"GnomeXPos", ColType::Integer},
          {"GnomeYPos", ColType::Integer},
          {"X1", ColType::Integer},
          {"Y1", ColType::Integer},
          {"X2", ColType::Integer},
          {"Y2", ColType::Integer},
          {"MX", ColType::Integer},
          {"MY", ColType::Integer},
          {"PassType", ColType::Integer}}},
        {"Practice",
         {{"PracticeID", ColType::AutoNumber},
          {"TeamNo", ColType::Integer},
          {"PracticeDate", ColType::DateTime},
          {"StartTime", ColType::DateTime},
          {"EndTime", ColType::DateTime},
          {"TimeSegment", ColType::Integer},
          {"TeamMeeting", ColType::Boolean}}},
        {"PracticeDrill",
         {{"RowNo", ColType::Integer},
          {"TeamNo", ColType::Integer},
          {"PracticeID", ColType::Integer},
          {"DrillID", ColType::Integer},
          {"Coach", ColType::Text, 255},
          {"AgendaItem", ColType::Memo},
          {"AgendaNotes", ColType::Memo},
          {"TeamSplit", ColType::Boolean}}},
    };
    return tables;
}

const TableDef* FindTable(const QString& table) {
    for (const TableDef& t : Schema())
        if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

const ColumnDef* FindColumn(const QString& table, const QString& column) {
    const TableDef* t = FindTable(table);
    if (!t) return nullptr;
    for (const ColumnDef& c : t->columns)
        if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// SQL cannot bind a table name as a parameter, so the name has to be spliced into the statement.
// Returning the schema's spelling keeps the caller's own text out of it: "gamestat" comes back as
// GameStat.
QString CheckedTable(const QString& table) {
    const TableDef* t = FindTable(table);
    if (!t) CV_RAISE(Err::InvalidName, QStringLiteral("Table not found: ") + table);
    return QLatin1String(t->name);
}

QString CheckedColumn(const QString& table, const QString& column) {
    // CheckedTable runs first so that a wrong table raises its own message; otherwise FindColumn
    // would return null for it and the error would blame the column.
    const ColumnDef* c = FindColumn(CheckedTable(table), column);
    if (!c)
        CV_RAISE(Err::InvalidName,
                 QStringLiteral("Item cannot be found in the collection: ") + column);
    return QLatin1String(c->name);
}

int TextWidth(const QString& table, const QString& column) {
    const ColumnDef* c = FindColumn(table, column);
    // An unknown name gives 0 as well, so 0 means no known limit, not a box without width.
    // Teams.Sex gives 10, and the memo GameNotes.Notes gives 0.
    return c && c->type == ColType::Text ? c->width : 0;
}

// Booleans are kept as integers and dates as text. The width is left out of the SQL, so the
// database itself does not enforce it and a longer text would be stored whole.
static QString sqlType(const ColumnDef& c) {
    switch (c.type) {
        case ColType::Integer:
        case ColType::Boolean:
            return QStringLiteral("INTEGER");
        case ColType::Text:
        case ColType::Memo:
        case ColType::DateTime:
            return QStringLiteral("TEXT");
        case ColType::Single:
            return QStringLiteral("REAL");
        // In SQLite this makes the column another name for the rowid, and AUTOINCREMENT keeps the
        // numbers of deleted rows from being given out again. A table has one primary key, so at
        // most one of its columns may be an AutoNumber.
        case ColType::AutoNumber:
            return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    return QStringLiteral("TEXT");
}

QStringList SchemaStatements() {
    QStringList out;
    for (const TableDef& t : Schema()) {
        QStringList cols;
        for (const ColumnDef& c : t.columns)
            cols << QStringLiteral("[%1] %2").arg(QLatin1String(c.name), sqlType(c));
        out << QStringLiteral("CREATE TABLE [%1] (%2)")
                   .arg(QLatin1String(t.name), cols.join(QStringLiteral(", ")));
    }
    return out;
}

// Step 1 runs this list, so an index added here reaches new databases and files still at version
// 0, but not a file already at version 1; that one needs a further step. Column order matters,
// because SQLite searches an index by its leading columns: TeamNo, GameNo, PlayerNo suits a search
// by team and game, while one by team and player has its own GameStat index.
QStringList IndexStatements() {
    // Table, index name suffix and columns: rows are found by these.
    static const char* const indexes[][3] = {
        {"GameSetup", "", "TeamNo, GameNo, QtrNo"},
        {"GameStat", "", "TeamNo, GameNo, PlayerNo"},
        {"GameStat", "_Player", "TeamNo, PlayerNo"},  // a player's games, for play time
        {"Opponent", "", "TeamNo, OpponentNo"},
        {"Player", "", "TeamNo, PlayerNo"},
        {"Schedule", "", "TeamNo, GameNo"},
        {"Teams", "", "TeamNo"},
        {"PlayerNotes", "", "TeamNo, PlayerNo"},
        {"GameNotes", "", "TeamNo, GameNo"},
        {"TeamNotes", "", "TeamNo"},
        {"TeachingMoment", "", "PracticeID, RowNo"},
        {"Tournament", "", "TeamNo, TournamentNo, Round"},
        {"TournamentInfo", "", "TeamNo, TournamentNo"},
        {"DrillBook", "", "DrillID"},
        {"DrillData", "", "DrillID"},
        {"Practice", "", "TeamNo"},
        {"PracticeDrill", "", "PracticeID, RowNo"},
    };
    QStringList out;
    // Index names must be unique in the whole database. The suffix keeps the two GameStat indexes
    // apart as ix_GameStat and ix_GameStat_Player; under one name, IF NOT EXISTS would skip the
    // second without an error.
    for (const auto& ix : indexes)
        out << QStringLiteral("CREATE INDEX IF NOT EXISTS [ix_%1%2] ON [%1] (%3)")
                   .arg(QLatin1String(ix[0]), QLatin1String(ix[1]), QLatin1String(ix[2]));
    return out;
}

namespace {

// The steps that bring a file up to date, in order: step N turns a file of
// version N-1 into version N. A file made before the program kept a version
// is version 0. To change the database, add a step at the end.
const std::vector<SchemaStep>& steps() {
    // A step's place in this list is its version number, so inserting, removing or reordering
    // entries would make files skip or repeat work. CreateSchema runs the steps too, on top of
    // tables already built from Schema(). A step must therefore also succeed there: adding a
    // column that Schema() already lists would fail as a duplicate, and no new database could be
    // made.
    static const std::vector<SchemaStep> all{
        {"indexes on the columns rows are found by", IndexStatements()},
    };
    return all;
}

// SQLite keeps this number in the file's header and gives 0 where none was ever set. The query
// object ends with this function, so its read is finished before runInTransaction begins.
int userVersion(QSqlDatabase db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        CV_RAISE(Err::DatabaseError, q.lastError().text());
    return q.value(0).toInt();
}

// Runs statements in one transaction, ending with the new version.
void runInTransaction(QSqlDatabase db, const QStringList& statements, int version,
                      const QString& what) {
    QSqlQuery q(db);
    // The error text is fetched before this is called, because ROLLBACK runs on the same query and
    // replaces its last error. Raising leaves the whole function, so no statement after a failed
    // one is run.
    auto fail = [&](const QString& why) {
        q.exec(QStringLiteral("ROLLBACK"));
        CV_RAISE(Err::DatabaseError, what + QStringLiteral(": ") + why);
    };
    // IMMEDIATE takes the write lock at once, so another writer makes this fail here rather than
    // halfway through the statements. No transaction is open if it fails, so the error is raised
    // without a ROLLBACK.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        CV_RAISE(Err::DatabaseError, what + QStringLiteral(": ") + q.lastError().text());
    for (const QString& stmt : statements)
        if (!q.exec(stmt)) fail(q.lastError().text());
    if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)))
        fail(q.lastError().text());
    // COMMIT can fail too, for instance while another connection is still reading; the transaction
    // may then still be open, and the ROLLBACK ends it.
    if (!q.exec(QStringLiteral("COMMIT"))) fail(q.lastError().text());
}

}  // namespace

int SchemaVersion() {
    return static_cast<int>(steps().size());
}

int FileSchemaVersion(QSqlDatabase db) {
    return userVersion(db);
}

// With one step, a file at version 0 runs v = 1, which is steps()[0], and ends at version 1. A
// file at the newest version or a higher one gets no statements. A failed step raises and ends the
// loop; the steps before it stay committed, and the next call carries on from there.
void UpgradeSchema(QSqlDatabase db) {
    const int from = userVersion(db);
    for (int v = from + 1; v <= SchemaVersion(); ++v) {
        const SchemaStep& step = steps()[v - 1];
        runInTransaction(db, step.statements, v,
                         QStringLiteral("The database could not be brought up to date (%1)")
                             .arg(QLatin1String(step.what)));
    }
}

// Tables come first because the steps work on them: an index needs its table. The version is set
// to the newest at once, so UpgradeSchema finds nothing to do on the new database.
void CreateSchema(QSqlDatabase db) {
    QStringList all = SchemaStatements();
    for (const SchemaStep& step : steps()) all += step.statements;
    runInTransaction(db, all, SchemaVersion(), QStringLiteral("The database could not be made"));
}

}  // namespace corvane
