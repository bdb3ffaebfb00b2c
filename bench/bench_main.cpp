// corvane_bench: the speed of the hub on a club-sized database.
//
// Writes the database, then times, each over repeated runs (median and
// spread): the whole start-up process until the main window is shown and the
// event loop is idle, beside the main window without data (target: at most
// 1.25 times it) and an empty main window (what Qt itself costs); the full tree rebuild; switching
// team; clicking a game; and the peak resident memory of the program. Prints one table. It never
// fails on a slow machine: the table says which targets were met.
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

#include "benchtiming.h"
#include "bracketwindowbench.h"
#include "clubdatabase.h"
#include "drillbench.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/databaselock.h"
#include "foundation/database/settings.h"
#include "foundation/print/previewwindow.h"
#include "foundation/print/printersurface.h"
#include "foundation/startup/startup.h"
#include "game/lineupfieldwidget.h"
#include "game/lineupsheet.h"
#include "game/lineupwindow.h"
#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/qtstartuphost.h"
#include "plannerbench.h"
#include "playerbench.h"
#include "practicebench.h"
#include "quietmessages.h"
#include "reports/reports.h"
#include "reports/statsheet.h"
#include "schedulebench.h"
#include "scriptedprompts.h"
#include "tournamentbench.h"
#include "version.h"

namespace {

struct Figure {
    QString name;
    QList<double> samples;  // milliseconds, or megabytes for memory
    double target = 0;      // the most the median may be
    QString unit = QStringLiteral("ms");
    double floor = 0;  // the median it is compared with, where there is one
    double targetRatio = 0;
};

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// One run of the start probe, in milliseconds from start to exit.
double probeRun(const QString& probe, const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(probe, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QTextStream(stderr) << "corvane_bench: the start probe failed (" << p.exitCode() << ")\n";
        std::exit(1);
    }
    return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir home;
    // The database's lock file is given up before the folder holding it goes.
    const auto unlock = qScopeGuard([] { corvane::UnlockDatabaseFile(); });
    const QString root = home.path();
    for (const char* d : {"/config", "/data", "/home", "/runtime"}) QDir().mkpath(root + d);
    QFile::setPermissions(root + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + "/runtime"));
    qputenv("HOME", QFile::encodeName(root + "/home"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    corvane::bench::SilencePlatformNotes();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QLatin1String(corvane::version::Maker));
    QApplication::setApplicationName(QLatin1String(corvane::version::Title));
    QTextStream out(stdout);
    const int runs = 15;

    // The club's database, and the settings that point at it.
    const QString dbPath = root + "/home/Ostrova/Data/Corvane.db";
    QDir().mkpath(QFileInfo(dbPath).absolutePath());
    corvane::bench::WriteClubDatabase(dbPath);
    const QString key = QLatin1String(corvane::DefaultSettingsKeyPath);
    corvane::CreateRegKey(key);
    corvane::SetRegSetting(key, "mdbFile", dbPath);
    corvane::SetRegSetting(key, "TeamTabNo", "1");

    // The whole process, side by side with the main window without data and
    // an empty main window.
    const QString probe = QCoreApplication::applicationDirPath() + "/corvane_startprobe";
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QList<double> floor, window, start;
    probeRun(probe, {}, env);  // warm the file cache once
    for (int i = 0; i < runs; ++i) {
        floor << probeRun(probe, {"--empty"}, env);
        window << probeRun(probe, {"--window"}, env);
        start << probeRun(probe, {}, env);
    }
    struct rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    const double peakMb = usage.ru_maxrss / 1024.0;

    // The hub in this process, on the real main window.
    corvane::ScriptedPrompts silent;
    corvane::setPrompts(&silent);
    corvane::InstallQtPrintBackend();
    corvane::MainStartupHost host;
    corvane::StartupSequence sequence(host);
    if (sequence.Timer1_Timer() != corvane::StartupOutcome::Started) {
        QTextStream(stderr) << "corvane_bench: the start-up failed\n";
        return 1;
    }
    corvane::MainWindow* form = corvane::MainWindow::instance();
    app.processEvents();

    // A click selects the node, then runs the click handler.
    auto click = [&](const QString& key) {
        form->SelectNode(key);
        form->TeamTree_NodeClick(key);
    };
    const QList<double> tree = corvane::bench::Time(runs, [&](int) { form->SetTeamTabs(); });
    // The same rebuild with every team's games added, as when the coach has
    // opened every team.
    const QList<double> wholeTree = corvane::bench::Time(runs, [&](int) {
        form->SetTeamTabs();
        form->TeamTree()->Keys();
    });
    click("Team1");
    const QList<double> switching = corvane::bench::Time(
        runs, [&](int i) { click(i % 2 ? QStringLiteral("Team3") : QStringLiteral("Team17")); });
    click("Team17");
    const QList<double> game =
        corvane::bench::Time(runs, [&](int i) { click(QStringLiteral("G%1T17").arg(1 + i % 30)); });
    const QList<corvane::bench::PlayerTiming> players = corvane::bench::PlayerTimings(runs, 17);
    // The line-up of a game late in the season: opening (with its save at
    // once), one drag step redrawn, and Save.
    click("G30T17");
    const corvane::OpenedFor late = form->selection();
    const QList<double> lineupOpen = corvane::bench::Time(runs, [&](int) {
        corvane::LineupWindow* w = corvane::LineupWindow::Open(late, form);
        app.processEvents();
        w->model().setDirty(false);
        delete w;
    });
    corvane::LineupWindow* lineup = corvane::LineupWindow::Open(late, form);
    app.processEvents();
    lineup->Qtr1Pic_Click(1);
    const qint16 first = lineup->model().playerAt(1, 1);
    const corvane::LineupPlacement& spot = lineup->model().placement(1, first);
    auto send = [&](QEvent::Type type, double x, double y, Qt::MouseButton b,
                    Qt::MouseButtons held) {
        const QPointF local = lineup->MainField->fromTwips({x, y});
        QMouseEvent e(type, local, lineup->MainField->mapToGlobal(local), b, held, Qt::NoModifier);
        QApplication::sendEvent(lineup->MainField, &e);
    };
    send(QEvent::MouseButtonPress, spot.XPos + 270, spot.YPos + 270, Qt::LeftButton,
         Qt::LeftButton);
    const QList<double> dragStep = corvane::bench::Time(runs * 4, [&](int i) {
        send(QEvent::MouseMove, 600 + 40 * i, 1500 + 30 * i, Qt::NoButton, Qt::LeftButton);
        lineup->MainField->repaint();
    });
    send(QEvent::MouseButtonRelease, 1200, 3000, Qt::LeftButton, Qt::NoButton);
    const QList<double> lineupSave =
        corvane::bench::Time(runs, [&](int) { lineup->GameSave_Click(); });
    lineup->model().setDirty(false);
    delete lineup;

    // The two sheets of a game of an 18-player team, drawn on preview pages
    // and shown in the preview window.
    click("G5T17");
    const corvane::OpenedFor sheetGame = form->selection();
    const QList<double> lineupSheet = corvane::bench::Time(runs, [&](int) {
        corvane::GamePrintSetupSub(sheetGame, true, form);
        app.processEvents();
    });
    // The same sheet with one player's name 100,000 characters long.
    const QVariant keptName =
        corvane::GetDBValue("Player", {{"TeamNo", 17}, {"PlayerNo", 3}}, "PlayerLastName");
    corvane::Exec("UPDATE Player SET PlayerLastName = ? WHERE TeamNo = 17 AND PlayerNo = 3",
                  {QString(100000, QLatin1Char('w'))});
    const QList<double> hugeNameSheet = corvane::bench::Time(runs, [&](int) {
        corvane::GamePrintSetupSub(sheetGame, true, form);
        app.processEvents();
    });
    corvane::Exec("UPDATE Player SET PlayerLastName = ? WHERE TeamNo = 17 AND PlayerNo = 3",
                  {keptName});
    const QList<double> statSheet = corvane::bench::Time(runs, [&](int) {
        corvane::PrintStatSheet(sheetGame, true, form);
        app.processEvents();
    });
    if (corvane::PreviewWindow* w = corvane::PreviewWindow::existing()) w->close();
    if (!silent.asked.isEmpty()) {
        QTextStream(stderr) << "corvane_bench: a question was asked: " << silent.lastText() << "\n";
        return 1;
    }

    const QList<corvane::bench::ScheduleRow> schedule = corvane::bench::ScheduleBenchRows(runs);
    const QList<corvane::bench::BracketWindowRow> bracketWindow =
        corvane::bench::BracketWindowBenchRows(runs);
    const QList<corvane::bench::TournamentTiming> tournament =
        corvane::bench::TournamentBenchRows(runs);
    // The reports of team 17 (18 players, 30 games): each to the preview,
    // every player's page (18 pages) to the preview and to a PDF file. The
    // one question ("Print All Players") is answered Yes.
    corvane::QtPrintBackend& printers = corvane::InstallQtPrintBackend();
    const QString pdf = root + "/report.pdf";
    printers.printerDialog = [&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    corvane::OpenedFor team17 = form->selection();
    team17.TeamNo = 17;
    team17.GameNo = 0;
    team17.TournamentNo = 0;
    team17.PlayerNo = 0;
    using ReportRun = std::function<void(bool)>;
    const QList<std::pair<QString, ReportRun>> reports{
        {"team statistics to preview",
         [&](bool p) { corvane::FilePrintTeamSub(team17, p, form, "Team 17"); }},
        {"schedule to preview", [&](bool p) { corvane::PrintSchedule(team17, p, form); }},
        {"official roster to preview",
         [&](bool p) { corvane::PrintOfficialRoster(team17, p, form); }},
        {"handout roster to preview",
         [&](bool p) { corvane::PrintHandoutRoster(team17, p, form); }},
    };
    QList<QList<double>> reportTimes;
    for (const auto& r : reports)
        reportTimes << corvane::bench::Time(runs, [&](int) { r.second(true); });
    const QList<double> playersPreview = corvane::bench::Time(
        runs, [&](int) { corvane::FilePrintPlayerSub(team17, true, form, "Team 17"); });
    const QList<double> playersPdf = corvane::bench::Time(runs, [&](int) {
        QFile::remove(pdf);
        corvane::FilePrintPlayerSub(team17, false, form, "Team 17");
    });
    if (!QFile::exists(pdf)) {
        QTextStream(stderr) << "corvane_bench: the player statistics wrote no PDF\n";
        return 1;
    }
    for (const auto& a : silent.asked)
        if (a.title != QLatin1String("Print All Players")) {
            QTextStream(stderr) << "corvane_bench: a question was asked: " << a.text << "\n";
            return 1;
        }
    silent.asked.clear();

    const double windowMedian = median(window);
    QList<Figure> figures{
        // Start-up against the main window without data: what the data,
        // the database and the start-up sequence add to the window itself.
        {"start-up until the main window is shown", start, 1.25 * windowMedian, "ms", windowMedian,
         1.25},
        {"the main window without data", window, 0, "ms"},
        {"empty main window", floor, 0, "ms"},
        {"SetTeamTabs, 40 teams", tree, 50},
        {"SetTeamTabs, every team opened", wholeTree, 50},
        {"switching team", switching, 30},
        {"clicking a game", game, 10},
        {"opening the line-up of game 30", lineupOpen, 50},
        {"line-up: one drag step redrawn", dragStep, 8},
        {"line-up: Save", lineupSave, 30},
        {"line-up sheet (2 pages) to preview", lineupSheet, 150},
        {"line-up sheet with a 100,000-character name", hugeNameSheet, 150},
        {"statistics sheet (18 players) to preview", statSheet, 150},
        {"peak resident memory", {peakMb}, 150, "MB"},
    };
    for (const corvane::bench::PlayerTiming& t : players)
        figures.append({t.name, t.samples, t.target});
    for (int i = 0; i < reports.size(); ++i)
        figures.append({reports[i].first, reportTimes[i], 200});
    figures.append({"player statistics, 18 pages to preview", playersPreview, 600});
    figures.append({"player statistics, 18 pages to PDF", playersPdf, 1000});
    for (const auto& d : corvane::bench::TimeDrillBook(runs, CORVANE_BASEDB_FILE))
        figures.append({d.name, d.samples, d.target});
    if (!silent.asked.isEmpty()) {
        QTextStream(stderr) << "corvane_bench: the drill book asked: " << silent.lastText() << "\n";
        return 1;
    }
    for (const auto& p : corvane::bench::TimePractices(runs, CORVANE_BASEDB_FILE))
        figures.append({p.name, p.samples, p.target});
    if (!silent.asked.isEmpty()) {
        QTextStream(stderr) << "corvane_bench: the practices asked: " << silent.lastText() << "\n";
        return 1;
    }
    for (const corvane::bench::ScheduleRow& r : schedule)
        figures.append({r.name, r.samples, r.target});
    for (const corvane::bench::TournamentTiming& r : tournament)
        figures.append({r.name, r.samples, r.target});
    for (const auto& p : corvane::bench::TimePlanner(runs, 17))
        figures.append({p.name, p.samples, p.target});
    if (!silent.asked.isEmpty()) {
        QTextStream(stderr) << "corvane_bench: the planner asked: " << silent.lastText() << "\n";
        return 1;
    }
    for (const corvane::bench::BracketWindowRow& r : bracketWindow)
        figures.append({r.name, r.samples, r.target});
    out << "Corvane " << corvane::version::Text << " on a club-sized database (40 teams of 18 "
        << "players, " << runs << " runs each)\n\n";
    out << QString("%1 %2 %3 %4 %5 %6\n")
               .arg("measure", -42)
               .arg("median", 10)
               .arg("spread", 17)
               .arg("target", 10)
               .arg("ratio", 8)
               .arg("met", 4);
    bool all = true;
    for (const Figure& f : figures) {
        const double m = median(f.samples);
        const auto [lo, hi] = std::minmax_element(f.samples.begin(), f.samples.end());
        const QString spread =
            f.samples.size() > 1 ? QString("%1-%2").arg(*lo, 0, 'f', 1).arg(*hi, 0, 'f', 1) : "";
        const QString target =
            f.target > 0 ? QString("%1 %2").arg(f.target, 0, 'f', 1).arg(f.unit) : "";
        const QString ratio = f.floor > 0 ? QString("%1x").arg(m / f.floor, 0, 'f', 2) : "";
        const bool met = f.target <= 0 || m <= f.target;
        all = all && met;
        out << QString("%1 %2 %3 %4 %5 %6\n")
                   .arg(f.name, -42)
                   .arg(QString("%1 %2").arg(m, 0, 'f', 1).arg(f.unit), 10)
                   .arg(spread, 17)
                   .arg(target, 10)
                   .arg(ratio, 8)
                   .arg(f.target > 0 ? (met ? "yes" : "NO") : "", 4);
    }
    out << "\n" << (all ? "Every target met." : "Some targets were not met.") << "\n";
    out.flush();
    form->close();
    corvane::CloseDatabase();
    return 0;
}
