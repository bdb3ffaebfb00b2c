// corvane_bench_messages: the speed of the team notes: a note e-mailed to a
// team of 18 families (three batches) through a real SMTP server on
// 127.0.0.1 with STARTTLS and a login, and the message list opened on 200
// notes. Each over repeated runs (median and spread); prints one table in the
// form of corvane_bench and never fails on a slow machine.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <algorithm>

#include "foundation/database/dataaccess.h"
#include "foundation/database/settings.h"
#include "foundation/state.h"
#include "messages/mailsettings.h"
#include "messages/notelistwindow.h"
#include "messages/sendnote.h"
#include "scriptedprompts.h"
#include "smtpserver.h"
#include "version.h"

namespace {

// Takes the list by value, so sorting leaves the caller's samples in order. Nine samples give the
// one at index 4; four give the mean of those at 1 and 2; an empty list gives 0.
double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// Names, marks and values are gathered in one pass over the map, so they stay in step. The map is
// sorted by key: TeamNo and TeamName become "(TeamName,TeamNo) VALUES (?,?)". Values are bound,
// but table and column names go into the text as they are, so they must be fixed names from this
// program.
void insert(const QString& table, const QVariantMap& values) {
    QStringList cols, marks;
    QVariantList binds;
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << it.key();
        marks << "?";
        binds << it.value();
    }
    corvane::Exec(
        QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(','), marks.join(',')),
        binds);
}

// The offscreen platform notes every raise() and size hint it cannot carry
// out; the table is easier to read without them.
QtMessageHandler previousHandler = nullptr;
// Drops only texts with that beginning; everything else goes on to the handler that was installed
// before.
void quietMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    if (previousHandler) previousHandler(type, context, text);
}

}  // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir home;
    const QString root = home.path();
    for (const char* d : {"/config", "/data", "/home", "/runtime", "/folder"})
        QDir().mkpath(root + d);
    QFile::setPermissions(root + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // These have to be set before QApplication is built, so that the settings written below land
    // in the temporary home.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + "/runtime"));
    qputenv("HOME", QFile::encodeName(root + "/home"));
    // Only a default: a platform chosen by the caller stays, for instance to see the windows on a
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before QApplication, so that notes made while the platform plugin loads pass
    // through it as well.
    previousHandler = qInstallMessageHandler(quietMessage);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QLatin1String(corvane::version::Maker));
    QApplication::setApplicationName(QLatin1String(corvane::version::Title));
    QTextStream out(stdout);
    using namespace corvane;
    ScriptedPrompts silent;
    setPrompts(&silent);

    test::SmtpServer server;
    // An empty text means the server is running. It has to start before the mail settings are
    // filled in, since its address and certificate file are read from it.
    const QString why = server.start();
    if (!why.isEmpty()) {
        QTextStream(stderr) << "corvane_bench_messages: the SMTP server: " << why << "\n";
        return 1;
    }
    CreateDatabase(root + "/folder/Corvane.db");
    App.DataFolder = root + "/folder";
    App.MailServer = server.address();
    App.MailUser = test::SmtpServer::User;
    App.MailPassword = test::SmtpServer::Password;
    CreateRegKey(QLatin1String(DefaultSettingsKeyPath));
    SetRegSetting(QLatin1String(DefaultSettingsKeyPath), SettingName::EmailCaFile,
                  server.certFile());

    insert("Teams", {{"TeamNo", 1},
                     {"TeamName", "Hawks"},
                     {"TeamCoach1Email", "c1@club.org"},
                     {"TeamCoach2Email", "c2@club.org"}});
    // Each player has two addresses, which makes 36, and the team row holds two more for the
    // coaches. The check on three batches further down depends on these numbers.
    for (int p = 1; p <= 18; ++p)
        insert("Player", {{"TeamNo", 1},
                          {"PlayerNo", p},
                          {"PlayerLastName", QString("L%1").arg(p)},
                          {"PlayerFirstName", "F"},
                          {"Email", QString("p%1@home.org").arg(p)},
                          {"MomEmail", QString("m%1@home.org").arg(p)}});
    // The notes are an hour apart, so no two share a time: note 1 is written at 10:00 on 1
    // January, note 200 at 17:00 on 9 January. Every third one is not an e-mail; 200 leaves a
    // remainder of 2, so the last one is.
    for (int n = 1; n <= 200; ++n)
        insert("TeamNotes",
               {{"TeamNo", 1},
                {"Subject", QString("Note %1 about the season").arg(n)},
                {"Note", QString("Text of note %1.\r\nSecond line.").arg(n)},
                {"DateWritten",
                 QDateTime(QDate(2026, 1, 1), QTime(9, 0)).addSecs(n * 3600).toString(Qt::ISODate)},
                {"IsEmail", n % 3 != 0}});
    OpenedFor team;
    team.TeamNo = 1;
    const int runs = 9;

    QList<double> send;
    bool allSent = true;
    SendMessage(team, 200);  // warm up the connection code once
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        // SendMessage stands first in the expression, so it runs even after a failed send and
        // every sample measures a real attempt.
        allSent = SendMessage(team, 200) && allSent;
        send << t.nsecsElapsed() / 1e6;
    }
    // The warm-up send counts too, hence runs + 1: 30 messages over 10 sends give 3. The division
    // rounds down, so 29 messages give 2 and fail the check below.
    const int batches = static_cast<int>(server.messages().size()) / (runs + 1);

    QList<double> list;
    // One run more than is kept, so that the list also ends with nine samples.
    for (int i = 0; i < runs + 1; ++i) {
        QElapsedTimer t;
        t.start();
        NoteListWindow* w = NoteListWindow::Open(team);
        // Waiting for exposure brings the window's appearance on the screen into the sample, not
        // just its construction.
        QTest::qWaitForWindowExposed(w);
        app.processEvents();
        // Read before the window is deleted, so that taking it down is not counted.
        const double ms = t.nsecsElapsed() / 1e6;
        delete w;
        if (i > 0) list << ms;  // the first run loads Qt's widget styles
    }
    server.stop();
    // Times of sends that failed, were split differently or raised a question would mean nothing,
    // so no table is printed and the exit code is 1.
    if (!allSent || batches != 3 || !silent.asked.isEmpty()) {
        QTextStream(stderr) << "corvane_bench_messages: the sends did not go as planned ("
                            << batches << " batches; " << silent.lastText() << ")\n";
        return 1;
    }

    // Samples and target are both in milliseconds.
    struct Figure {
        QString name;
        QList<double> samples;
        double target;
    };
    const QList<Figure> figures{
        {"note to 18 families (3 batches), SMTP+TLS", send, 1000},
        {"message list of 200 notes opened", list, 40},
    };
    out << "Corvane " << version::Text << ", team notes (" << runs << " runs each)\n\n";
    // A negative width aligns to the left, a positive one to the right. The rows below use the
    // same widths, and the columns line up only while both agree.
    out << QString("%1 %2 %3 %4 %5\n")
               .arg("measure", -42)
               .arg("median", 10)
               .arg("spread", 17)
               .arg("target", 10)
               .arg("met", 4);
    bool all = true;
    for (const Figure& f : figures) {
        // The median decides, so a single slow run among the nine cannot miss a target; a median
        // equal to the target still meets it.
        const double m = median(f.samples);
        const auto [lo, hi] = std::minmax_element(f.samples.begin(), f.samples.end());
        const bool met = m <= f.target;
        all = all && met;
        // Each arg() fills the lowest marker left, and the name goes in first, so a name must not
        // contain a marker such as %2.
        out << QString("%1 %2 %3 %4 %5\n")
                   .arg(f.name, -42)
                   .arg(QString("%1 ms").arg(m, 0, 'f', 1), 10)
                   .arg(QString("%1-%2").arg(*lo, 0, 'f', 1).arg(*hi, 0, 'f', 1), 17)
                   .arg(QString("%1 ms").arg(f.target, 0, 'f', 1), 10)
                   .arg(met ? "yes" : "NO", 4);
    }
    out << "\n" << (all ? "Every target met." : "Some targets were not met.") << "\n";
    out.flush();
    // Closed before the temporary folder that holds the file is removed on return.
    CloseDatabase();
    return 0;
}
