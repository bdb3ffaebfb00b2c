// The printed note ("Message from the Coach"), and the game note files in
// the program's own text editor, opened by each of the four commands.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include "../mainwindow/mainformtest.h"
#include "../print/samplejob.h"
#include "commands/commandregistry.h"
#include "commands/commandtable.h"
#include "foundation/print/printersurface.h"
#include "foundation/print/printframe.h"
#include "foundation/savefile.h"
#include "mailtest.h"
#include "mainwindow/qtcommands.h"
#include "messages/notefiles.h"
#include "messages/printmessage.h"
#include "messages/qtmessagecommands.h"
#include "messages/texteditorwindow.h"
#include "scriptedprompts.h"

using namespace corvane;
using test::Fixture;

namespace {

// grab() renders the widget itself, so windows lying over it do not show in the picture. The name
// comes without an extension, because ".png" is added here.
void shot(QWidget* w, const QString& name) {
    w->grab().save(test::ShotsDir("messages") + name + ".png");
}

// The right edge of every word on every page, in points, from pdftotext.
double rightmostWord(const QString& pdf) {
    QProcess p;
    // The "-" sends the result to standard output, so no temporary file is needed. With -bbox,
    // pdftotext writes one element per word with its box as attributes.
    p.start("pdftotext", {"-bbox", pdf, "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Only word boxes carry an xMax; the page element gives a width and a height instead, so the
    // paper size cannot be taken for text. If nothing matches, the result stays 0, which the lower
    // bound in longNotesWrapAndContinue turns down.
    static const QRegularExpression word("xMax=\"([0-9.]+)\"");
    double most = 0;
    for (auto m = word.globalMatch(html); m.hasNext();)
        most = std::max(most, m.next().captured(1).toDouble());
    return most;
}

// Collects the visible editor windows only. A closed window can stay among the top-level widgets
// until its deferred deletion runs, so without the isVisible() test it would still be counted. The
// order of the list is not defined, which is why callers check the size before using first().
QList<TextEditorWindow*> editors() {
    QList<TextEditorWindow*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<TextEditorWindow*>(w); e && e->isVisible()) out << e;
    return out;
}

void closeEditors() {
    for (TextEditorWindow* e : editors()) {
        // An editor with unsaved edits asks before it closes. Clearing the flag first lets
        // cleanup() close windows that a failed test left edited, with no question to answer.
        e->txtText->document()->setModified(false);
        e->close();
    }
    // close() may only schedule the deletion. Sending the DeferredDelete events here destroys such
    // windows now, so they do not live on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Builds a note of 10007 characters: the sentences are cut at exactly 10000 and the 7 characters
// of " THEEND" follow. After the greeting there is no line break, so the rest is one long
// paragraph. Finding THEEND on the last page shows that the end of the text was printed.
QString longNote() {
    QString text = "Dear families,\r\n\r\n";
    int n = 0;
    while (text.size() < 10000)
        text +=
            QString("Sentence %1 tells about practice, games and snacks for the team. ").arg(++n);
    return text.left(10000) + " THEEND";
}

}  // namespace

// Each test starts with a new database, an emptied data folder, team 1 and a print backend whose
// dialog is replaced by a function that sends the job to a PDF. The print tests then read that PDF
// with command line tools. The editor tests work on real files and look at the windows, the bytes
// on disk and the questions recorded by ScopedScriptedPrompts.
class TstNotePrint : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    // Owned here, while the program gets just a raw pointer through SetPrintBackend. That pointer
    // must be taken back before this object is destroyed.
    std::unique_ptr<QtPrintBackend> backend;
    QString pdf;
    // Read by the dialog function at the moment of printing, so a test can switch between
    // accepting and cancelling halfway through.
    bool cancel = false;

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        test::FreshDataFolder();
        Fixture::team(1, "Hawks");
        PrintFrame = PrintFrameState{};
        backend = std::make_unique<QtPrintBackend>();
        // Fixes the paper size, since the margin figures in longNotesWrapAndContinue are worked
        // out for a page 612 pt wide.
        printtest::UseLetterPaper(*backend);
        SetPrintBackend(backend.get());
        pdf = test::TestDir() + "/note.pdf";
        // A PDF left by an earlier test would satisfy the checks on whether a file was printed.
        QFile::remove(pdf);
        cancel = false;
        // Takes the place of the printer dialog. Returning false acts as the user's Cancel;
        // returning true lets the job run with the output turned to the PDF file. It captures
        // this, so it sees the current values of cancel and pdf.
        backend->printerDialog = [this](QPrinter& printer, QWidget*) {
            if (cancel) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
    }
    // The order matters: windows go first, the backend is unhooked before it is destroyed, and the
    // database is released last, after the main form that may still use it has closed.
    void cleanup() {
        closeEditors();
        SetPrintBackend(nullptr);
        backend.reset();
        test::CloseMainForm();
        db.reset();
    }

    void printsTheNoteAndStampsIt() {
        ScopedScriptedPrompts p;
        const qint32 id = test::AddNote(
            1, "Picture day", "Picture day is Saturday.\r\nWear the red jersey.\r\n\r\nThanks, Pat",
            false);
        QVERIFY(PrintMessage(1, qint16(id)));
        QVERIFY(!test::DateSent(id).isEmpty());
        QCOMPARE(printtest::PdfInfo(pdf, "Pages"), QString("1"));
        const QString text = printtest::PdfPageText(pdf, 1);
        const QStringList lines = text.split('\n');
        QVERIFY2(text.contains("Message from the Coach"), qPrintable(text));
        QVERIFY(text.contains("Subject: Picture day"));
        // Each paragraph from the left margin, the empty line kept.
        int at = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].trimmed() == "Picture day is Saturday.") at = i;
        QVERIFY(at > 0);
        QCOMPARE(lines[at + 1].trimmed(), QString("Wear the red jersey."));
        QCOMPARE(lines[at + 2].trimmed(), QString());
        QCOMPARE(lines[at + 3].trimmed(), QString("Thanks, Pat"));
        QCOMPARE(p.asked.size(), 0);

        // Cancelling the printer dialog prints nothing and stamps nothing.
        const qint32 other = test::AddNote(1, "Other", "x", false);
        cancel = true;
        // The first note's PDF has to go, or the check that cancelling leaves no file would find
        // the old one.
        QFile::remove(pdf);
        QVERIFY(!PrintMessage(1, qint16(other)));
        QVERIFY(test::DateSent(other).isEmpty());
        QVERIFY(!QFile::exists(pdf));
        // Another team's note number prints nothing.
        cancel = false;
        // The dialog would accept again here and the note exists, but under team 1. The refusal
        // therefore comes from the team number alone, and no PDF may appear.
        QVERIFY(!PrintMessage(2, qint16(other)));
        QVERIFY(!QFile::exists(pdf));
    }

    // A long note wraps inside the right margin and goes on over pages.
    void longNotesWrapAndContinue() {
        ScopedScriptedPrompts p;
        const qint32 id = test::AddNote(1, "Season letter", longNote(), false);
        QVERIFY(PrintMessage(1, qint16(id)));
        const int pages = printtest::PdfInfo(pdf, "Pages").toInt();
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        QVERIFY(printtest::PdfPageText(pdf, 1).contains("Sentence 1 tells"));
        QVERIFY(printtest::PdfPageText(pdf, pages).contains("THEEND"));
        // Letter paper, 612 pt wide, a quarter inch of printable edge on
        // each side; the page's right edge moves in by an inch. The paper
        // shows what the preview shows, so that edge lies at
        // 612 - 18 - 72 = 522 pt on the paper.
        const double right = rightmostWord(pdf);
        // The half point leaves room for rounding in the reported boxes.
        QVERIFY2(right <= 522 + 0.5, qPrintable(QString::number(right)));
        // The widest line must also reach past 462 pt. Without this bound, text wrapped far too
        // narrow, or a PDF in which no word was found, would pass the check above.
        QVERIFY2(right > 522 - 60, qPrintable(QString::number(right)));
        // Draws page 1 alone at 60 dpi as a picture to look at. The exit code is not checked, so
        // the test does not depend on this step.
        QProcess::execute("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", pdf,
                                       test::ShotsDir("messages") + "printed-note"});
        QVERIFY(!test::DateSent(id).isEmpty());
    }

    // A long paragraph is wrapped a window at a time, with the same lines
    // as the whole text at once.
    void wrappingInWindowsGivesTheSameLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QString words;
        // Multiplying by 7919 and keeping the last three digits mixes words of different lengths:
        // k = 0, 1, 2, 3 gives word0, word919, word838, word757. Line ends then fall at uneven
        // places.
        for (int k = 0; words.size() < 2600; ++k) words += QString("word%1 ").arg(k * 7919 % 1000);
        QString wide;
        // Runs of 1 to 9 letters: k = 0 gives one W, k = 8 gives nine, and k = 9 starts again at
        // one.
        for (int k = 0; k < 60; ++k) wide += QString(k % 9 + 1, 'W') + ' ';
        QTest::newRow("long paragraph") << words << 9000.0;
        QTest::newRow("paragraphs and empty lines")
            << "\r\n\r\nFirst\r\n\r\n" + words + "\r\n\r\nlast" << 6000.0;
        // The 1200 letters contain no space to break at, so the wrapping has to cut inside the
        // word. The tail shows that the text after such a word is still placed alike.
        QTest::newRow("one word wider than the line") << QString(1200, 'x') + " tail" << 3000.0;
        QTest::newRow("wide letters") << wide << 2500.0;
        QTest::newRow("empty") << "" << 9000.0;
    }
    void wrappingInWindowsGivesTheSameLines() {
        QFETCH(QString, text);
        QFETCH(double, width);
        // Both ways of wrapping run between this SetPrinter and the EndPrintJob below, so they are
        // compared under the same printer settings.
        QVERIFY(SetPrinter(1, nullptr, false));
        // A separate copy, so that NoteLines gets the text as fetched, whatever ParseText does to
        // its argument.
        QString whole = text;
        const QStringList expected = ParseText(whole, width);
        QCOMPARE(NoteLines(text, width), expected);
        EndPrintJob();
    }

    // Once through the real printer queue.
    void printsThroughTheQueue() {
        if (printtest::PrintQueueDir().isEmpty())
            QSKIP("no CUPS queue in this run (printqueue.sh needs root and cups-pdf)");
        ScopedScriptedPrompts p;
        // The process id makes the title differ between runs, so the wait below finds the file of
        // this job and not one left in the queue's folder.
        const QString title = QString("corvane-note-%1").arg(QCoreApplication::applicationPid());
        QtPrintBackend real;
        SetPrintBackend(&real);
        real.printerDialog = [&](QPrinter& printer, QWidget*) {
            printer.setDocName(title);
            // A printer that is not set to native output counts as cancelled. PrintMessage then
            // fails, rather than writing a file past the queue and seeming to work.
            return printer.outputFormat() == QPrinter::NativeFormat;
        };
        const qint32 id = test::AddNote(1, "Picture day", "Wear the red jersey.", false);
        QVERIFY(PrintMessage(1, qint16(id)));
        // real is a local object, so the program must let go of its address before this function
        // returns.
        SetPrintBackend(nullptr);
        const QString out = printtest::WaitForQueuePdf(title);
        QVERIFY2(!out.isEmpty(), "cups-pdf wrote no file");
        const QString text = printtest::PdfPageText(out, 1);
        QVERIFY2(text.contains("Message from the Coach"), qPrintable(text));
        QVERIFY(text.contains("Wear the red jersey."));
        QVERIFY(!test::DateSent(id).isEmpty());
        QFile::remove(out);
    }

    // Team3Game12.txt: made in the data folder's GameNotes folder, and the
    // same file whichever of the four commands opens it.
    void gameNoteFileFromEveryCommand() {
        ScopedScriptedPrompts p;
        Fixture::team(3, "Owls");
        Fixture::opponent(3, 1, "Tigers");
        Fixture::game(3, 12, 1, QDate(2026, 9, 12));
        // The folder must be absent at the start; otherwise the test could not show that the
        // command makes it along with the file.
        QVERIFY(!QDir(App.DataFolder + "/GameNotes").exists());
        MainWindow* f = test::OpenMainForm(3);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->SelectNode("G12T3");
        f->TeamTree_NodeClick("G12T3");
        QCOMPARE(f->selection().GameNo, qint16(12));
        const QString path = App.DataFolder + "/GameNotes/Team3Game12.txt";

        // The Game menu's "Game Notes": the file is missing, the coach agrees
        // to make it.
        p.answer(MsgAnswer::Yes);
        QAction* menu = f->Commands()->action("mGameNotes");
        QVERIFY(menu->isEnabled());
        menu->trigger();
        QCOMPARE(p.lastTitle(), QString("Game Notes"));
        QCOMPARE(
            p.lastText(),
            QString("Cannot find the Team3Game12.txt file.\r\rDo you want to create a new file?"));
        QVERIFY(QFile::exists(path));
        QCOMPARE(editors().size(), 1);
        TextEditorWindow* e = editors().first();
        // Both sides are made absolute, so two spellings of the same path compare equal.
        QCOMPARE(QFileInfo(e->path()).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
        QTest::keyClicks(e->txtText, "Keeper did well.");
        QTest::mouseClick(e->SaveButton, Qt::LeftButton);
        QCOMPARE(test::ReadAll(path), QByteArray("Keeper did well."));

        // The pop-up entry, the toolbar button and the line-up window's
        // command bring the same window forward.
        for (const QString& name : {QString("GameNotes"), ToolbarActionName("GameNotes")}) {
            QAction* a = f->Commands()->action(name);
            QVERIFY2(a->isEnabled(), qPrintable(name));
            a->trigger();
            // Still one window, and the same pointer: opening a file that already has an editor
            // reuses that editor.
            QCOMPARE(editors().size(), 1);
            QCOMPARE(editors().first(), e);
        }
        const Opener* fromLineup = FindOpener(Effect::GameNotes);
        QVERIFY(fromLineup);
        (*fromLineup)(CommandCall{Command{Effect::GameNotes}, nullptr, f->selection()});
        QCOMPARE(editors(), QList<TextEditorWindow*>{e});
        // The count is still 1, from the first command. The later ones found the file in place and
        // asked nothing.
        QCOMPARE(p.asked.size(), 1);
        shot(e, "text-editor");

        // Closed, then opened again: the saved text is there.
        e->close();
        // Lets the closed window really go, so that the text checked below was read from the file
        // by a new editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f->Commands()->action(ToolbarActionName("GameNotes"))->trigger();
        QCOMPARE(editors().size(), 1);
        QCOMPARE(editors().first()->txtText->toPlainText(), QString("Keeper did well."));
        QCOMPARE(p.asked.size(), 1);
    }

    void gameNoteFileInAnOldEncoding() {
        ScopedScriptedPrompts p;
        QDir().mkpath(App.DataFolder + "/GameNotes");
        const QString path = GameNoteFile(App.DataFolder, 1, 4);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The bytes fc, 80 and e9 are not valid UTF-8 here; in Windows-1252 they are ü, € and
            // é. The literal is split after \x80 because a hex escape takes in every hex digit
            // that follows, so "\x805" would be read as one number.
            f.write(
                "M\xfcller scored \x80"
                "5 goal\r\nJos\xe9 saved\r\n");
        }
        OpenedFor sel;
        sel.TeamNo = 1;
        sel.GameNo = 4;
        OpenGameNotes(sel);
        QCOMPARE(editors().size(), 1);
        TextEditorWindow* e = editors().first();
        QCOMPARE(e->txtText->toPlainText(),
                 QString::fromUtf8("Müller scored €5 goal\nJosé saved\n"));
        // Converting the encoding and the line ends while loading must not count as an edit, or
        // closing an untouched file would ask to save.
        QVERIFY(!e->isModified());
        QCOMPARE(p.asked.size(), 0);
        // Saved back as UTF-8 with the line ends it had.
        QTest::keyClicks(e->txtText, "!");
        QTest::mouseClick(e->SaveButton, Qt::LeftButton);
        QVERIFY(test::ReadAll(path).startsWith(QString::fromUtf8("!Müller scored €5").toUtf8()));
        QVERIFY(test::ReadAll(path).contains("goal\r\nJos"));
    }

    // A missing GameNotes folder is created, but a missing data folder is not: the command reports
    // one error, opens no editor and leaves the path uncreated.
    void dataFolderThatDoesNotExist() {
        ScopedScriptedPrompts p;
        App.DataFolder = test::TestDir() + "/no/such/folder";
        OpenedFor sel;
        sel.TeamNo = 1;
        sel.GameNo = 2;
        OpenGameNotes(sel);
        QCOMPARE(editors().size(), 0);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.lastTitle(), QString("Error"));
        QVERIFY(p.lastText().contains("OpenGameNotes"));
        QVERIFY(p.lastText().contains("no/such/folder\" does not exist"));
        QVERIFY(!QDir(App.DataFolder).exists());
    }

    // Unsaved edits are asked about before the window closes.
    void editorAsksBeforeClosing() {
        ScopedScriptedPrompts p;
        const QString path = test::TestDir() + "/ask.txt";
        WriteFileWhole(path, "first");
        TextEditorWindow* e = TextEditorWindow::showFile(path);
        QVERIFY(QTest::qWaitForWindowExposed(e));
        QCOMPARE(e->windowTitle(), QString("ask.txt - Text Editor"));
        QTest::keyClicks(e->txtText, "x");
        QCOMPARE(e->windowTitle(), QString("ask.txt * - Text Editor"));
        p.answer(MsgAnswer::Cancel);
        QTest::mouseClick(e->CloseButton, Qt::LeftButton);
        QVERIFY(e->isVisible());
        QCOMPARE(p.lastText(), QString("Do you want to save the changes to ask.txt?"));
        QCOMPARE(p.asked.last().buttons, MsgButtons::YesNoCancel);
        p.answer(MsgAnswer::No);
        QTest::mouseClick(e->CloseButton, Qt::LeftButton);
        QVERIFY(editors().isEmpty());
        QCOMPARE(test::ReadAll(path), QByteArray("first"));

        // The "x" was dropped by the No above, so this window starts again from "first", and the
        // typed "y" gives "yfirst".
        e = TextEditorWindow::showFile(path);
        QTest::keyClicks(e->txtText, "y");
        p.answer(MsgAnswer::Yes);
        QTest::keyClick(e, Qt::Key_Escape);
        QVERIFY(editors().isEmpty());
        QCOMPARE(test::ReadAll(path), QByteArray("yfirst"));

        // A save that fails keeps the window and the text.
        e = TextEditorWindow::showFile(path);
        QTest::keyClicks(e->txtText, "z");
        // Write permission is taken from the folder while the file keeps its own, so the failure
        // expected below rests on the save needing to write in the folder.
        QFile::setPermissions(test::TestDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // Root can write in spite of the permission bits, so isWritable() is still true for it and
        // the save goes through. The checks for a failed save are then left out.
        const bool root = QFileInfo(test::TestDir()).isWritable();
        p.clear();
        p.answer(MsgAnswer::Yes);
        QTest::mouseClick(e->CloseButton, Qt::LeftButton);
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the folder read-only for the tests that follow.
        QFile::setPermissions(test::TestDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        if (!root) {
            QVERIFY(e->isVisible());
            // Two prompts since clear(): the question whether to save, answered Yes, and then the
            // error.
            QCOMPARE(p.asked.size(), 2);
            QCOMPARE(p.lastTitle(), QString("Error"));
            QCOMPARE(e->txtText->toPlainText(), QString("zyfirst"));
        }
    }

    // A save onto a disk that is full: the error is shown, the window keeps
    // the text as unsaved, and the file keeps what it held. The disk is a
    // small memory file system filled up, so the write fails for root too.
    void saveOnAFullDiskKeepsTheText() {
        if (::geteuid() != 0) QSKIP("mounting a small file system needs root");
        const QString disk = test::TestDir() + "/full-disk";
        QVERIFY(QDir().mkpath(disk));
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", disk}) != 0)
            QSKIP("no tmpfs can be mounted here");
        // Runs on every way out of the test, including a failed check. The -l detaches the file
        // system even if something still has a file open on it.
        auto unmount = qScopeGuard([&] { QProcess::execute("umount", {"-l", disk}); });
        const QString path = disk + "/full.txt";
        // Written before the disk is filled, while there is still room for it.
        WriteFileWhole(path, "first");
        {
            QFile filler(disk + "/filler");
            // Unbuffered, so each write reaches the file system at once and the loop sees the lack
            // of space itself. At 4096 bytes a time, 64k takes at most 16 writes.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            while (filler.write(QByteArray(4096, 'x')) > 0) {
            }
            QCOMPARE(filler.error(), QFileDevice::ResourceError);  // no space left
        }
        ScopedScriptedPrompts p;
        TextEditorWindow* e = TextEditorWindow::showFile(path);
        QVERIFY(QTest::qWaitForWindowExposed(e));
        QTest::keyClicks(e->txtText, "z");
        QTest::mouseClick(e->SaveButton, Qt::LeftButton);
        QCOMPARE(p.asked.size(), 1);
        QCOMPARE(p.lastTitle(), QString("Error"));
        QVERIFY2(p.lastText().contains("Unable to write the file " + path),
                 qPrintable(p.lastText()));
        QVERIFY(e->isModified());
        QCOMPARE(e->windowTitle(), QString("full.txt * - Text Editor"));
        QCOMPARE(e->txtText->toPlainText(), QString("zfirst"));
        QCOMPARE(test::ReadAll(path), QByteArray("first"));
        // The text is still unsaved, so closing asks. No drops it, and the window is gone before
        // the disk is unmounted.
        p.answer(MsgAnswer::No);
        e->close();
        QVERIFY(editors().isEmpty());
    }
};

QTEST_MAIN(TstNotePrint)
#include "tst_noteprint.moc"
