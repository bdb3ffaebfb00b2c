// The benchmark's club database holds what a first run and the program's own
// saves would: the shipped drill book with every agenda row on one of its
// drills, and improvement items that the player editor's Update leaves as
// they are.
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "clubdatabase.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "players/playerrecord.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

namespace {

int count(const QString& sql) {
    QSqlQuery q = Exec(sql);
    return q.next() ? q.value(0).toInt() : -1;
}

}  // namespace

class TstClubDatabase : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        const QString path = test::TestDir() + "/club.db";
        QFile::remove(path);
        bench::WriteClubDatabase(path);
        OpenDatabase(path);
    }

    // The drill book is the shipped one, and the agendas run on its drills.
    void agendasRunOnTheShippedDrills() {
        const int book = count("SELECT COUNT(*) FROM DrillBook");
        QVERIFY2(book > 0, "the drill book is empty");
        QCOMPARE(count("SELECT COUNT(*) FROM DrillBook WHERE DrillID >= 1000"), 0);
        QVERIFY(count("SELECT COUNT(*) FROM DrillData") > 0);
        QCOMPARE(count("SELECT COUNT(*) FROM DrillData WHERE DrillID NOT IN "
                       "(SELECT DrillID FROM DrillBook)"),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM PracticeDrill"), 40 * 20 * 6);
        QCOMPARE(count("SELECT COUNT(*) FROM PracticeDrill WHERE DrillID NOT IN "
                       "(SELECT DrillID FROM DrillBook)"),
                 0);
        // More than a handful of the drills are used.
        QVERIFY(count("SELECT COUNT(DISTINCT DrillID) FROM PracticeDrill") >= 10);
    }

    // Saving a player's improvement items unchanged rewrites nothing: the
    // stored priorities are those the player editor gives them.
    void improvementItemsAsTheEditorSavesThem_data() {
        QTest::addColumn<int>("team");
        QTest::addColumn<int>("player");
        QTest::newRow("team 1, player 1") << 1 << 1;
        QTest::newRow("team 17, player 9") << 17 << 9;
        QTest::newRow("team 40, player 18") << 40 << 18;
    }
    void improvementItemsAsTheEditorSavesThem() {
        QFETCH(int, team);
        QFETCH(int, player);
        ScopedScriptedPrompts prompts;
        const QString sql =
            "SELECT NoteID, Note, Checked, Priority FROM PlayerNotes WHERE TeamNo = ? AND "
            "PlayerNo = ? ORDER BY Priority, NoteID";
        const QVariantList who{team, player};
        const QStringList before = test::QueryRows(sql, who);
        QCOMPARE(before.size(), 3);
        UpdateNoteItems(qint16(team), qint16(player), LoadNoteItems(qint16(team), qint16(player)));
        QCOMPARE(test::QueryRows(sql, who), before);
        QVERIFY(prompts.asked.isEmpty());
    }
};

QTEST_MAIN(TstClubDatabase)
#include "tst_clubdatabase.moc"
