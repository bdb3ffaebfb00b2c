/*
 * Checks the database layer against real SQLite files: the tables and columns of a new database,
 * lookups and text widths by name, the opening, refusing and upgrading of files, and transactions.
 * init() gives each test, and each data row, its own test database, and calls that name no
 * connection work on that one. The tests on other files build them through a raw QSQLITE
 * connection, so that nothing but the chosen statements has touched them, and then hand them to
 * OpenDatabase. Raw or opened, such a connection must be let go by its handles and queries before
 * its name is removed.
 */
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/schema.h"
#include "foundation/errors.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

class TstSchema : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    // Qt Test calls this before each test function and before each data row, so the row counts and
    // automatic numbers expected below start from nothing.
    void init() { db = std::make_unique<test::TestDatabase>(); }
    // Destroys the database before the next init() runs. Without it, make_unique would build the
    // new one while the old one was still alive, since the assignment frees the old object last.
    void cleanup() { db.reset(); }

    void sixteenTablesInOrder() {
        // In a new file the rowid of sqlite_master follows the order in which tables were created.
        // The name filter drops SQLite's own tables, such as sqlite_sequence.
        QSqlQuery q = Exec(
            "SELECT name FROM sqlite_master WHERE type = 'table' "
            "AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
        QStringList names;
        while (q.next()) names << q.value(0).toString();
        // Compares whole lists, so an added, missing or moved table fails, not just a wrong name.
        QCOMPARE(names, QStringList({"GameSetup", "GameStat", "Opponent", "Player", "Schedule",
                                     "Teams", "PlayerNotes", "GameNotes", "TeamNotes",
                                     "TeachingMoment", "Tournament", "TournamentInfo", "DrillBook",
                                     "DrillData", "Practice", "PracticeDrill"}));
    }

    void columnsInOrder_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("some");  // first, second, last
        QTest::newRow("GameSetup") << "GameSetup" << 7 << QStringList{"TeamNo", "GameNo", "YPos"};
        QTest::newRow("GameStat") << "GameStat" << 15 << QStringList{"TeamNo", "GameNo", "Captain"};
        QTest::newRow("Player") << "Player" << 37
                                << QStringList{"TeamNo", "PlayerNo", "AmountPaid"};
        QTest::newRow("Schedule") << "Schedule" << 9
                                  << QStringList{"TeamNo", "GameNo", "RescheduleTime"};
        QTest::newRow("Teams") << "Teams" << 47 << QStringList{"TeamNo", "TeamName", "StartDate"};
        QTest::newRow("PlayerNotes")
            << "PlayerNotes" << 6 << QStringList{"NoteID", "Note", "Priority"};
        QTest::newRow("TeamNotes")
            << "TeamNotes" << 7 << QStringList{"TeamNo", "NoteID", "IsEmail"};
        QTest::newRow("Tournament")
            << "Tournament" << 9 << QStringList{"TeamNo", "TournamentNo", "Place"};
        QTest::newRow("DrillData")
            << "DrillData" << 13 << QStringList{"DrillID", "GnomeType", "PassType"};
        QTest::newRow("Practice") << "Practice" << 7
                                  << QStringList{"PracticeID", "TeamNo", "TeamMeeting"};
        QTest::newRow("PracticeDrill")
            << "PracticeDrill" << 8 << QStringList{"RowNo", "TeamNo", "TeamSplit"};
    }
    void columnsInOrder() {
        QFETCH(QString, table);
        QFETCH(int, count);
        QFETCH(QStringList, some);
        // Gives one row per column in table order; field 1 of each row is the column's name. An
        // unknown table gives no rows rather than an error.
        QSqlQuery q = Exec("PRAGMA table_info([" + table + "])");
        QStringList cols;
        while (q.next()) cols << q.value(1).toString();
        // Must come before the checks by position: a failed QCOMPARE leaves the function, so
        // first() and cols[1] are not reached with an empty list.
        QCOMPARE(cols.size(), count);
        QCOMPARE(cols.first(), some[0]);
        QCOMPARE(cols[1], some[1]);
        QCOMPARE(cols.last(), some[2]);
        // the schema description and the file agree
        QStringList described;
        for (const ColumnDef& c : FindTable(table)->columns) described << c.name;
        QCOMPARE(cols, described);
    }

    // Puts two rows into every table of the schema: one all NULL, one with empty text in the Text
    // and Memo columns and NULL in the others. A NOT NULL rule, or a check that turns down empty
    // text, would make an insert fail or leave the count short of 2.
    void everyColumnTakesNullAndEmptyText() {
        for (const TableDef& t : Schema()) {
            QStringList names, marks, emptyMarks;
            QVariantList empties;
            for (const ColumnDef& c : t.columns) {
                // Left out of both inserts so that SQLite hands out the number itself.
                if (c.type == ColType::AutoNumber) continue;
                names << QString("[%1]").arg(c.name);
                marks << "NULL";
                emptyMarks << "?";
                // The values are bound in the same order as the names; each "?" in emptyMarks
                // needs its one entry here.
                empties << (c.type == ColType::Text || c.type == ColType::Memo ? QVariant("")
                                                                               : QVariant());
            }
            Exec(QString("INSERT INTO [%1] (%2) VALUES (%3)")
                     .arg(t.name, names.join(','), marks.join(',')));
            Exec(QString("INSERT INTO [%1] (%2) VALUES (%3)")
                     .arg(t.name, names.join(','), emptyMarks.join(',')),
                 empties);
            QSqlQuery q = Exec(QString("SELECT count(*) FROM [%1]").arg(t.name));
            q.next();
            QCOMPARE(q.value(0).toInt(), 2);
        }
    }

    // The second note gets NoteID 2 because the table began empty. Its DateSent was not given, and
    // reads back as an empty string: the column has no default that fills in a date.
    void autoNumbers() {
        Exec("INSERT INTO TeamNotes (TeamNo, Subject) VALUES (1, 'a')");
        Exec("INSERT INTO TeamNotes (TeamNo, Subject) VALUES (1, 'b')");
        QCOMPARE(GetDBData("TeamNotes", {{"Subject", "b"}}, "NoteID"), QString("2"));
        QCOMPARE(GetDBData("TeamNotes", {{"Subject", "b"}}, "DateSent"), QString());
        Exec("INSERT INTO Practice (TeamNo) VALUES (1)");
        QCOMPARE(GetDBData("Practice", {{"TeamNo", 1}}, "PracticeID"), QString("1"));
    }

    // Table and column names are given in other cases than the schema's, both in the lookup
    // helpers and in plain SQL. CheckedColumn returns the schema's own spelling, so "teamname"
    // comes back as "TeamName".
    void namesMatchWithoutCase() {
        ScopedScriptedPrompts p;
        Exec("INSERT INTO Teams (TeamNo, TeamName) VALUES (1, 'Hawks')");
        Exec("INSERT INTO DrillData (DrillID, X1) VALUES (3, 1440)");
        QCOMPARE(GetDBData("TEAMS", {{"teamno", 1}}, "teamname"), QString("Hawks"));
        QCOMPARE(GetDBData("drilldata", {{"DRILLID", 3}}, "x1"), QString("1440"));
        QSqlQuery q = Exec("SELECT * from Drillbook");
        // The scripted prompts record what would have been shown; an empty list means that no
        // lookup raised a message.
        QVERIFY(p.asked.isEmpty());
        QCOMPARE(CheckedColumn("teams", "teamname"), QString("TeamName"));
        QCOMPARE(TextWidth("Player", "Nickname"), 50);
        QCOMPARE(TextWidth("Teams", "Sex"), 10);
        QCOMPARE(TextWidth("Teams", "NumberOfGames"), 0);
    }

    void createRefusesExistingFileAndOpenNeverCreates() {
        const QString path = test::TestDir() + "/existing.db";
        {
            // The inner block closes the file, which writes out its text before CreateDatabase
            // looks at it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a database");
        }
        QVERIFY_THROWS_EXCEPTION(CvError, CreateDatabase(path, "other"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The refusal must also leave the contents untouched, byte for byte.
        QCOMPARE(f.readAll(), QByteArray("not a database"));
        QVERIFY_THROWS_EXCEPTION(CvError, OpenDatabase(path, "other"));
        const QString missing = test::TestDir() + "/missing.db";
        QVERIFY_THROWS_EXCEPTION(CvError, OpenDatabase(missing, "other"));
        // SQLite creates a missing file by default when it opens one, so the exception alone would
        // not prove that nothing was left on disk.
        QVERIFY(!QFile::exists(missing));
        // None of the three failed calls may leave its connection name registered.
        QVERIFY(!QSqlDatabase::contains("other"));
    }

    // A file made before the indexes existed gets them when it is opened;
    // its tables stay as they were.
    void olderFileGetsIndexesOnOpen() {
        const QString path = test::TestDir() + "/older.db";
        // A file left by an earlier run would already hold the tables, and the CREATE statements
        // would then fail.
        QFile::remove(path);
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
            raw.setDatabaseName(path);
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            // Runs the table statements only; leaving out IndexStatements() is what makes this an
            // older file.
            for (const QString& stmt : SchemaStatements()) QVERIFY(q.exec(stmt));
        }
        // Comes after the block because raw and q must be gone first; Qt warns that a connection
        // is still in use if a handle or query outlives its removal.
        QSqlDatabase::removeDatabase("raw");
        QSqlDatabase db = OpenDatabase(path, "older");
        QSqlQuery q = Exec(
            "SELECT type, count(*) FROM sqlite_master WHERE name NOT LIKE "
            "'sqlite_%' GROUP BY type ORDER BY type",
            {}, db);
        // Sorted by type, "index" comes before "table", so the first row counts indexes and the
        // second tables.
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("index"));
        QCOMPARE(q.value(1).toInt(), IndexStatements().size());
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("table"));
        QCOMPARE(q.value(1).toInt(), 16);
        QCOMPARE(FileSchemaVersion(db), SchemaVersion());
        // Both the query and the handle hold on to the connection, so they are emptied before it
        // is closed by name.
        q = QSqlQuery();
        db = QSqlDatabase();
        CloseDatabase("older");
    }

    // A new file is made at the newest version; a file made before versions
    // were kept (version 0, as the program made it until now: tables and
    // indexes) is brought up step by step and keeps its rows.
    void versionSetOnCreateAndUpgradedOnOpen() {
        QVERIFY(SchemaVersion() >= 1);
        QCOMPARE(FileSchemaVersion(DbConnection()), SchemaVersion());
        const QString path = test::TestDir() + "/version0.db";
        QFile::remove(path);
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw0");
            raw.setDatabaseName(path);
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            for (const QString& stmt : SchemaStatements() + IndexStatements())
                QVERIFY(q.exec(stmt));
            QVERIFY(q.exec("INSERT INTO Teams (TeamNo, TeamName) VALUES (4, 'Owls')"));
            QVERIFY(q.exec("PRAGMA user_version"));
            QVERIFY(q.next());
            // user_version is a number kept in the SQLite file header and is 0 until something
            // sets it. This confirms the starting point, so that the later match with
            // SchemaVersion() shows that the open raised it.
            QCOMPARE(q.value(0).toInt(), 0);
        }
        QSqlDatabase::removeDatabase("raw0");
        QSqlDatabase db = OpenDatabase(path, "v0");
        QCOMPARE(FileSchemaVersion(db), SchemaVersion());
        QCOMPARE(GetDBValue("Teams", {{"TeamNo", 4}}, "TeamName", db).toString(), QString("Owls"));
        db = QSqlDatabase();
        CloseDatabase("v0");
        // opened again: nothing left to do
        db = OpenDatabase(path, "v0");
        QCOMPARE(FileSchemaVersion(db), SchemaVersion());
        db = QSqlDatabase();
        CloseDatabase("v0");
    }

    // A step that fails leaves the file at the version before it and the
    // file is not opened.
    void failedUpgradeIsRefused() {
        const QString path = test::TestDir() + "/broken.db";
        QFile::remove(path);
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "rawb");
            raw.setDatabaseName(path);
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            QVERIFY(q.exec("CREATE TABLE Unrelated (x)"));  // none of the program's tables
        }
        QSqlDatabase::removeDatabase("rawb");
        // QFAIL records the failure and returns from the function; it does not throw, so the catch
        // below cannot swallow it.
        try {
            OpenDatabase(path, "broken");
            QFAIL("opened");
        } catch (const CvError& e) {
            QVERIFY2(e.description().startsWith("The database could not be brought up to date"),
                     qPrintable(e.description()));
        }
        QVERIFY(!QSqlDatabase::contains("broken"));
        {
            // Reads the version through a raw connection again, as OpenDatabase refuses the file.
            // Still 0 means that the failed step was not recorded as done.
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "rawb");
            raw.setDatabaseName(path);
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            QVERIFY(q.exec("PRAGMA user_version"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
        }
        QSqlDatabase::removeDatabase("rawb");
    }

    // A name with a quote in it is found by a condition on it, and a number
    // column answers as its text.
    void quotedNamesMatchAsBoundValues() {
        test::Fixture::standard();
        QCOMPARE(
            GetDBData("Player", {{"TeamNo", 1}, {"PlayerLastName", "O'Brien"}}, "PlayerFirstName"),
            QString("Liam"));
        // Bound as a value, the whole string is one last name that no player has, so the answer is
        // empty. Spliced into the SQL, its OR would be true for every row and a number would come
        // back.
        QCOMPARE(GetDBData("Player", {{"PlayerLastName", "O'Brien' OR '1'='1"}}, "PlayerNo"),
                 QString());
        QCOMPARE(GetDBData("Player", {{"TeamNo", 1}, {"PlayerLastName", "O'Brien"}}, "JerseyNo"),
                 QString("3"));
    }

    // Leaving the block without commit() undoes the insert, so team 5 is not found; team 6 is
    // committed before its Transaction ends and stays.
    void transactionRollsBack() {
        {
            Transaction t;
            Exec("INSERT INTO Teams (TeamNo) VALUES (5)");
        }
        QCOMPARE(GetDBData("Teams", {{"TeamNo", 5}}, "TeamNo"), QString());
        {
            Transaction t;
            Exec("INSERT INTO Teams (TeamNo) VALUES (6)");
            t.commit();
        }
        QCOMPARE(GetDBData("Teams", {{"TeamNo", 6}}, "TeamNo"), QString("6"));
    }
};

// Runs on a QCoreApplication with no GUI, so nothing called from these tests may create a widget.
QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
