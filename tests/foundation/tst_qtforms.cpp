// The real message boxes, labels and one-line text boxes, as the coach
// meets them on screen.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/qtformwidgets.h"
#include "foundation/qtplacement.h"
#include "foundation/qtprompts.h"
#include "testenv.h"

using namespace corvane;

Q_DECLARE_METATYPE(corvane::MsgDefault)
Q_DECLARE_METATYPE(corvane::MsgButtons)
Q_DECLARE_METATYPE(corvane::MsgAnswer)

namespace {

// What the box looked like when it came up.
struct Seen {
    QString title;
    QString labelText;
    Qt::TextFormat format = Qt::AutoText;
    QString defaultButton;
    int width = 0;
};

// Asks through the program's own prompts; once the box is up, notes what
// it shows, keeps its picture and presses the key.
MsgAnswer askOnScreen(const QString& title, const QString& text, MsgButtons buttons, MsgDefault def,
                      Qt::Key key, Seen* seen, const QString& png = {}) {
    QTimer::singleShot(200, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen->title = box->windowTitle();
        for (QLabel* l : box->findChildren<QLabel*>()) {
            if (l->text().isEmpty()) continue;  // the icon
            seen->labelText = l->text();
            seen->format = l->textFormat();
        }
        if (QPushButton* b = box->defaultButton()) seen->defaultButton = b->text().remove('&');
        seen->width = box->width();
        if (!png.isEmpty()) box->grab().save(png);
        QTest::keyClick(box, key);
    });
    QtPrompts qt;
    return qt.message(title, text, MsgIcon::Question, buttons, nullptr, def);
}

}  // namespace

class TstQtForms : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::InitTestEnvironment(); }

    // Enter presses the default button: No for a question whose Yes
    // destroys stored work, the first button otherwise.
    void enterPressesTheDefaultButton_data() {
        QTest::addColumn<MsgButtons>("buttons");
        QTest::addColumn<MsgDefault>("def");
        QTest::addColumn<MsgAnswer>("enter");
        QTest::addColumn<MsgAnswer>("escape");
        QTest::newRow("yes/no, no by default")
            << MsgButtons::YesNo << MsgDefault::No << MsgAnswer::No << MsgAnswer::No;
        QTest::newRow("yes/no") << MsgButtons::YesNo << MsgDefault::First << MsgAnswer::Yes
                                << MsgAnswer::No;
        QTest::newRow("yes/no/cancel, no by default")
            << MsgButtons::YesNoCancel << MsgDefault::No << MsgAnswer::No << MsgAnswer::Cancel;
        QTest::newRow("ok") << MsgButtons::Ok << MsgDefault::No << MsgAnswer::Ok << MsgAnswer::Ok;
    }
    void enterPressesTheDefaultButton() {
        QFETCH(MsgButtons, buttons);
        QFETCH(MsgDefault, def);
        QFETCH(MsgAnswer, enter);
        QFETCH(MsgAnswer, escape);
        Seen seen;
        QCOMPARE(askOnScreen("Confirm Delete", "Are you sure you want to delete Spring Cup?",
                             buttons, def, Qt::Key_Return, &seen),
                 enter);
        QCOMPARE(seen.title, QString("Confirm Delete"));
        QCOMPARE(
            askOnScreen("Confirm Delete", "Are you sure?", buttons, def, Qt::Key_Escape, &seen),
            escape);
    }

    // The coach's own text is shown as typed: an opponent named "<b>x</b>"
    // is no bold x.
    void storedTextIsNoMarkup() {
        Seen seen;
        const QString text = "Are you sure you would like to delete the game with <b>x</b>?";
        askOnScreen("Corvane", text, MsgButtons::YesNo, MsgDefault::No, Qt::Key_Escape, &seen,
                    test::ShotsDir("boxes") + "markup-in-question.png");
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.labelText, text);
        QCOMPARE(seen.defaultButton, QString("No"));
    }

    // A short text under a long title: the box is wide enough for the
    // title to be read whole.
    void boxIsAsWideAsItsTitle() {
        Seen seen;
        askOnScreen("Recurrence Criteria", "3 sessions were made.", MsgButtons::Ok,
                    MsgDefault::First, Qt::Key_Return, &seen,
                    test::ShotsDir("boxes") + "recurrence-result.png");
        QLabel probe;
        probe.setWindowTitle("Recurrence Criteria");
        QVERIFY2(seen.width >= TitleWidth(&probe),
                 qPrintable(QString("%1 < %2").arg(seen.width).arg(TitleWidth(&probe))));
    }

    // Every label shows its text as it stands once shown, unless it was
    // given a format of its own.
    void labelsShowTextAsTyped() {
        QWidget w;
        auto* layout = new QVBoxLayout(&w);
        auto* stored = new QLabel("<b>x</b>");
        auto* later = new QLabel;
        auto* rich = new QLabel("<i>help</i>");
        rich->setTextFormat(Qt::RichText);
        for (QLabel* l : {stored, later, rich}) layout->addWidget(l);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        later->setText("Kim <Captain>");
        QCOMPARE(stored->textFormat(), Qt::PlainText);
        QCOMPARE(later->textFormat(), Qt::PlainText);
        QCOMPARE(rich->textFormat(), Qt::RichText);
        // Drawn as typed: the plain label is wider than the bold "x" alone.
        QLabel bold("<b>x</b>");
        bold.setTextFormat(Qt::RichText);
        QVERIFY(stored->sizeHint().width() > bold.sizeHint().width() * 3);
    }

    // A line break pasted, typed in by a program or set into a one-line
    // box becomes one space (one before or after the text adds nothing), in boxes made before or
    // after the window is shown, in a box with a validator of its own and in an editable list.
    void breaksInOneLineBoxesBecomeSpaces_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("lf") << "line1\nline2\nline3"
                            << "line1 line2 line3";
        QTest::newRow("crlf") << "Practice moved\r\nBcc: x@y.z"
                              << "Practice moved Bcc: x@y.z";
        QTest::newRow("cr") << "a\rb"
                            << "a b";
        QTest::newRow("separators") << QString("a") + QChar(0x2028) + "b" + QChar(0x2029) + "c"
                                    << "a b c";
        QTest::newRow("closing break") << "Hawks\r\n"
                                       << "Hawks";
        QTest::newRow("around") << "\n\nTuan\r\nNguyen\n"
                                << "Tuan Nguyen";
    }
    void breaksInOneLineBoxesBecomeSpaces() {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QDialog w;
        auto* layout = new QVBoxLayout(&w);
        auto* first = NamedEdit(&w, "txtSubject", 200);
        auto* validated = new QLineEdit(&w);
        validated->setObjectName("validated");
        validated->setValidator(
            new QRegularExpressionValidator(QRegularExpression("[^#]*"), validated));
        auto* list = new QComboBox(&w);
        list->setEditable(true);
        for (QWidget* e : {static_cast<QWidget*>(first), static_cast<QWidget*>(validated),
                           static_cast<QWidget*>(list)})
            layout->addWidget(e);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* late = new QLineEdit(&w);  // made after the window is shown
        late->setObjectName("late");
        layout->addWidget(late);
        late->show();
        for (QLineEdit* e : {first, validated, list->lineEdit(), late}) {
            QApplication::clipboard()->setText(pasted);
            e->setFocus();
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            QVERIFY2(e->text() == kept, qPrintable(e->objectName() + ": " + e->text()));
            e->clear();
            e->insert(pasted);
            QCOMPARE(e->text(), kept);
            e->setText(pasted);
            QCOMPARE(e->text(), kept);
            QCOMPARE(e->cursorPosition(), int(kept.size()));
            e->clear();
        }
        // The box's own rule still holds.
        validated->setFocus();
        QTest::keyClicks(validated, "a#b");
        QCOMPARE(validated->text(), QString("ab"));
        QTest::keyClicks(late, "x");
        QCOMPARE(late->text(), QString("x"));
    }
};

QTEST_MAIN(TstQtForms)
#include "tst_qtforms.moc"
