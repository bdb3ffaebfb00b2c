// A team whose stored settings cannot be used (a text, a fraction, a number
// out of range, no value): the team still loads with a safe value, the coach
// is told once which team and which setting, and the team editor opens on it.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../mainwindow/mainformtest.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "scriptedprompts.h"
#include "teams/teaminfodialog.h"
#include "teams/teampageswidget.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

class TstBadTeamSettings : public QObject {
    Q_OBJECT

    MainWindow* f = nullptr;
    void click(const QString& key) {
        QTest::mouseClick(f->TeamTree()->viewport(), Qt::LeftButton, {}, test::NodePoint(f, key));
    }

    // Team 3, Owls, with two games and one player; the column holds value.
    static void owls(const QString& column, const QVariant& value) {
        Fixture::standard();
        Fixture::team(3, "Owls", {{"NumberOfGames", 2}, {"Periods", 2}, {column, value}});
        Fixture::player(3, 1, "Zed", "Zoe");
        Fixture::opponent(3, 1, "Owls", true);
        Fixture::opponent(3, 2, "Lions");
        Fixture::game(3, 1, 2, QDate(2026, 9, 5));
        Fixture::game(3, 2, 2, QDate(2026, 9, 12));
    }

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        RegisterAllCommands();
    }
    void init() { test::ResetState(); }
    void cleanup() {
        test::CloseMainForm();
        f = nullptr;
    }

    void unusableSetting_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("caption");  // how the message names the setting
        const struct {
            const char* column;
            const char* caption;
            QList<std::pair<const char*, QVariant>> values;
        } fields[] = {
            {"Periods",
             "Periods/Game:",
             {{"text", "four"},
              {"zero", 0},
              {"past the line-up", 9},
              {"fraction", 2.5},
              {"none", QVariant()}}},
            {"NumberOfPlayers",
             "Players on the field:",
             {{"text", "eight"},
              {"zero", 0},
              {"past the line-up", 40},
              {"fraction", 7.5},
              {"none", QVariant()}}},
            {"TrackCaptain",
             "Captain Tracking:",
             {{"text", "yes"},
              {"past its choices", 7},
              {"negative", -1},
              {"fraction", 0.5},
              {"none", QVariant()}}},
            {"NumberOfGames",
             "Number of games:",
             {{"text", "many"},
              {"negative", -1},
              {"past 16 bits", 70000},
              {"fraction", 1.5},
              {"none", QVariant()}}},
            {"CutOff",
             "Age Cut-off Date:",
             {{"text", "August"},
              {"no such day", "2016-02-30"},
              {"a number", 42583},
              {"empty", ""},
              {"none", QVariant()}}},
            {"StartDate",
             "Start Date:",
             {{"text", "soon"},
              {"no such day", "2026-13-01"},
              {"a number", 46266.5},
              {"empty", ""},
              {"none", QVariant()}}},
        };
        for (const auto& field : fields)
            for (const auto& [name, value] : field.values)
                QTest::addRow("%s %s", field.column, name)
                    << QString(field.column) << value << QString(field.caption);
    }
    // The team loads with the other settings as stored; clicks on its nodes,
    // on another team and back bring no further message.
    void unusableSetting() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, caption);
        test::TestDatabase db;
        owls(column, value);
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(1);
        p.clear();

        for (const char* key : {"Team3", "G1T3", "G2T3", "Team3", "G1T3", "Team1", "Team3", "G2T3",
                                "Date1T3", "Team3"})
            click(key);

        QCOMPARE(p.asked.size(), 1);
        const QString text = p.asked[0].text;
        QCOMPARE(p.asked[0].title, QString("Invalid Data"));
        QVERIFY2(text.contains("Owls (U10B-Fall 2026)"), qPrintable(text));
        QVERIFY2(text.contains(caption + " must be"), qPrintable(text));
        QVERIFY2(text.contains("Team Information"), qPrintable(text));
        QVERIFY2(!text.contains("LoadTeam") && !text.contains("mismatch"), qPrintable(text));
        // Only the bad setting is named.
        for (const char* other : {"Periods/Game:", "Players on the field:", "Captain Tracking:",
                                  "Number of games:", "Age Cut-off Date:", "Start Date:"})
            if (caption != other) QVERIFY2(!text.contains(other), qPrintable(text));

        // The team is loaded, its own settings read, its games in the tree.
        QCOMPARE(f->selection().TeamNo, qint16(3));
        QCOMPARE(f->StatusPanelText(5), QString("Player Count: 1"));
        QCOMPARE(f->MainGridText(1, 0), QString("Zed,Zoe (1)"));
        // the game count as stored, or the schedule's last game
        QCOMPARE(f->selection().Team.NumberOfGames, qint16(2));
        if (column != "Periods") QCOMPARE(f->selection().Team.Periods, qint16(2));
        QVERIFY(f->NodeExists("G2T3"));

        // The team editor opens on the team, and saving it mends what it can show.
        p.clear();
        TeamInfoDialog editor(f->selection());
        QCOMPARE(editor.findChild<QLabel*>("lblTeamNo")->text(), QString("3"));
        QCOMPARE(editor.findChild<QLineEdit*>("txtTeamName")->text(), QString("Owls"));
        QCOMPARE(p.asked.size(), 0);
    }

    // Saving the team editor mends the setting: the next load is quiet and
    // reads what was saved.
    void editorSaveMends_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text games") << "NumberOfGames" << QVariant("many");
        QTest::newRow("captain past its choices") << "TrackCaptain" << QVariant(7);
        QTest::newRow("cut-off text") << "CutOff" << QVariant("August");
        QTest::newRow("start date missing") << "StartDate" << QVariant();
    }
    void editorSaveMends() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        test::TestDatabase db;
        owls(column, value);
        Exec("UPDATE Teams SET ShortsColor = 'Black', TeamCoach1Phone = '555-0101'");
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(3);
        QCOMPARE(p.asked.size(), 1);
        p.clear();
        {
            TeamInfoDialog editor(f->selection());
            editor.findChild<QPushButton*>("OKButton")->click();
        }
        for (const auto& a : p.asked) QVERIFY2(a.title != "Invalid Data", qPrintable(a.text));
        QCOMPARE(f->selection().TeamNo, qint16(3));
        QCOMPARE(f->selection().Team.NumberOfGames, qint16(2));
        const QVariant stored = GetDBValue("Teams", {{"TeamNo", 3}}, column);
        QVERIFY2(!stored.isNull() && stored != value, qPrintable(stored.toString()));
    }

    // Periods and players on the field out of range: the editor's own check
    // names the same box, so the coach sees where to mend it.
    void editorNamesTheSameBox_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        QTest::newRow("periods") << "Periods"
                                 << "Periods/Game: must be a whole number from 1 to 4.";
        QTest::newRow("players") << "NumberOfPlayers"
                                 << "Players on the field: must be a whole number from 1 to 11.";
    }
    void editorNamesTheSameBox() {
        QFETCH(QString, column);
        QFETCH(QString, message);
        test::TestDatabase db;
        owls(column, "abc");
        Exec("UPDATE Teams SET ShortsColor = 'Black', TeamCoach1Phone = '555-0101'");
        ScopedScriptedPrompts p;
        f = test::OpenMainForm(3);
        QCOMPARE(p.asked.size(), 1);
        const QString loadText = p.asked[0].text;
        QVERIFY2(loadText.contains(message.chopped(1) + ";"), qPrintable(loadText));
        p.clear();
        TeamInfoDialog editor(f->selection());
        editor.findChild<QPushButton*>("OKButton")->click();
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Invalid Data"));
        QCOMPARE(p.asked[0].text, message);
    }
};

QTEST_MAIN(TstBadTeamSettings)
#include "tst_badteamsettings.moc"
