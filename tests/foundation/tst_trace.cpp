/*
 * Checks the call trace and the error report built from it. Traced puts a record with name and
 * parameters on CallStack, runs the body and removes the record again; an error raised in the body
 * is written to the log with the whole stack and shown in a message box. ScopedScriptedPrompts
 * collects those boxes in its asked list, so it must exist before a call that may report. The
 * stack, App and the log file are shared by the tests, which is why state is reset and the log
 * deleted before each one.
 */
#include <QFile>
#include <QTest>

#include "foundation/trace.h"
#include "scriptedprompts.h"
#include "testenv.h"

using namespace corvane;

namespace {
// A parameter value that counts how often it is turned into text.
int conversions = 0;
struct Counted {
    int n = 0;
};
}  // namespace

class TstTrace : public QObject {
    Q_OBJECT

    static QStringList logLines() {
        // Opened without the Text flag, so CR LF arrives unchanged and can serve as the separator.
        // A lone LF inside a description does not split its line.
        QFile f(ErrorLogFile());
        if (!f.open(QIODevice::ReadOnly)) return {};
        QString all = QString::fromUtf8(f.readAll());
        QStringList lines = all.split(QStringLiteral("\r\n"));
        // The closing CR LF leaves an empty piece after the split: "a", "b" and "" for two lines.
        // Dropping it makes the list size the true line count.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        QFile::remove(ErrorLogFile());
    }

    void traceParams_data() {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        QTest::newRow("items joined")
            << TraceParams({{"TableName", "Teams"}, {"lcTeamNo", 5}}).text()
            << "TableName:= Teams ;lcTeamNo:= 5";
        QTest::newRow("no parameters") << TraceParams({}).text() << "";
        // The third member marks an output parameter: its name is listed after "Returning:" and no
        // value is written.
        QTest::newRow("output parameter")
            << TraceParams({{"lcPath", "x"}, {"Value", {}, true}}).text()
            << "lcPath:= x ; Returning: Value";
        // Hiding goes by the parameter's name, not its value. Both hidden values become five
        // stars, so not even their length shows.
        QTest::newRow("password hidden")
            << TraceParams({{"lcUser", "coach"}, {"lcPassword", "hunter2"}, {"MailPwd", "x"}})
                   .text()
            << "lcUser:= coach ;lcPassword:= ***** ;MailPwd:= *****";
        QTest::newRow("flag") << TraceParams({{"lcIsPreview", true}}).text()
                              << "lcIsPreview:= True";
    }
    void traceParams() {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    // A procedure that calls itself (or is re-entered) removes its own,
    // newest record when it leaves; its caller's record stays.
    void leaveRemovesNewestOfThatName() {
        TraceEnter("Form_Load", "first");
        TraceEnter("LoadTeam", "lcTeamNo:= 1");
        TraceEnter("Form_Load", "second");
        // Three records are on the stack, two of them of this name. The search must start at the
        // newest end, or the record with "first" would go and the caller would lose its own.
        TraceLeave("Form_Load");
        QCOMPARE(CallStack.size(), 2);
        QCOMPARE(CallStack[0].ProcName, QString("Form_Load"));
        QCOMPARE(CallStack[0].Params.text(), QString("first"));
        QCOMPARE(CallStack[1].ProcName, QString("LoadTeam"));
        // Leaving a name that is not on the stack changes nothing.
        TraceLeave("NotThere");
        TraceLeave("form_load");  // names compare with case
        QCOMPARE(CallStack.size(), 2);
    }

    // A nested traced call of the same procedure that fails is reported with
    // the outer call still on the stack.
    void nestedSameNameReportsBothRecords() {
        ScopedScriptedPrompts p;
        Traced("Walk", TraceParams({{"lcDepth", 1}}), [&] {
            // This call succeeds, so its record is gone again before the checks below, while the
            // outer one remains.
            Traced("Walk", TraceParams({{"lcDepth", 2}}), [] {});
            QCOMPARE(CallStack.size(), 1);
            QCOMPARE(CallStack[0].Params.text(), QString("lcDepth:= 1"));
            // The inner call traps and reports its own error, then the outer body carries on and
            // ends normally. That is why one box appears and not two.
            Traced("Walk", TraceParams({{"lcDepth", 2}}),
                   []() { CV_RAISE(Err::Overflow, "Overflow"); });
        });
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(p.asked[0].text.contains("with the following parameters:lcDepth:= 2\r"));
        const QStringList lines = logLines();
        // The log lists the stack from the outermost call inward, after a rule and a time line, so
        // records start at index 2. Error 6 is stamped on both because stamping goes by name.
        QVERIFY(lines[2].startsWith("Walk Params(lcDepth:= 1) Error Number: 6"));
        QVERIFY(lines[3].startsWith("Walk Params(lcDepth:= 2) Error Number: 6"));
        QVERIFY(CallStack.isEmpty());
    }

    // Parameters become text only when an error is reported: a value whose
    // conversion to text is counted shows it.
    void paramsFormattedOnlyOnError() {
        ScopedScriptedPrompts p;
        // A converter is registered for the whole process and can be registered only once per pair
        // of types.
        if (!QMetaType::hasRegisteredConverterFunction<Counted, QString>())
            QMetaType::registerConverter<Counted, QString>([](const Counted& c) {
                ++conversions;
                return QString::number(c.n);
            });
        conversions = 0;
        for (int i = 0; i < 100; ++i)
            Traced("Quiet", TraceParams({{"lcValue", QVariant::fromValue(Counted{i})}}), [] {});
        QCOMPARE(conversions, 0);
        Traced("Loud", TraceParams({{"lcValue", QVariant::fromValue(Counted{7})}}),
               []() { CV_RAISE(Err::Overflow, "Overflow"); });
        // Only a lower bound, since the log and the box both need the text and may each convert
        // the value.
        QVERIFY(conversions >= 1);
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(p.asked[0].text.contains("with the following parameters:lcValue:= 7\r"));
    }

    void reportErrorWritesLogAndBox() {
        ScopedScriptedPrompts p;
        TraceEnter("Form_Load", "");
        TraceEnter("GetRecord", "lcTeamNo:= 3 ;lcGameNo:= 0");
        TraceEnter("Form_Load", "inner");
        ReportError("Form_Load", 3265, 42, "Item not found\nsecond line");

        // every record of that name is stamped
        QCOMPARE(CallStack[0].ErrNumber, 3265);
        QCOMPARE(CallStack[2].LineNo, qint16(42));
        // The record with the other name keeps 0, so the log shows which procedure failed.
        QCOMPARE(CallStack[1].ErrNumber, 0);

        const QStringList lines = logLines();
        // Seven lines: a rule, the time, three stack records, the description and a closing rule.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QString(27, '-'));
        QVERIFY(lines[1].startsWith("Error logged: "));
        // The prefix alone has 14 characters. The time after it changes from run to run, so only
        // its presence is checked.
        QVERIFY(lines[1].size() > 16);
        QCOMPARE(lines[2], QString("Form_Load Params() Error Number: 3265 Line No: 42"));
        QCOMPARE(
            lines[3],
            QString("GetRecord Params(lcTeamNo:= 3 ;lcGameNo:= 0) Error Number: 0 Line No: 0"));
        QCOMPARE(lines[4], QString("Form_Load Params(inner) Error Number: 3265 Line No: 42"));
        // a description with line breaks is written unchanged
        QCOMPARE(lines[5], QString("Description: Item not found\nsecond line"));
        QCOMPARE(lines[6], QString(27, '-'));

        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.asked[0].title, QString("Error"));
        QCOMPARE(p.asked[0].icon, MsgIcon::Critical);
        // The box shows the parameters of the newest record of that name, "inner", not the empty
        // ones of the first. Its own line breaks are lone CRs, while the LF in the description is
        // kept.
        QCOMPARE(p.asked[0].text,
                 QString("Error No. 3265 has occurred in Form_Load\rat line number: 42\r"
                         "with the following parameters:inner\r\r"
                         "The error has the following meaning:\rItem not found\nsecond line"));
        // The log holds parameter values, so group and others get no access to it.
        QCOMPARE(QFile::permissions(ErrorLogFile()) & 0x0077, QFileDevice::Permissions());
    }

    void logMessageEntry() {
        LogMessage("Corvane.exe was not found");
        LogMessage("second");
        const QStringList lines = logLines();
        // Each message takes four lines: rule, time, text, rule. The second entry is appended and
        // starts at index 4, which puts its text at index 6.
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[2], QString("Corvane.exe was not found"));
        QCOMPARE(lines[3], QString(27, '-'));
        QCOMPARE(lines[6], QString("second"));
    }

    void tracedTrapsReportsAndLeaves() {
        ScopedScriptedPrompts p;
        bool reached = false;
        const int r = Traced("Outer", TraceParams({{"lcTeamNo", 4}}), [&] {
            // After reporting, Traced returns an empty value of the body's return type. The outer
            // body therefore sees empty text and returns 7.
            const QString inner =
                Traced("Inner", "", [&]() -> QString { CV_RAISE(Err::Overflow, "Overflow"); });
            reached = true;
            return inner.isEmpty() ? 7 : 0;
        });
        QVERIFY(reached);  // the inner procedure reported and returned empty text
        QCOMPARE(r, 7);
        QVERIFY(CallStack.isEmpty());
        QCOMPARE(p.asked.size(), 1);
        QVERIFY(p.asked[0].text.startsWith("Error No. 6 has occurred in Inner\rat line number: "));
        const QStringList lines = logLines();
        // The outer record was still on the stack when the error was reported, so it is logged,
        // but with number 0 because its name differs.
        QVERIFY(lines[2].startsWith("Outer Params(lcTeamNo:= 4) Error Number: 0"));
        QVERIFY(lines[3].startsWith("Inner Params() Error Number: 6 Line No: "));
    }

    // In debug mode the error passes through to the caller: no box and no log entry.
    void tracedDoesNotTrapInDebugMode() {
        ScopedScriptedPrompts p;
        App.DebugMode = true;
        bool thrown = false;
        try {
            Traced("Proc", "", []() -> int { CV_RAISE(Err::TypeMismatch, "Type mismatch"); });
        } catch (const CvError& e) {
            thrown = e.number() == Err::TypeMismatch;
        }
        QVERIFY(thrown);
        QVERIFY(p.asked.isEmpty());
        // The record must also be removed while the exception passes through, or it would stay on
        // the stack for good.
        QVERIFY(CallStack.isEmpty());
        QVERIFY(!QFile::exists(ErrorLogFile()));
    }
};

QTEST_GUILESS_MAIN(TstTrace)
#include "tst_trace.moc"
