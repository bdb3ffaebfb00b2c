// A team's tournaments: adding, modifying and deleting them with their
// prompts and numbers; the bracket saved (all or nothing, on the bracket's
// own tournament) and loaded again; the own team's games in the schedule.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "../mainwindow/mainformtest.h"
#include "commands/commandregistry.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/storedrows.h"
#include "foundation/database/treekeys.h"
#include "foundation/errors.h"
#include "game/gamenumbers.h"
#include "game/record.h"
#include "injectfailure.h"
#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/treebuild.h"
#include "modal.h"
#include "recordingmainview.h"
#include "schedule/gamecommands.h"
#include "schedule/newdatadialog.h"
#include "schedule/tournament/bracketstore.h"
#include "schedule/tournament/bracketwindow.h"
#include "schedule/tournament/qttournamentcommands.h"
#include "schedule/tournament/tournamentgames.h"
#include "schedule/tournament/tournamentrecord.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

namespace {

// A team's branch as a tournament command returns it: "Branch1" (the
// tournament gone: "Branch1 gone 2000"; the node to choose after it:
// "Branch1 E1T1"); empty for none.
QString branchOf(const std::optional<BranchRebuild>& branch) {
    if (!branch) return QString();
    QString text = QStringLiteral("Branch%1").arg(branch->Team.TeamNo);
    if (branch->GoneGame) text += QStringLiteral(" gone %1").arg(branch->GoneGame);
    if (!branch->Chosen.isEmpty()) text += QLatin1Char(' ') + branch->Chosen;
    return text;
}

// The main window over a real tree of the teams, as the program shows it (a
// team's branch built when first needed): a save names the round nodes it
// holds and paints the tournament's results there.
struct ShownTree {
    KeyedTreeWidget tree;
    test::RecordingMainView main{&tree};
    ShownTree() {
        tree.SetKeyOwner(OwningTeamKey);  // as the main window's
        main.SetTeamTabs();
    }
};

// An asker that records what it was asked and answers from a script.
struct Asker {
    QList<TournamentEntryRequest> asked;
    std::optional<TournamentEntry> answer;
    TournamentEntryAsker fn() {
        return [this](const TournamentEntryRequest& r) {
            asked << r;
            return answer;
        };
    }
};

OpenedFor teamOne(qint16 tournament = 0, qint16 rounds = 0) {
    OpenedFor s;
    s.TeamNo = 1;
    s.Team.TeamNo = 1;
    s.Team.TournamentPlay = true;
    s.TournamentNo = tournament;
    s.TournamentRounds = rounds;
    return s;
}

int count(const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q = Exec(sql, binds);
    return q.next() ? q.value(0).toInt() : -1;
}

QVariant schedule(const QString& column, int team, int game) {
    QSqlQuery q =
        Exec(QStringLiteral("SELECT %1 FROM Schedule WHERE TeamNo = ? AND GameNo = ?").arg(column),
             {team, game});
    return q.next() ? q.value(0) : QVariant();
}

// Every row of the tables a tournament touches, to compare before and after.
QStringList snapshot() {
    QStringList out;
    for (const char* t :
         {"TournamentInfo", "Tournament", "Schedule", "GameStat", "GameSetup", "GameNotes"}) {
        QSqlQuery q = Exec(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(t));
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
            out << QString::fromLatin1(t) + ':' + cells.join('|');
        }
    }
    return out;
}

QList<int> storedRounds(int team, int tournament) {
    QList<int> rounds;
    for (const TournamentRow& r : ReadTournamentRows(team, tournament)) rounds << r.Round;
    return rounds;
}

// Tournament 2 "Spring Cup" of 4 rounds for team 1, with more opponents.
void springCup() {
    Exec("UPDATE Teams SET TournamentPlay = 1 WHERE TeamNo = 1");
    test::Fixture::opponent(1, 4, "Bears");
    test::Fixture::opponent(1, 7, "Rovers");
    test::Fixture::tournament(1, 2, "Spring Cup", 4, QDate(2026, 7, 4));
}

// The Spring Cup's bracket: the own team (1) against Rovers (7) in game 5,
// dated; the winner on against Bears (4) in game 103, dated; Lions (2)
// with a bye in game 1.
Bracket springBracket() {
    Bracket b(4);
    b.SetTeam(1, "Lions", "2");
    b.SetTeam(2, "Lions", "2");
    b.Advance(1);
    b.SetTeam(5, "*Hawks", "1");
    b.SetTeam(6, "Rovers", "7");
    b.SetGameTag(5, "2026-07-05;02:30 PM;Field 3");
    b.Advance(5);
    b.SetTeam(104, "Bears", "4");
    b.SetGameTag(103, "2026-07-05;06:00 PM;Field 1");
    return b;
}

// Statistics rows of the team whose game is not in the schedule.
int orphanedStatistics() {
    return count(
        "SELECT COUNT(*) FROM GameStat g WHERE g.TeamNo = 1 AND NOT EXISTS (SELECT 1 "
        "FROM Schedule s WHERE s.TeamNo = g.TeamNo AND s.GameNo = g.GameNo)");
}

// The Spring Cup's bracket with the own team winning on from game 1: against
// Lions (2) in round 1, Tigers (3) in round 2, Bears (4) in round 3, each
// dated: the schedule's games 2001 to 2003.
Bracket longRunBracket() {
    Bracket b(4);
    b.SetTeam(1, "*Hawks", "1");
    b.SetTeam(2, "Lions", "2");
    b.SetGameTag(1, "2026-07-04;09:00 AM;Field 1");
    b.Advance(1);
    b.SetTeam(102, "Tigers", "3");
    b.SetGameTag(101, "2026-07-04;02:00 PM;Field 1");
    b.Advance(101);
    b.SetTeam(202, "Bears", "4");
    b.SetGameTag(201, "2026-07-05;10:00 AM;Field 2");
    return b;
}

}  // namespace

class TstTournaments : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;

private slots:
    void initTestCase() {
        test::InitTestEnvironment();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        test::Fixture::standard();
        App.DataFolder = test::TestDir() + "/data";
        QDir(App.DataFolder + "/GameNotes").removeRecursively();
        QDir().mkpath(App.DataFolder + "/GameNotes");
    }
    void cleanup() {
        test::CloseMainForm();
        db.reset();
    }

    // ---- On the main window -------------------------------------------------

    void commandsOnTheMainWindow() {
        Exec("UPDATE Teams SET TournamentPlay = 1 WHERE TeamNo = 1");
        test::Fixture::opponent(1, 7, "Rovers");
        ScopedScriptedPrompts prompts;
        MainWindow* f = test::OpenMainForm(1);
        f->show();
        auto run = [f](const char* item) {
            const MenuItem* m = FindMenuItem(item);
            QVERIFY(m);
            const Opener* open = FindOpener(m->command.effect);
            QVERIFY(open);
            (*open)(CommandCall{m->command, f, f->selection()});
        };
        f->TeamTree()->Select("Team1");
        f->TeamTree_NodeClick("Team1");
        test::WhenModal<NewDataDialog>([](NewDataDialog* d) {
            d->TournyName->setText("Spring Cup");
            d->TournyTeams->setCurrentIndex(1);  // From 3 to 4 Teams
            if (qEnvironmentVariableIsSet("CORVANE_SCREENSHOTS"))
                d->grab().save(test::ShotsDir("schedule") + "tournament_add.png");
            d->AddBtn->click();
        });
        run("DataSetTournament");
        KeyedTreeWidget* tree = f->TeamTree();
        QVERIFY(tree->Exists("E1T1"));
        QCOMPARE(tree->ParentKey("E1T1"), QString("Team1"));
        QCOMPARE(tree->Text("E1T1"), QString("Spring Cup"));
        QCOMPARE(tree->Image("E1T1"), QString("1"));
        QCOMPARE(tree->Tag("E1T1").toInt(), 1);
        QCOMPARE(tree->ChildCount("E1T1"), 2);
        for (int r = 1; r <= 2; ++r) {
            const QString round = QString("R100%1T1").arg(r);
            QCOMPARE(tree->ParentKey(round), QString("E1T1"));
            QCOMPARE(tree->Text(round), QString("Round%1").arg(r));
            QCOMPARE(tree->Image(round), QString("nyp"));
            QCOMPARE(tree->Tag(round).toInt(), -1);
            QCOMPARE(tree->Text(QString("Score100%1T1").arg(r)), QString("Score:"));
        }
        QCOMPARE(tree->SelectedKey(), QString("E1T1"));
        QCOMPARE(f->selection().TournamentNo, qint16(1));
        QCOMPARE(f->selection().TournamentRounds, qint16(2));
        QCOMPARE(f->selection().GameNo, qint16(1000));

        // The bracket window's save, after the coach has clicked the team.
        const OpenedFor opened = f->selection();
        Bracket b(2);
        b.SetTeam(1, "*Hawks", "1");
        b.SetTeam(2, "Rovers", "7");
        b.SetGameTag(1, "2026-07-05;02:30 PM;Field 3");
        tree->Select("Team1");
        f->TeamTree_NodeClick("Team1");
        QCOMPARE(f->selection().TournamentNo, qint16(0));
        QVERIFY(SaveTourneyToMainView(b, opened));
        QCOMPARE(tree->Text("R1001T1"), QString("Rovers"));
        QCOMPARE(tree->Text("R1002T1"), QString("Round2"));
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE TeamNo = 1 AND GameNo < 1000"), 3);
        QCOMPARE(schedule("OpponentNo", 1, 1001).toInt(), 7);
        if (qEnvironmentVariableIsSet("CORVANE_SCREENSHOTS")) {
            tree->Item("R1001T1")->setExpanded(true);
            tree->Item("E1T1")->setExpanded(true);
            f->grab().save(test::ShotsDir("schedule") + "tournament_tree.png");
        }

        // Delete on a round node deletes nothing; modify there changes its
        // tournament.
        tree->Select("R1001T1");
        f->TeamTree_NodeClick("R1001T1");
        QCOMPARE(f->selection().GameNo, qint16(1001));
        run("DataDelTournament");
        QCOMPARE(prompts.lastTitle(), QString("No Tournament Chosen"));
        QVERIFY(tree->Exists("E1T1"));
        QVERIFY(ReadTournament(1, 1));
        QCOMPARE(schedule("OpponentNo", 1, 1001).toInt(), 7);
        test::WhenModal<NewDataDialog>([](NewDataDialog* d) {
            QCOMPARE(d->windowTitle(), QString("Modify Tournament Information"));
            QCOMPARE(d->TournyName->text(), QString("Spring Cup"));
            d->TournyName->setText("Summer Cup");
            d->AddBtn->click();
        });
        run("DataModTournament");
        QCOMPARE(ReadTournament(1, 1)->Name, QString("Summer Cup"));
        QCOMPARE(tree->Text("E1T1"), QString("Summer Cup"));
        // Delete on the tournament node: named, asked, then gone.
        tree->Select("E1T1");
        f->TeamTree_NodeClick("E1T1");
        prompts.answer(MsgAnswer::No);
        run("TeamDelTournament");
        QCOMPARE(prompts.lastText(), QString("Are you sure you want to delete Summer Cup?"));
        QVERIFY(tree->Exists("E1T1"));
        prompts.answer(MsgAnswer::Yes);
        run("TeamDelTournament");
        QVERIFY(!tree->Exists("E1T1"));
        QVERIFY(!ReadTournament(1, 1));
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE TeamNo = 1 AND GameNo >= 1000"), 0);
        QCOMPARE(f->selection().TournamentNo, qint16(0));
        QCOMPARE(f->selection().GameNo, qint16(0));
        QCOMPARE(tree->SelectedKey(), QString("Team1"));
    }

    // ---- Adding -------------------------------------------------------------

    void addTheFirstTournament() {
        test::RecordingMainView main;
        Asker ask;
        ask.answer = TournamentEntry{"Spring Cup", 4, QDate(2026, 7, 4)};
        const std::optional<BranchRebuild> branch = AddNewTournament(teamOne(), ask.fn());
        QCOMPARE(ask.asked.size(), 1);
        QCOMPARE(ask.asked[0].Caption, QString("Add New Tournament"));
        QCOMPARE(ask.asked[0].Name, QString("Tournament1"));
        QCOMPARE(ask.asked[0].Rounds, qint16(0));  // the dialog's largest size
        QCOMPARE(ReadTournament(1, 1), (TournamentInfoRow{1, "Spring Cup", 4, QDate(2026, 7, 4)}));
        QSqlQuery stored = Exec("SELECT TournamentStartDate FROM TournamentInfo");
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0).toString(), QString("2026-07-04"));
        // The team's nodes are to be built again and the new tournament
        // chosen. (The main window's click makes it current: see the main
        // window's test.) The command itself asks nothing of the main window.
        QCOMPARE(branchOf(branch), QString("Branch1 E1T1"));
        QVERIFY(branch->Team.Team.TournamentPlay);
        QVERIFY(main.calls.isEmpty());
    }

    void closingTheDialogAddsNothing() {
        Asker ask;
        QCOMPARE(branchOf(AddNewTournament(teamOne(), ask.fn())), QString());
        QCOMPARE(ask.asked.size(), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM TournamentInfo"), 0);
    }

    void numbering_data() {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("next");
        QTest::newRow("a middle one is not reused") << 2 << 4;
        QTest::newRow("the highest is") << 3 << 3;
    }
    void numbering() {
        QFETCH(int, deleted);
        QFETCH(int, next);
        for (int t = 1; t <= 3; ++t)
            test::Fixture::tournament(1, t, QString("Cup %1").arg(t), 2, QDate(2026, 7, 4));
        DeleteTournament(1, qint16(deleted));
        Asker ask;
        ask.answer = TournamentEntry{"Next", 1, QDate(2026, 8, 1)};
        AddNewTournament(teamOne(), ask.fn());
        QCOMPARE(ask.asked[0].Name, QString("Tournament%1").arg(next));
        QVERIFY(ReadTournament(1, qint16(next)));
        QCOMPARE(ReadTournament(1, qint16(next))->Rounds, qint16(1));
    }

    // Game numbers are 16-bit: tournament 32's last round is 32004, 33 would
    // overflow.
    void noTournamentPast32() {
        test::Fixture::tournament(1, 32, "Last", 4, QDate(2026, 7, 4));
        ScopedScriptedPrompts prompts;
        Asker ask;
        AddNewTournament(teamOne(), ask.fn());
        QVERIFY(ask.asked.isEmpty());
        QCOMPARE(prompts.lastTitle(), QString("Too Many Tournaments"));
        QCOMPARE(count("SELECT COUNT(*) FROM TournamentInfo"), 1);
        for (const int t : {0, -1, 33})
            QVERIFY_THROWS_EXCEPTION(CvError,
                                     AddTournamentRow(1, {qint16(t), "Bad", 2, QDate(2026, 7, 4)}));
        QCOMPARE(count("SELECT COUNT(*) FROM TournamentInfo"), 1);
    }

    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("stored");
        QTest::newRow("50 characters") << QString(50, 'n') << true;
        QTest::newRow("51 characters") << QString(51, 'n') << false;
        QTest::newRow("quotes") << "O'Neil \"Summer\" Cup" << true;
        QTest::newRow("stars") << "*All-Stars*" << true;
        QTest::newRow("a statement's worth") << "x'); DROP TABLE TournamentInfo; --" << true;
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(bool, stored);
        Asker ask;
        ask.answer = TournamentEntry{name, 2, QDate(2026, 7, 4)};
        if (stored) {
            AddNewTournament(teamOne(), ask.fn());
            QCOMPARE(ReadTournament(1, 1)->Name, name);
        } else {
            QVERIFY_THROWS_EXCEPTION(CvError, AddNewTournament(teamOne(), ask.fn()));
            QCOMPARE(count("SELECT COUNT(*) FROM TournamentInfo"), 0);
        }
    }

    // ---- Modifying and deleting: the node they act on ----------------------

    void modifyShowsWhatIsStored_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("acts");
        QTest::newRow("tournament node") << "E1T2" << true;
        QTest::newRow("round node: its tournament") << "R2003T1" << true;
        QTest::newRow("a round's score node") << "Score2001T1" << true;
        QTest::newRow("team node") << "Team1" << false;
        QTest::newRow("game node") << "G2T1" << false;
        QTest::newRow("another team's tournament") << "E2T2" << false;
    }
    void modifyShowsWhatIsStored() {
        QFETCH(QString, node);
        QFETCH(bool, acts);
        springCup();
        ScopedScriptedPrompts prompts;
        Asker ask;
        ask.answer = TournamentEntry{"Summer Cup", 2, QDate(2026, 8, 1)};
        const std::optional<BranchRebuild> branch =
            ModifySelectedTournament(teamOne(), node, ask.fn());
        if (!acts) {
            QVERIFY(!branch);
            QVERIFY(ask.asked.isEmpty());
            QCOMPARE(prompts.lastTitle(), QString("No Tournament Chosen"));
            QCOMPARE(prompts.lastText(), QString("Select the tournament that you want to modify."));
            QCOMPARE(ReadTournament(1, 2)->Name, QString("Spring Cup"));
            return;
        }
        QCOMPARE(ask.asked.size(), 1);
        QCOMPARE(ask.asked[0].Caption, QString("Modify Tournament Information"));
        QCOMPARE(ask.asked[0].Name, QString("Spring Cup"));
        QCOMPARE(ask.asked[0].Rounds, qint16(4));
        QCOMPARE(ask.asked[0].StartDate, QDate(2026, 7, 4));
        QCOMPARE(ReadTournament(1, 2), (TournamentInfoRow{2, "Summer Cup", 2, QDate(2026, 8, 1)}));
        QCOMPARE(branchOf(branch), QString("Branch1 E1T2"));
    }

    // Fewer rounds: the question names what the smaller bracket removes (its
    // bracket games that do not fit, the team's games it no longer holds,
    // with their statistics, line-ups and notes); Yes removes all of it, No
    // changes nothing. Afterwards the bracket loads whole and saves without
    // leaving a statistics row behind.
    void smallerBracketAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(MsgAnswer::Yes);
        QTest::newRow("no") << int(MsgAnswer::No);
    }
    void smallerBracketAsks() {
        QFETCH(int, answer);
        springCup();
        ShownTree shown;
        Bracket b = longRunBracket();
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo BETWEEN 2001 AND 2004"), 3);
        test::Fixture::stat(1, 2003, 1, {{"Goals", 1}});
        test::Fixture::stat(1, 2001, 1, {{"Goals", 2}});
        test::Fixture::row("GameSetup", {{"TeamNo", 1}, {"GameNo", 2003}, {"PlayerNo", 1}});
        test::Fixture::row("GameNotes", {{"TeamNo", 1}, {"GameNo", 2003}, {"Notes", "Rain"}});
        QFile note(GameNoteFile(1, 2003));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.close();
        const QStringList before = snapshot();

        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer(answer));
        Asker ask;
        ask.answer = TournamentEntry{"Spring Cup", 2, QDate(2026, 7, 4)};
        const std::optional<BranchRebuild> branch =
            ModifySelectedTournament(teamOne(), "E1T2", ask.fn());
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.lastTitle(), QString("Smaller Bracket"));
        QCOMPARE(prompts.asked.last().defaultButton, MsgDefault::No);
        QCOMPARE(prompts.asked[0].buttons, MsgButtons::YesNo);
        QCOMPARE(prompts.lastText(),
                 QString("Spring Cup will have 2 rounds in place of 4.\n"
                         "12 of its bracket's games do not fit the smaller bracket and are "
                         "removed.\n"
                         "These games of your team are removed with their statistics, line-ups "
                         "and notes:\n"
                         "    Round 3 against Bears\n\n"
                         "Do you want to make the bracket smaller?"));
        if (MsgAnswer(answer) == MsgAnswer::No) {
            QCOMPARE(snapshot(), before);
            QVERIFY(QFile::exists(GameNoteFile(1, 2003)));
            QVERIFY(!branch);
            return;
        }
        QCOMPARE(branchOf(branch), QString("Branch1 E1T2"));
        QCOMPARE(ReadTournament(1, 2)->Rounds, qint16(2));
        QCOMPARE(storedRounds(1, 2), (QList<int>{1, 3, 101}));
        for (const char* t : {"Schedule", "GameStat", "GameSetup", "GameNotes"})
            QCOMPARE(count(QString("SELECT COUNT(*) FROM %1 WHERE GameNo = 2003").arg(t)), 0);
        QVERIFY(!QFile::exists(GameNoteFile(1, 2003)));
        QVERIFY(!QFile::exists(GameNoteFile(1, 2003) + ".deleting"));
        // The games the smaller bracket keeps stay with what they hold.
        QCOMPARE(schedule("OpponentNo", 1, 2001).toInt(), 2);
        QCOMPARE(schedule("OpponentNo", 1, 2002).toInt(), 3);
        QCOMPARE(count("SELECT COUNT(*) FROM GameStat WHERE GameNo = 2001"), 1);
        QCOMPARE(orphanedStatistics(), 0);

        // The bracket opens whole, a name is typed, and it is saved.
        Bracket smaller(2);
        QCOMPARE(LoadBracket(smaller, teamOne(2, 2)), QStringList());
        QVERIFY(smaller.TypeName(3, "Rovers"));
        prompts.clear();
        QVERIFY(SaveTourneyToMainView(smaller, teamOne(2, 2)));
        QCOMPARE(prompts.asked.size(), 0);
        QCOMPARE(storedRounds(1, 2), (QList<int>{1, 3, 101}));
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo BETWEEN 2000 AND 2999"), 2);
        QCOMPARE(orphanedStatistics(), 0);
    }

    // A tournament made smaller with only its row changed: the next save
    // takes the schedule's games of the rounds past the bracket out, a game
    // with statistics through the same question as any other.
    void saveRemovesRoundsPastTheBracket_data() {
        QTest::addColumn<bool>("bracketRowsStay");
        QTest::newRow("bracket rows stay") << true;
        QTest::newRow("bracket rows gone") << false;
    }
    void saveRemovesRoundsPastTheBracket() {
        QFETCH(bool, bracketRowsStay);
        springCup();
        ShownTree shown;
        Bracket b = longRunBracket();
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        test::Fixture::stat(1, 2003, 1, {{"Goals", 1}});
        QVERIFY(ModifyTournamentRow(1, TournamentInfoRow{2, "Spring Cup", 2, QDate(2026, 7, 4)}));
        if (!bracketRowsStay) Exec("DELETE FROM Tournament WHERE Round > 200");
        ScopedScriptedPrompts prompts;
        Bracket smaller(2);
        LoadBracket(smaller, teamOne(2, 2));
        QVERIFY(SaveTourneyToMainView(smaller, teamOne(2, 2)));
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.lastTitle(), QString("Save Bracket"));
        QVERIFY2(prompts.lastText().contains("Round 3 against Bears"),
                 qPrintable(prompts.lastText()));
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo = 2003"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM GameStat WHERE GameNo = 2003"), 0);
        QCOMPARE(schedule("OpponentNo", 1, 2001).toInt(), 2);
        QCOMPARE(schedule("OpponentNo", 1, 2002).toInt(), 3);
        QCOMPARE(orphanedStatistics(), 0);
    }

    // A larger bracket, or one that removes nothing, asks nothing.
    void modifyThatRemovesNothingAsksNothing_data() {
        QTest::addColumn<int>("rounds");
        QTest::newRow("same size") << 4;
        QTest::newRow("larger") << 3;  // from a stored 2 rounds
        QTest::newRow("smaller, nothing stored beyond") << 1;
    }
    void modifyThatRemovesNothingAsksNothing() {
        QFETCH(int, rounds);
        springCup();
        if (rounds != 4)
            Exec("UPDATE TournamentInfo SET TournamentTeams = 2 WHERE TournamentNo = 2");
        ShownTree shown;
        if (rounds == 1) {
            // Only game 1 stored: it fits one round.
            Bracket b(2);
            b.SetTeam(1, "*Hawks", "1");
            b.SetTeam(2, "Lions", "2");
            b.SetGameTag(1, "2026-07-04;09:00 AM;Field 1");
            ScopedScriptedPrompts quiet;
            QVERIFY(SaveTourneyToMainView(b, teamOne(2, 2)));
            Exec("DELETE FROM Tournament WHERE Round <> 1");
        }
        ScopedScriptedPrompts prompts;
        Asker ask;
        ask.answer = TournamentEntry{"Spring Cup", qint16(rounds), QDate(2026, 7, 4)};
        ModifySelectedTournament(teamOne(), "E1T2", ask.fn());
        QCOMPARE(prompts.asked.size(), 0);
        QCOMPARE(ReadTournament(1, 2)->Rounds, qint16(rounds));
        if (rounds == 1) QCOMPARE(schedule("OpponentNo", 1, 2001).toInt(), 2);
    }

    // A save that takes a game with statistics out of the schedule asks
    // first: Yes removes the game's statistics, line-up and notes with it, No
    // saves nothing.
    void saveNeverOrphansStatistics_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(MsgAnswer::Yes);
        QTest::newRow("no") << int(MsgAnswer::No);
    }
    void saveNeverOrphansStatistics() {
        QFETCH(int, answer);
        springCup();
        ShownTree shown;
        Bracket b = springBracket();
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        test::Fixture::stat(1, 2002, 1, {{"Goals", 1}});
        test::Fixture::row("GameSetup", {{"TeamNo", 1}, {"GameNo", 2002}, {"PlayerNo", 1}});
        const QStringList before = snapshot();
        b.ClearSlot(103);  // the team no longer plays round 2
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer(answer));
        QCOMPARE(SaveTourneyToMainView(b, teamOne(2, 4)), MsgAnswer(answer) == MsgAnswer::Yes);
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.lastTitle(), QString("Save Bracket"));
        QCOMPARE(prompts.asked.last().defaultButton, MsgDefault::No);
        QVERIFY2(prompts.lastText().contains("\n    Round 2 against Bears\n"),
                 qPrintable(prompts.lastText()));
        if (MsgAnswer(answer) == MsgAnswer::No) {
            QCOMPARE(snapshot(), before);
            return;
        }
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo = 2002"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM GameSetup WHERE GameNo = 2002"), 0);
        QCOMPARE(schedule("OpponentNo", 1, 2001).toInt(), 7);
        QCOMPARE(orphanedStatistics(), 0);
        // Saved again: nothing more to ask.
        prompts.clear();
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        QCOMPARE(prompts.asked.size(), 0);
    }

    void deleteAsksAndRemovesEverything_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("answer");
        QTest::newRow("tournament node, yes") << "E1T2" << int(MsgAnswer::Yes);
        QTest::newRow("tournament node, no") << "E1T2" << int(MsgAnswer::No);
    }
    void deleteAsksAndRemovesEverything() {
        QFETCH(QString, node);
        QFETCH(int, answer);
        springCup();
        test::Fixture::tournament(1, 3, "Fall Cup", 2, QDate(2026, 10, 4));
        // Tournament 2's games with statistics, line-up, notes and a note file.
        Bracket b = springBracket();
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        test::Fixture::stat(1, 2001, 1, {{"Goals", 2}});
        test::Fixture::row("GameSetup", {{"TeamNo", 1}, {"GameNo", 2002}, {"PlayerNo", 1}});
        test::Fixture::row("GameNotes", {{"TeamNo", 1}, {"GameNo", 2001}, {"Notes", "Windy"}});
        test::Fixture::game(1, 3001, 2, QDate(2026, 10, 4));
        QFile note(GameNoteFile(1, 2001));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.close();
        OpenedFor chosen = teamOne(2, 4);  // round 2 of tournament 2 chosen
        chosen.GameNo = 2002;
        const QStringList before = snapshot();

        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer(answer));
        const std::optional<BranchRebuild> branch =
            DeleteSelectedTournament(chosen, node, QString("Old Cup"));
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.lastTitle(), QString("Confirm Delete"));
        QCOMPARE(prompts.asked.last().defaultButton, MsgDefault::No);
        QCOMPARE(prompts.lastText(), QString("Are you sure you want to delete Spring Cup?"));
        QCOMPARE(prompts.asked[0].buttons, MsgButtons::YesNo);
        QCOMPARE(prompts.asked[0].icon, MsgIcon::None);
        if (MsgAnswer(answer) == MsgAnswer::No) {
            QCOMPARE(snapshot(), before);
            QVERIFY(!branch);
            return;
        }
        QVERIFY(!ReadTournament(1, 2));
        QCOMPARE(count("SELECT COUNT(*) FROM Tournament WHERE TournamentNo = 2"), 0);
        for (const char* t : {"Schedule", "GameStat", "GameSetup", "GameNotes"})
            QCOMPARE(
                count(QString("SELECT COUNT(*) FROM %1 WHERE GameNo BETWEEN 2000 AND 2999").arg(t)),
                0);
        QVERIFY(!QFile::exists(GameNoteFile(1, 2001)));
        // The regular games and the other tournament stay.
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo < 1000"), 3);
        QCOMPARE(count("SELECT COUNT(*) FROM GameStat WHERE GameNo < 1000"), 12);
        QVERIFY(ReadTournament(1, 3));
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo = 3001"), 1);
        // The branch names the tournament gone (the main window shows the
        // team again when it was the chosen one: see the main window's test).
        QCOMPARE(branchOf(branch), QString("Branch1 gone 2000"));
        QCOMPARE(branch->Team.GameNo, qint16(2002));
    }

    // The question names the tournament by its stored name; one stored
    // without a name by its node's text in the tree, or, when the tree does
    // not hold its node, by "Tournament" and its number.
    void deleteNamesTheTournament_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("hasNode");
        QTest::addColumn<QString>("named");
        QTest::newRow("stored name") << "Spring Cup" << true << "Spring Cup";
        QTest::newRow("no stored name: its node's text") << "" << true << "Old Cup";
        QTest::newRow("no stored name, no node") << "" << false << "Tournament2";
    }
    void deleteNamesTheTournament() {
        QFETCH(QString, stored);
        QFETCH(bool, hasNode);
        QFETCH(QString, named);
        springCup();
        Exec("UPDATE TournamentInfo SET TournamentName = ? WHERE TournamentNo = 2", {stored});
        const QStringList before = snapshot();
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::No);
        QVERIFY(!DeleteSelectedTournament(
            teamOne(2, 4), "E1T2", hasNode ? std::optional<QString>("Old Cup") : std::nullopt));
        QCOMPARE(prompts.lastText(), QString("Are you sure you want to delete %1?").arg(named));
        QCOMPARE(snapshot(), before);
    }

    void deleteOnAnotherNodeIsRefused() {
        springCup();
        ScopedScriptedPrompts prompts;
        const QStringList before = snapshot();
        // A round node stands for one game: its delete never takes the
        // tournament with it.
        for (const QString& node :
             QStringList{"R2002T1", "Score2001T1", "Team1", "G1T1", "Date1T1", QString()}) {
            QVERIFY(!DeleteSelectedTournament(teamOne(2, 4), node, QString("Spring Cup")));
            QCOMPARE(prompts.lastTitle(), QString("No Tournament Chosen"));
            QCOMPARE(prompts.lastText(), QString("Select the tournament that you want to delete."));
        }
        QCOMPARE(snapshot(), before);
    }

    void deleteIsAllOrNothing_data() { CORVANE_INJECTED_ROWS(); }
    void deleteIsAllOrNothing() {
        QFETCH(test::Injected, injected);
        springCup();
        Bracket b = springBracket();
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        test::Fixture::stat(1, 2001, 1, {{"Goals", 2}});
        QFile note(GameNoteFile(1, 2002));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.close();
        const QStringList before = snapshot();
        {
            test::InjectedFailure fail(injected, "GameStat", "DELETE");
            QVERIFY_THROWS_EXCEPTION(CvError, DeleteTournament(1, 2));
        }
        QCOMPARE(snapshot(), before);
        QVERIFY(QFile::exists(GameNoteFile(1, 2002)));
    }

    // The entry dialog as the commands open it.
    void entryDialog_data() {
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("stored size") << 2 << "From 3 to 4 Teams";
        QTest::newRow("a size the list lacks: the largest") << 7 << "From 9 to 16 Teams";
    }
    void entryDialog() {
        QFETCH(int, rounds);
        QFETCH(QString, shown);
        TournamentEntryRequest req{1, "Modify Tournament Information", "Spring Cup", qint16(rounds),
                                   QDate(2026, 7, 4)};
        QString seenSize, seenName, seenTitle;
        QDate seenDate;
        test::WhenModal<NewDataDialog>([&](NewDataDialog* d) {
            seenTitle = d->windowTitle();
            seenName = d->TournyName->text();
            seenSize = d->TournyTeams->currentText();
            seenDate = d->TournyStartDate->date();
            QVERIFY(d->TournyFrame->isVisibleTo(d));
            QVERIFY(!d->TournyGameFrame->isVisibleTo(d));
            d->TournyName->setText("Summer Cup");
            d->AddBtn->click();
        });
        const std::optional<TournamentEntry> e = AskTournamentEntry(req, nullptr);
        QCOMPARE(seenTitle, QString("Modify Tournament Information"));
        QCOMPARE(seenName, QString("Spring Cup"));
        QCOMPARE(seenSize, shown);
        QCOMPARE(seenDate, QDate(2026, 7, 4));
        QVERIFY(e);
        QCOMPARE(e->Name, QString("Summer Cup"));
        QCOMPARE(e->Rounds, qint16(rounds == 2 ? 2 : 4));
        QCOMPARE(e->StartDate, QDate(2026, 7, 4));
        QCOMPARE(TournamentOfNode("E1T2", 1), qint16(2));
    }

    // The name box holds what the column stores: typing stops there. A name
    // stored longer by older files is shown whole and never cut without a
    // word: OK asks for a shorter one.
    void longNameIsNeverCut() {
        const QString stored = QString("Long Cup ").repeated(33).left(300);
        TournamentEntryRequest req{1, "Modify Tournament Information", stored, 2,
                                   QDate(2026, 7, 4)};
        ScopedScriptedPrompts prompts;
        QString seen, typed;
        bool open = false;
        test::WhenModal<NewDataDialog>([&](NewDataDialog* d) {
            seen = d->TournyName->text();
            d->AddBtn->click();  // refused: too long
            open = d->isVisible();
            d->TournyName->clear();
            d->TournyName->setMaxLength(50);
            QTest::keyClicks(d->TournyName, QString(300, 'x'));
            typed = d->TournyName->text();
            d->AddBtn->click();
        });
        const std::optional<TournamentEntry> e = AskTournamentEntry(req, nullptr);
        QCOMPARE(seen, stored);
        QVERIFY(open);
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.lastTitle(), QString("Tournament Name Too Long"));
        QCOMPARE(typed, QString(50, 'x'));
        QVERIFY(e);
        QCOMPARE(e->Name, QString(50, 'x'));
        // A new tournament's box: 50 characters.
        NewDataDialog fresh(1);
        QCOMPARE(fresh.TournyName->maxLength(), 50);
    }

    // ---- Saving the bracket --------------------------------------------------

    void saveWritesEveryGameInOrder() {
        springCup();
        ShownTree shown;
        Bracket b = springBracket();
        b.SetTeam(401, "*Hawks", "1");  // the winner is not kept
        ScopedScriptedPrompts prompts;
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        QCOMPARE(prompts.asked.size(), 0);
        QCOMPARE(storedRounds(1, 2),
                 (QList<int>{1, 3, 5, 7, 9, 11, 13, 15, 101, 103, 105, 107, 201, 203, 301}));
        QCOMPARE(ReadTournamentRows(1, 2), b.Rows());
        QCOMPARE(ReadTournamentRows(1, 2)[2],
                 (TournamentRow{5, "2026-07-05;02:30 PM;Field 3", "*Hawks", "1", "Rovers", "7"}));
        QCOMPARE(count("SELECT COUNT(*) FROM Tournament WHERE Place IS NOT NULL"), 0);
        // The bye's slots are hidden now; its game label is not.
        QVERIFY(!b.Slot(1).Visible && !b.Slot(2).Visible);
        QVERIFY(b.Game(1).Visible);

        // Reopened: the same bracket, the bye hidden, the winner gone.
        Bracket again(4);
        QVERIFY(LoadBracket(again, teamOne(2, 4)).isEmpty());
        for (const int i : again.SlotIndices())
            if (i != 401) QCOMPARE(again.Slot(i), b.Slot(i));
        QCOMPARE(again.Slot(401).Caption, QString());
        QVERIFY(!again.Game(1).Visible);
        QCOMPARE(again.Game(5).Caption, QString("Jul 5 - 02:30PM Field 3"));
        QCOMPARE(again.Game(7).Caption, QString("Game Time"));

        // Saved twice: the same rows.
        const QStringList first = snapshot();
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        QCOMPARE(snapshot(), first);
    }

    void ownGamesInTheSchedule() {
        springCup();
        ShownTree shown;
        const KeyedTreeWidget& tree = shown.tree;
        QCOMPARE(tree.Text("R2001T1"), QString("Round1"));
        Bracket b = springBracket();
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo BETWEEN 2000 AND 3000"), 2);
        QCOMPARE(schedule("OpponentNo", 1, 2001).toInt(), 7);
        QCOMPARE(schedule("GameDate", 1, 2001).toString(), QString("2026-07-05"));
        QCOMPARE(schedule("GameTime", 1, 2001).toString(), QString("02:30 PM"));
        QCOMPARE(schedule("FieldName", 1, 2001).toString(), QString("Field 3"));
        QCOMPARE(schedule("Result", 1, 2001).toInt(), 99);
        QCOMPARE(schedule("OpponentNo", 1, 2002).toInt(), 4);
        QCOMPARE(schedule("GameTime", 1, 2002).toString(), QString("06:00 PM"));
        QCOMPARE(schedule("Result", 1, 2002).toInt(), 99);
        // The round nodes name the opponents.
        QCOMPARE(tree.Text("R2001T1"), QString("Rovers"));
        QCOMPARE(tree.Text("R2002T1"), QString("Bears"));
        QCOMPARE(tree.Text("R2003T1"), QString("Round3"));
        QCOMPARE(tree.Text("R2004T1"), QString("Round4"));
        // The regular games are whole.
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo < 1000"), 3);
    }

    // SaveBracket hands back what the main window is to show, and shows and
    // scores nothing itself: the texts of the round nodes the tree holds (none
    // when there is no tree to ask), and the block to score.
    void saveBracketReturnsWhatToShow_data() {
        QTest::addColumn<bool>("ask");          // a tree is asked which nodes it holds
        QTest::addColumn<QStringList>("held");  // the nodes it holds
        QTest::addColumn<QStringList>("texts");
        const QStringList all{"R2001T1 Rovers", "R2002T1 Bears", "R2003T1 Round3",
                              "R2004T1 Round4"};
        QTest::newRow("no tree to ask") << false << QStringList() << QStringList();
        QTest::newRow("every round shown")
            << true << QStringList{"E1T2", "R2001T1", "R2002T1", "R2003T1", "R2004T1"} << all;
        QTest::newRow("rounds 1 and 3 shown") << true << QStringList{"R2001T1", "R2003T1"}
                                              << QStringList{"R2001T1 Rovers", "R2003T1 Round3"};
        QTest::newRow("tournament not shown") << true << QStringList{"Team1"} << QStringList();
    }
    void saveBracketReturnsWhatToShow() {
        QFETCH(bool, ask);
        QFETCH(QStringList, held);
        QFETCH(QStringList, texts);
        springCup();
        Bracket b = springBracket();
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        test::Fixture::stat(1, 2001, 1, {{"Goals", 3}, {"GoalsScored", 1}});
        test::RecordingMainView main;
        ScopedScriptedPrompts prompts;
        QStringList asked;
        const HeldNodes holds = [&](const QString& key) {
            asked << key;
            return held.contains(key);
        };
        const BracketSaveResult saved = SaveBracket(b, teamOne(2, 4), ask ? holds : HeldNodes());
        QVERIFY(!saved.Cancelled);
        QVERIFY(saved.GamesWithoutDate.isEmpty());
        QStringList got;
        for (const RoundText& r : saved.RoundTexts) got << r.Key + ' ' + r.Text;
        QCOMPARE(got, texts);
        // Only the round nodes are asked about, each once, in round order.
        QCOMPARE(asked,
                 ask ? QStringList({"R2001T1", "R2002T1", "R2003T1", "R2004T1"}) : QStringList());
        // The block to score: the tournament as a whole.
        QVERIFY(saved.Block);
        QCOMPARE(saved.Block->TeamNo, qint16(1));
        QCOMPARE(saved.Block->TournamentNo, qint16(2));
        QCOMPARE(saved.Block->TournamentRounds, qint16(4));
        QCOMPARE(saved.Block->GameNo, qint16(2000));
        // Nothing scored, nothing shown: game 2001 keeps its entered result
        // until the block is scored.
        QCOMPARE(schedule("Result", 1, 2001).toInt(), 99);
        QVERIFY(main.calls.isEmpty());
        QCOMPARE(prompts.asked.size(), 0);
        BlockRecord record;
        QVERIFY(ScoreBlock(*saved.Block, record, {}));
        QCOMPARE(record.RecordText(), QString("Record: 1 - 0 - 0"));
        QCOMPARE(schedule("Result", 1, 2001).toInt(), 1);
    }

    // A save the coach stops at "Save Bracket" has nothing to show.
    void cancelledSaveShowsNothing() {
        springCup();
        Bracket b = springBracket();
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        test::Fixture::stat(1, 2002, 1, {{"Goals", 1}});
        b.ClearSlot(103);  // the team no longer plays round 2
        ScopedScriptedPrompts prompts;
        prompts.answer(MsgAnswer::No);
        const BracketSaveResult saved = SaveBracket(b, teamOne(2, 4));
        QCOMPARE(prompts.lastTitle(), QString("Save Bracket"));
        QVERIFY(saved.Cancelled);
        QVERIFY(saved.RoundTexts.isEmpty());
        QVERIFY(!saved.Block);
        // Through the window's save: no name, no score.
        KeyedTreeWidget tree;
        tree.SetKeyOwner(OwningTeamKey);  // as the main window's
        test::RecordingMainView main(&tree);
        main.SetTeamTabs();
        main.calls.clear();
        prompts.answer(MsgAnswer::No);
        QVERIFY(!SaveTourneyToMainView(b, teamOne(2, 4)));
        QVERIFY(main.calls.isEmpty());
    }

    // The bracket window's save shows what it saved in the main window: the
    // round nodes its tree holds named, then the tournament's block scored
    // and painted by the main window's painter. A tree that does not show
    // the tournament gets neither, and the games are not scored; without a
    // main window they are scored all the same.
    void saveShowsItInTheMainWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("result");  // game 2001's stored result
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("no main window") << "none" << 1 << QStringList();
        QTest::newRow("tree shows the tournament")
            << "shown" << 1
            << QStringList{"SetNodeText R2001T1 Rovers", "SetNodeText R2002T1 Bears",
                           "SetNodeText R2003T1 Round3", "SetNodeText R2004T1 Round4",
                           "ShowRecord T1 Tournament2",  "ShowRecord T1 Tournament2"};
        QTest::newRow("tree without the tournament") << "not shown" << 99 << QStringList();
    }
    void saveShowsItInTheMainWindow() {
        QFETCH(QString, window);
        QFETCH(int, result);
        QFETCH(QStringList, calls);
        springCup();
        Bracket b = springBracket();
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        test::Fixture::stat(1, 2001, 1, {{"Goals", 3}, {"GoalsScored", 1}});
        KeyedTreeWidget tree;
        tree.SetKeyOwner(OwningTeamKey);  // as the main window's
        std::optional<test::RecordingMainView> main;
        if (window != "none") main.emplace(&tree);
        if (window == "shown") main->SetTeamTabs();
        if (window == "not shown") tree.AddNode(QString(), "Team1", "Hawks", "1");
        if (main) main->calls.clear();
        ScopedScriptedPrompts prompts;
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        QCOMPARE(prompts.asked.size(), 0);
        QCOMPARE(schedule("Result", 1, 2001).toInt(), result);
        QCOMPARE(main ? main->calls : QStringList(), calls);
        if (window != "shown") return;
        // The real painter: the won game's picture and score, once per game.
        QCOMPARE(tree.Text("R2001T1"), QString("Rovers"));
        QCOMPARE(tree.Image("R2001T1"), QString("won"));
        QCOMPARE(tree.Text("Score2001T1"), QString("Score: 3-1"));
        QCOMPARE(tree.Image("R2002T1"), QString("nyp"));
        QCOMPARE(main->records.last().RecordText(), QString("Record: 1 - 0 - 0"));
    }

    // Each round node is named as soon as its text is worked out: a round
    // that cannot be named is told at once, with the rounds before it named
    // already, and the block is scored all the same; the games without a
    // date are told last.
    void roundsAreNamedOneByOne() {
        springCup();
        Bracket b = springBracket();
        b.SetGameTag(5, QString());  // round 1 undated: no schedule row
        ShownTree shown;
        QCOMPARE(shown.tree.Text("R2002T1"), QString("Round2"));  // the team's branch is built
        shown.main.calls.clear();
        ScopedScriptedPrompts prompts;
        prompts.hook = [&](const ScriptedPrompts::Asked& a) -> QVariant {
            shown.main.calls << "Box " + a.title;
            return QVariant();
        };
        // Round 2's opponent cannot be read.
        Exec("ALTER TABLE Opponent RENAME COLUMN OpponentName TO x");
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        QCOMPARE(shown.main.calls,
                 QStringList({"SetNodeText R2001T1 Round1", "Box Error",
                              "ShowRecord T1 Tournament2", "Box Game Not Scheduled"}));
        QVERIFY2(prompts.asked[0].text.contains("has occurred in CheckTourney"),
                 qPrintable(prompts.asked[0].text));
        QCOMPARE(shown.tree.Text("R2001T1"), QString("Round1"));
        QCOMPARE(schedule("OpponentNo", 1, 2002).toInt(), 4);
    }

    // A game with statistics is worked out once saved again.
    void savedGamesAreScored() {
        springCup();
        Bracket b = springBracket();
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        test::Fixture::stat(1, 2001, 1, {{"Goals", 3}, {"GoalsScored", 1}});
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        QCOMPARE(schedule("Result", 1, 2001).toInt(), 1);
        QCOMPARE(schedule("Result", 1, 2002).toInt(), 99);
        QCOMPARE(count("SELECT COUNT(*) FROM GameStat WHERE GameNo = 2001"), 1);
    }

    // A tag written by the older program, in the month-first short date.
    void olderTagsGiveTheRightYear_data() {
        QTest::addColumn<QString>("tag");
        QTest::newRow("four-digit year") << "7/5/2026;14:30;Field 3";
        QTest::newRow("two-digit year") << "7/5/26;14:30;Field 3";
        QTest::newRow("written today") << "2026-07-05;02:30 PM;Field 3";
    }
    void olderTagsGiveTheRightYear() {
        QFETCH(QString, tag);
        springCup();
        Bracket b = springBracket();
        b.SetGameTag(5, tag);
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        QCOMPARE(schedule("GameDate", 1, 2001).toString(), QString("2026-07-05"));
        QCOMPARE(schedule("GameTime", 1, 2001).toString(), QString("02:30 PM"));
        QCOMPARE(ReadTournamentRows(1, 2)[2].Time, tag);  // the tag itself is kept
    }

    void gamesWithoutScheduleRows_data() {
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("upperNo");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("lowerNo");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("told");
        QTest::newRow("no date") << "*Hawks"
                                 << "1"
                                 << "Rovers"
                                 << "7"
                                 << ";;" << true;
        QTest::newRow("never dated") << "*Hawks"
                                     << "1"
                                     << "Rovers"
                                     << "7"
                                     << "" << true;
        QTest::newRow("an empty slot") << "*Hawks"
                                       << "1"
                                       << ""
                                       << ""
                                       << "2026-07-05;;" << false;
        QTest::newRow("a typed name") << "*Hawks"
                                      << "1"
                                      << "Rovers"
                                      << ""
                                      << "2026-07-05;;" << false;
        QTest::newRow("the own team's bye") << "*Hawks"
                                            << "1"
                                            << "*Hawks"
                                            << "1"
                                            << "2026-07-05;;" << false;
    }
    void gamesWithoutScheduleRows() {
        QFETCH(QString, upper);
        QFETCH(QString, upperNo);
        QFETCH(QString, lower);
        QFETCH(QString, lowerNo);
        QFETCH(QString, tag);
        QFETCH(bool, told);
        springCup();
        Bracket b(4);
        b.SetTeam(5, upper, upperNo);
        b.SetTeam(6, lower, lowerNo);
        b.SetGameTag(5, tag);
        b.SetTeam(103, "*Hawks", "1");  // another game, dated
        b.SetTeam(104, "Bears", "4");
        b.SetGameTag(103, "2026-07-12;10:00 AM;");
        ScopedScriptedPrompts prompts;
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo = 2001"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo = 2002"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo BETWEEN 2000 AND 2999 AND "
                       "OpponentNo = 1"),
                 0);
        QCOMPARE(storedRounds(1, 2).size(), 15);
        QCOMPARE(prompts.asked.size(), told ? 1 : 0);
        if (told) {
            QCOMPARE(prompts.lastTitle(), QString("Game Not Scheduled"));
            QVERIFY(prompts.lastText().contains("Round 1"));
        }
    }

    // The save keeps to the bracket's own team and tournament, whatever the
    // main window has chosen since.
    void saveUsesItsOwnTournament() {
        springCup();
        test::Fixture::tournament(1, 1, "Winter Cup", 2, QDate(2026, 1, 4));
        Bracket winter(2);
        winter.SetTeam(1, "*Hawks", "1");
        winter.SetTeam(2, "Lions", "2");
        winter.SetGameTag(1, "2026-01-04;10:00 AM;Hall");
        QVERIFY(SaveTourneyToMainView(winter, teamOne(1, 2)));
        const OpenedFor opened = teamOne(2, 4);  // captured as the window opened
        const QStringList regular = snapshot().filter(QRegularExpression("^Schedule:1\\|[1-3]\\|"));
        QCOMPARE(regular.size(), 3);
        Bracket b = springBracket();
        QVERIFY(SaveTourneyToMainView(b, opened));
        QCOMPARE(snapshot().filter(QRegularExpression("^Schedule:1\\|[1-3]\\|")), regular);
        QCOMPARE(storedRounds(1, 2).size(), 15);
        QCOMPARE(storedRounds(1, 1), (QList<int>{1, 3, 101}));
        QCOMPARE(count("SELECT COUNT(*) FROM Tournament WHERE TeamNo = 2"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo = 1001"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo BETWEEN 2001 AND 2002"), 2);
    }

    void noTournamentIsRefused_data() {
        QTest::addColumn<int>("tournament");
        QTest::newRow("none chosen") << 0;
        QTest::newRow("negative") << -1;
        QTest::newRow("past 32") << 33;
    }
    void noTournamentIsRefused() {
        QFETCH(int, tournament);
        springCup();
        const QStringList before = snapshot();
        ScopedScriptedPrompts prompts;
        Bracket b = springBracket();
        QVERIFY(!SaveTourneyToMainView(b, teamOne(qint16(tournament), 4)));
        QCOMPARE(prompts.lastTitle(), QString("Error"));
        QVERIFY(prompts.lastText().contains("SaveBtn_Click"));
        QCOMPARE(snapshot(), before);
        QVERIFY(b.Slot(1).Visible);  // nothing saved, nothing hidden
        // The schedule procedures refuse it on their own too.
        QVERIFY_THROWS_EXCEPTION(CvError, UpdateOwnGameTime(teamOne(qint16(tournament), 4), 5,
                                                            QDate(2026, 7, 5), "02:30 PM", ""));
        prompts.clear();
        ClearSchedule(teamOne(qint16(tournament), 4));
        QCOMPARE(prompts.lastTitle(), QString("Error"));
        QCOMPARE(snapshot(), before);
    }

    // A bracket laid out for no tournament (0 rounds) never wipes a stored one.
    void bracketWithoutGamesIsRefused() {
        springCup();
        Bracket b = springBracket();
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 4)));
        const QStringList before = snapshot();
        ScopedScriptedPrompts prompts;
        Bracket none(0);
        QVERIFY(!SaveTourneyToMainView(none, teamOne(2, 0)));
        QCOMPARE(prompts.lastTitle(), QString("Error"));
        QCOMPARE(snapshot(), before);
    }

    void failedSaveKeepsTheOldRows_data() {
        QTest::addColumn<test::Injected>("injected");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("op");
        for (const auto& [table, op] :
             {std::pair{"Schedule", "INSERT"}, std::pair{"Tournament", "INSERT"},
              std::pair{"Schedule", "DELETE"}}) {
            QTest::addRow("%s %s trigger", table, op)
                << test::Injected::Trigger << QString(table) << QString(op);
        }
        QTest::newRow("write lock") << test::Injected::WriteLock << "Tournament"
                                    << "DELETE";
        QTest::newRow("commit fails") << test::Injected::ReaderLock << "Tournament"
                                      << "DELETE";
    }
    void failedSaveKeepsTheOldRows() {
        QFETCH(test::Injected, injected);
        QFETCH(QString, table);
        QFETCH(QString, op);
        springCup();
        Bracket old(4);
        old.SetTeam(1, "*Hawks", "1");
        old.SetTeam(2, "Lions", "2");
        old.SetGameTag(1, "2026-07-04;09:00 AM;Field 9");
        // A game the new bracket takes out of the schedule.
        old.SetTeam(201, "*Hawks", "1");
        old.SetTeam(202, "Bears", "4");
        old.SetGameTag(201, "2026-07-06;10:00 AM;Field 9");
        QVERIFY(SaveTourneyToMainView(old, teamOne(2, 4)));
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo = 2003"), 1);
        const QStringList before = snapshot();
        ScopedScriptedPrompts prompts;
        Bracket b = springBracket();
        {
            test::InjectedFailure fail(injected, table, op);
            QVERIFY(!SaveTourneyToMainView(b, teamOne(2, 4)));
        }
        QCOMPARE(prompts.lastTitle(), QString("Error"));
        QCOMPARE(snapshot(), before);
        QVERIFY(b.Slot(1).Visible);
    }

    // ---- Loading the bracket ----------------------------------------------------

    void badRowsAreToldAndTheRestLoad() {
        springCup();
        Exec("UPDATE TournamentInfo SET TournamentTeams = 2 WHERE TournamentNo = 2");
        auto row = [](const QVariant& round, const QVariant& time, const QVariant& opp1,
                      const QVariant& opp1No) {
            test::Fixture::row("Tournament", {{"TeamNo", 1},
                                              {"TournamentNo", 2},
                                              {"Round", round},
                                              {"Time", time},
                                              {"Opp1", opp1},
                                              {"Opp1No", opp1No},
                                              {"Opp2", "Rovers"},
                                              {"Opp2No", "7"}});
        };
        row(1, "2026-07-05;02:30 PM;Field 3", "*Hawks", "1");
        row(117, ";;", "Ghost", "9");                  // names no slot
        row(201, ";;", "Later", "4");                  // past a two-round bracket
        row(3, "Saturday", "Bears", "4");              // a tag of one part
        row(101, QVariant(), QVariant(), QVariant());  // missing values
        ScopedScriptedPrompts prompts;
        Bracket b(2);
        FillTourney(b, teamOne(2, 2));
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.lastTitle(), QString("Bracket Not Fully Loaded"));
        QVERIFY(prompts.lastText().contains("Round 117"));
        QVERIFY(prompts.lastText().contains("Round 201"));
        QVERIFY(prompts.lastText().contains("Saturday"));
        QVERIFY(prompts.lastText().contains("has no place in a bracket of 2 rounds."));
        // Every row before and after them is shown.
        QCOMPARE(b.Slot(1).Caption, QString("*Hawks"));
        QCOMPARE(b.Game(1).Caption, QString("Jul 5 - 02:30PM Field 3"));
        QCOMPARE(b.Slot(3).Caption, QString("Bears"));
        QCOMPARE(b.Game(3).Caption, QString("Saturday"));
        QCOMPARE(b.Slot(101).Caption, QString());
        QCOMPARE(b.Game(101).Tag, QString(";;"));
        QCOMPARE(b.Slot(102).Caption, QString("Rovers"));
        // So the next save keeps them; the rows that have no place stay
        // stored as they are.
        QVERIFY(SaveTourneyToMainView(b, teamOne(2, 2)));
        const QList<TournamentRow> rows = ReadTournamentRows(1, 2);
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0], (TournamentRow{117, ";;", "Ghost", "9", "Rovers", "7"}));
        QCOMPARE(rows[1], (TournamentRow{201, ";;", "Later", "4", "Rovers", "7"}));
        QCOMPARE(rows[2].Opp1, QString("*Hawks"));
        QCOMPARE(rows[3], (TournamentRow{3, "Saturday", "Bears", "4", "Rovers", "7"}));
    }

    // A stored row that cannot be read is left out and named once; saving
    // the bracket unchanged keeps the own team's games it came from, with
    // their statistics and line-ups, and asks nothing. An empty or missing
    // time loads as "no time" and the game shows the day the schedule has.
    void unreadableRowKeepsItsGames_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("leftOut");  // the row is left out
        QTest::addColumn<bool>("told");
        QTest::newRow("time missing") << "Time" << QVariant() << false << false;
        QTest::newRow("time empty") << "Time" << QVariant("") << false << false;
        QTest::newRow("time unreadable") << "Time" << QVariant("1;;x;") << false << true;
        QTest::newRow("own-team name missing") << "Opp1" << QVariant() << true << true;
        QTest::newRow("opponent number a word") << "Opp2No" << QVariant("x") << true << true;
        // A missing number is a typed name's: the game is no schedule game,
        // and the one the schedule has stays while its round is not changed.
        QTest::newRow("opponent number missing") << "Opp2No" << QVariant() << false << false;
        QTest::newRow("opponent number a fraction") << "Opp2No" << QVariant("2.5") << true << true;
        QTest::newRow("no opponent of the team") << "Opp2No" << QVariant("12345") << true << true;
        QTest::newRow("round a fraction") << "Round" << QVariant(1.5) << true << true;
        QTest::newRow("round a word") << "Round" << QVariant("one") << true << true;
    }
    void unreadableRowKeepsItsGames() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(bool, leftOut);
        QFETCH(bool, told);
        springCup();
        ShownTree shown;
        const OpenedFor cup = teamOne(2, 4);
        Bracket b = longRunBracket();
        QVERIFY(SaveTourneyToMainView(b, cup));
        for (const int g : {2001, 2002})
            for (int p = 1; p <= 6; ++p) {
                test::Fixture::stat(1, g, p, {{"Goals", p % 2}});
                test::Fixture::row("GameSetup",
                                   {{"TeamNo", 1}, {"GameNo", g}, {"PlayerNo", p}, {"QtrNo", 1}});
            }
        QVERIFY(SaveTourneyToMainView(b, cup));  // the games with statistics are scored
        Exec(QStringLiteral("UPDATE Tournament SET [%1] = ? WHERE TeamNo = 1 AND TournamentNo = 2 "
                            "AND Round = 1")
                 .arg(column),
             {value});
        auto games = [] {
            return snapshot().filter(QRegularExpression("^(Schedule|GameStat|GameSetup):"));
        };
        const QStringList gamesBefore = games();

        ScopedScriptedPrompts prompts;
        Bracket again(4);
        FillTourney(again, cup);
        QCOMPARE(prompts.asked.size(), told ? 1 : 0);
        if (told) {
            QCOMPARE(prompts.lastTitle(), QString("Bracket Not Fully Loaded"));
            const QString bad = column == "Round"  ? StoredValueText(value)
                                : column == "Time" ? value.toString()
                                                   : QString("Round 1,");
            QCOMPARE(prompts.lastText().count(bad), 1);
        }
        if (leftOut) {
            QCOMPARE(again.Slot(1), BracketSlot{});
        } else {
            QCOMPARE(again.Slot(1).Caption, QString("*Hawks"));
            // The own team's game shows the day it is played.
            QCOMPARE(again.Game(1).Caption, QString("Jul 4 - 09:00AM Field 1"));
            QVERIFY(column != "Time" || !again.Game(1).Played.isEmpty());
        }
        QCOMPARE(again.Slot(101).Caption, QString("*Hawks"));

        prompts.clear();
        QVERIFY(SaveTourneyToMainView(again, cup));
        QCOMPARE(prompts.asked.size(), 0);  // no "Save Bracket", nothing unscheduled
        QCOMPARE(games(), gamesBefore);
        QCOMPARE(count("SELECT COUNT(*) FROM GameStat WHERE GameNo BETWEEN 2001 AND 2002"), 12);
        QCOMPARE(count("SELECT COUNT(*) FROM GameSetup WHERE GameNo BETWEEN 2001 AND 2002"), 12);
        // A row left out stays stored as it is, and nothing is written beside it.
        if (leftOut) {
            const QString where = column == "Round" ? QString() : QString("Round = 1 AND ");
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Tournament WHERE TournamentNo = 2 "
                                          "AND %1[%2] IS ?")
                               .arg(where, column),
                           {value}),
                     1);
            QCOMPARE(count("SELECT COUNT(*) FROM Tournament WHERE TournamentNo = 2 AND Round = 1"),
                     column == "Round" ? 0 : 1);
        }
        QCOMPARE(count("SELECT COUNT(*) FROM Tournament WHERE TournamentNo = 2"), 15);
        QCOMPARE(orphanedStatistics(), 0);
    }

    // A tournament game rescheduled in the tree is played on its new day:
    // the bracket's label and the tree's time node show it, the date dialog
    // moves it, and a bracket save keeps every schedule value it did not
    // change.
    void rescheduledGameKeepsItsDay() {
        springCup();
        ShownTree shown;
        const OpenedFor cup = teamOne(2, 4);
        Bracket b = longRunBracket();
        QVERIFY(SaveTourneyToMainView(b, cup));
        QVERIFY(RescheduleGameRow(1, 2001, QDate(2026, 7, 11), "10:30 AM"));
        auto row2001 = [] {
            return snapshot().filter(QRegularExpression("^Schedule:1\\|2001\\|"));
        };
        const QStringList rescheduled = row2001();
        QCOMPARE(rescheduled.size(), 1);

        Bracket again(4);
        QVERIFY(LoadBracket(again, cup).isEmpty());
        QCOMPARE(again.Game(1).Caption, QString("Jul 11 - 10:30AM Field 1"));
        QCOMPARE(again.Game(101).Caption, QString("Jul 4 - 02:00PM Field 1"));
        QCOMPARE(again.Game(1).Tag, QString("2026-07-04;09:00 AM;Field 1"));  // as stored
        QString timeNode;
        for (const BranchNode& n : ReadTourneyGames(1, 2).Nodes)
            if (n.Key == RoundTimeKey(2001, 1)) timeNode = n.Text;
        QCOMPARE(timeNode, QString("Jul 11 - 10:30AM Field 1"));

        // Another slot changed and saved: the game keeps its new day.
        QVERIFY(again.TypeName(9, "Eagles"));
        QVERIFY(SaveTourneyToMainView(again, cup));
        QCOMPARE(row2001(), rescheduled);
        QCOMPARE(schedule("RescheduleDate", 1, 2001).toString(), QString("2026-07-11"));

        // The date dialog moves the day it is played; the day it was entered
        // with stays.
        QVERIFY(UpdateOwnGameTime(cup, 1, QDate(2026, 7, 18), "11:00 AM", "Field 2"));
        QCOMPARE(schedule("RescheduleDate", 1, 2001).toString(), QString("2026-07-18"));
        QCOMPARE(schedule("RescheduleTime", 1, 2001).toString(), QString("11:00 AM"));
        QCOMPARE(schedule("GameDate", 1, 2001).toString(), QString("2026-07-04"));
        QCOMPARE(schedule("GameTime", 1, 2001).toString(), QString("09:00 AM"));
        QCOMPARE(schedule("FieldName", 1, 2001).toString(), QString("Field 2"));
        // A game not rescheduled moves its own day.
        QVERIFY(UpdateOwnGameTime(cup, 101, QDate(2026, 7, 19), "01:00 PM", "Field 1"));
        QCOMPARE(schedule("GameDate", 1, 2002).toString(), QString("2026-07-19"));
        QVERIFY(schedule("RescheduleDate", 1, 2002).toString().isEmpty());
    }

    // A reschedule taken back, or moved back to the bracket's own day: the
    // game shows its own day again at the next look at the schedule.
    void rescheduleTakenBackShowsTheOwnDay_data() {
        QTest::addColumn<QString>("undo");
        QTest::newRow("taken back")
            << "UPDATE Schedule SET RescheduleDate = NULL, RescheduleTime = NULL "
               "WHERE GameNo = 2001";
        QTest::newRow("moved back")
            << "UPDATE Schedule SET RescheduleDate = '2026-07-04', RescheduleTime = '09:00 AM' "
               "WHERE GameNo = 2001";
    }
    void rescheduleTakenBackShowsTheOwnDay() {
        QFETCH(QString, undo);
        springCup();
        ShownTree shown;
        const OpenedFor cup = teamOne(2, 4);
        Bracket b = longRunBracket();
        QVERIFY(SaveTourneyToMainView(b, cup));
        QVERIFY(RescheduleGameRow(1, 2001, QDate(2026, 7, 11), "10:30 AM"));
        Bracket again(4);
        QVERIFY(LoadBracket(again, cup).isEmpty());
        QCOMPARE(again.Game(1).Caption, QString("Jul 11 - 10:30AM Field 1"));
        Exec(undo);
        ShowPlayedDays(again, cup);
        QCOMPARE(again.Game(1).Played, QString());
        QCOMPARE(again.ShownTag(1), QString("2026-07-04;09:00 AM;Field 1"));
        QCOMPARE(again.Game(1).Caption, QString("Jul 4 - 09:00AM Field 1"));
    }

    // A rescheduled game that becomes a bye loses its label, and the next
    // look at the schedule does not bring it back.
    void byeKeepsNoRescheduledDay() {
        springCup();
        const OpenedFor cup = teamOne(2, 4);
        Bracket b(4);
        b.SetTeam(1, "*Hawks", "1");
        b.SetTeam(2, "Lions", "2");
        b.SetGameTag(1, "2026-07-04;09:00 AM;Field 1");
        b.SetPlayedTag(1, "2026-07-11;10:30 AM;Field 1");
        QCOMPARE(b.Pick(2, "*Hawks", 1), PickOutcome::Bye);
        QCOMPARE(b.Game(1).Caption, QString());
        QCOMPARE(b.Game(1).Played, QString());
        ShowPlayedDays(b, cup);
        QCOMPARE(b.Game(1).Caption, QString());
    }

    // A bracket of one round says so in the singular.
    void oneRoundInTheSingular() {
        springCup();
        test::Fixture::row("Tournament", {{"TeamNo", 1},
                                          {"TournamentNo", 2},
                                          {"Round", 101},
                                          {"Time", ";;"},
                                          {"Opp1", "Later"},
                                          {"Opp1No", "4"}});
        Bracket b(1);
        const QStringList problems = LoadBracket(b, teamOne(2, 1));
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].endsWith("has no place in a bracket of 1 round."),
                 qPrintable(problems[0]));
    }

    void nothingStoredChangesNothing() {
        springCup();
        ScopedScriptedPrompts prompts;
        Bracket b(4);
        FillTourney(b, teamOne(2, 4));
        QCOMPARE(b, Bracket(4));
        QCOMPARE(prompts.asked.size(), 0);
    }

    // ---- The schedule procedures on their own ---------------------------------

    void addToScheduleRewritesAndCheckOppNo() {
        springCup();
        const OpenedFor cup = teamOne(2, 4);
        test::Fixture::game(1, 2001, -1, QDate(2026, 7, 1));
        test::Fixture::game(1, 2002, 5, QDate(2026, 7, 1));
        CheckOppNo(cup, 7, 2001);
        CheckOppNo(cup, 7, 2002);
        QCOMPARE(schedule("OpponentNo", 1, 2001).toInt(), 7);
        QCOMPARE(schedule("OpponentNo", 1, 2002).toInt(), 5);
        AddToSchedule(cup, 4, 2002, "2026-07-06;13:05;North");
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo = 2002"), 1);
        QCOMPARE(schedule("OpponentNo", 1, 2002).toInt(), 4);  // the row is rewritten
        QCOMPARE(schedule("GameDate", 1, 2002).toString(), QString("2026-07-06"));
        QCOMPARE(schedule("GameTime", 1, 2002).toString(), QString("01:05 PM"));
        QCOMPARE(schedule("FieldName", 1, 2002).toString(), QString("North"));
        // A game outside the tournament's block is refused.
        ScopedScriptedPrompts prompts;
        AddToSchedule(cup, 4, 3, "2026-07-06;13:05;North");
        QCOMPARE(prompts.lastTitle(), QString("Error"));
        QCOMPARE(schedule("OpponentNo", 1, 3).toInt(), 2);
    }

    // A game already in the schedule but not in the stored bracket: the save
    // writes its opponent, day, time and field, and its result stays; a new
    // game gets the entered result.
    void ownGameWrittenOverAScheduleRowKeepsItsResult() {
        springCup();
        const OpenedFor cup = teamOne(2, 4);
        test::Fixture::game(1, 2001, 5, QDate(2026, 7, 1), {{"Result", 1}});
        WriteOwnGame(cup, 2, 2001, "2026-07-04;09:00 AM;Field 1", std::nullopt);
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo = 2001"), 1);
        QCOMPARE(schedule("OpponentNo", 1, 2001).toInt(), 2);
        QCOMPARE(schedule("GameDate", 1, 2001).toString(), QString("2026-07-04"));
        QCOMPARE(schedule("GameTime", 1, 2001).toString(), QString("09:00 AM"));
        QCOMPARE(schedule("FieldName", 1, 2001).toString(), QString("Field 1"));
        QCOMPARE(schedule("Result", 1, 2001).toInt(), 1);
        WriteOwnGame(cup, 3, 2002, "2026-07-04;02:00 PM;Field 2", std::nullopt);
        QCOMPARE(schedule("OpponentNo", 1, 2002).toInt(), 3);
        QCOMPARE(schedule("Result", 1, 2002).toInt(), ResultEntered);
    }

    void dateDialogWritesTheOwnGameAtOnce() {
        springCup();
        const OpenedFor cup = teamOne(2, 4);
        QVERIFY(!UpdateOwnGameTime(cup, 103, QDate(2026, 7, 6), "10:00 AM", "North"));
        QCOMPARE(count("SELECT COUNT(*) FROM Schedule WHERE GameNo = 2002"), 0);
        test::Fixture::game(1, 2002, 4, QDate(2026, 7, 1));
        QVERIFY(UpdateOwnGameTime(cup, 103, QDate(2026, 7, 6), "10:00 AM", "North"));
        QCOMPARE(schedule("GameDate", 1, 2002).toString(), QString("2026-07-06"));
        QCOMPARE(schedule("GameTime", 1, 2002).toString(), QString("10:00 AM"));
        QCOMPARE(schedule("FieldName", 1, 2002).toString(), QString("North"));
        QVERIFY_THROWS_EXCEPTION(
            CvError, UpdateOwnGameTime(cup, 103, QDate(2026, 7, 6), "10:00 AM", "North;South"));
        QCOMPARE(schedule("FieldName", 1, 2002).toString(), QString("North"));
    }
};

QTEST_MAIN(TstTournaments)
#include "tst_tournaments.moc"
