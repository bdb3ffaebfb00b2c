// The drill book window driven as a coach drives it: the list and its lock,
// the drill menu, figures dragged from the palette, moved and benched, and
// rectangles, lines and curves drawn with the mouse, checked in the model,
// the database and the pixels of the field.
#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include "app/registrations.h"
#include "commands/commandregistry.h"
#include "fixture.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/drillbookcopy.h"
#include "foundation/state.h"
#include "injectfailure.h"
#include "practice/drillbook.h"
#include "practice/drilldrawing.h"
#include "practice/drillfieldwidget.h"
#include "practice/drillmaintdialog.h"
#include "scriptedprompts.h"
#include "tabwalk.h"
#include "testenv.h"

using namespace corvane;
using test::Fixture;

namespace {

void shot(QWidget* w, const QString& name) {
    w->grab().save(test::ShotsDir("drills") + name + ".png");
}

int count(const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q = Exec(sql, binds);
    q.next();
    return q.value(0).toInt();
}

QStringList listed(const DrillMaintDialog& d) {
    QStringList out;
    for (int i = 0; i < d.DrillList->count(); ++i) out << d.DrillList->itemText(i);
    return out;
}

}  // namespace

class TestDrillMaint : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<ScopedScriptedPrompts> prompts;
    std::unique_ptr<DrillMaintDialog> dlg;

    // Selects the drill as a click in the list does and lets the loader run.
    void select(qint32 id) {
        const int i = dlg->DrillList->findData(id);
        QVERIFY2(i >= 0, qPrintable(QString("drill %1 is not listed").arg(id)));
        dlg->DrillList->setCurrentIndex(i);
        dlg->DrillSwitchTmr->start();
        QTRY_COMPARE(dlg->loadedDrill(), id);
    }
    void open() {
        dlg = std::make_unique<DrillMaintDialog>();
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    }
    DrillFieldWidget* field() { return dlg->PracticeField; }
    double tpp() { return field()->twipsPerPixel(); }
    QPoint px(double x, double y) { return field()->toPixels(QPointF(x, y)).toPoint(); }
    QColor pixelAt(const QImage& img, double x, double y) { return img.pixelColor(px(x, y)); }
    bool darkNear(const QImage& img, QPoint p, int r = 1) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (qGray(img.pixel(p + QPoint(dx, dy))) < 90) return true;
        return false;
    }
    // Press, moves and release on the field at pixels.
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(field(), Qt::LeftButton, {}, from);
        QTest::mouseMove(field(), (from + to) / 2);
        QTest::mouseMove(field(), to);
        QTest::mouseRelease(field(), Qt::LeftButton, {}, to);
    }
    // A figure from palette picture `index` let go at pixel `to` of widget `target`.
    void dropFromPalette(int index, QWidget* target, QPoint to) {
        QWidget* g = dlg->Gnome[index];
        QTest::mousePress(g, Qt::LeftButton, {}, g->rect().center());
        const QPoint there = g->mapFromGlobal(target->mapToGlobal(to));
        QTest::mouseMove(g, there);
        QTest::mouseRelease(g, Qt::LeftButton, {}, there);
    }
    // A placed figure picked up at pixel `from` and let go at `to` of target.
    void moveFigure(QPoint from, QWidget* target, QPoint to) {
        QTest::mousePress(field(), Qt::LeftButton, {}, from);
        const QPoint there = field()->mapFromGlobal(target->mapToGlobal(to));
        QTest::mouseMove(field(), there);
        QTest::mouseRelease(field(), Qt::LeftButton, {}, there);
    }
    void baseBook() { CopyDrillBook(CORVANE_BASEDB_FILE, DbConnection(), DrillCopy::Everything); }

private slots:
    void initTestCase() { test::InitTestEnvironment(); }
    void init() {
        test::ResetState();
        db = std::make_unique<test::TestDatabase>();
        prompts = std::make_unique<ScopedScriptedPrompts>();
    }
    void cleanup() {
        dlg.reset();
        QVERIFY2(prompts->asked.isEmpty() || QTest::currentTestFailed() || prompts->pending() == 0,
                 "a scripted answer was not used");
        prompts.reset();
        db.reset();
    }

    void opensOnTheWholeBook() {
        Fixture::drill(1001, "charlie");
        Fixture::drill(999, "Beta", Tactics);
        Fixture::drill(1002, "alpha");
        open();
        QCOMPARE(dlg->windowTitle(), QString("Drill Maintenance"));
        QCOMPARE(listed(*dlg), (QStringList{"alpha", "Beta", "charlie"}));
        QCOMPARE(dlg->DrillList->currentIndex(), -1);
        QVERIFY(!dlg->OKButton->isEnabled());
        QVERIFY(dlg->lblupdate->isHidden());
        QVERIFY(dlg->optDrillType[Techniques]->isChecked());
        QCOMPARE(dlg->txtDiscipline->itemText(0), QString("Warmup"));
        QCOMPARE(dlg->txtStage->count(), 3);
        QVERIFY(dlg->Sort[BothTypes]->isChecked());
        QVERIFY(!dlg->Sort[Techniques]->isChecked());
        QCOMPARE(dlg->Gnome[5]->toolTip(), QString("Standing Defender"));
        QCOMPARE(dlg->Garbage->toolTip(), QString("The Bench"));
    }

    // Tab runs down the drill's boxes on the left, through the drawing tools
    // on the right, then to Update and Close.
    void tabOrder() {
        Fixture::drill(1001, "charlie");
        open();
        select(1001);
        dlg->txtStage->setCurrentText("changed");  // Update is open
        // Each group of tool buttons is one stop, as option buttons are.
        const QStringList expected{"DrillList",      "optDrillType0",  "txtDiscipline",  "txtStage",
                                   "txtDescription", "txtExplanation", "txtDevelopment", "chkLine2",
                                   "chkPassType2",   "chkGrid",        "ClearPass",      "OKButton",
                                   "CancelButton"};
        QCOMPARE(test::TabWalk(dlg.get(), dlg->DrillList).join(", "), expected.join(", "));
    }

    void theLockOnShippedDrills() {
        Fixture::drill(999, "Shipped", Tactics,
                       {{"Discipline", "Overload"}, {"Stage", "My own stage"}});
        Fixture::drill(1001, "Mine");
        open();
        select(999);
        QVERIFY(!dlg->OKButton->isEnabled());
        QVERIFY(dlg->lblupdate->isVisible());
        QCOMPARE(dlg->lblupdate->text(), QString("This is a system drill and is not modifiable."));
        QVERIFY(dlg->optDrillType[Tactics]->isChecked());
        QCOMPARE(dlg->txtDiscipline->itemText(0), QString("Attacking"));
        QCOMPARE(dlg->txtDiscipline->currentText(), QString("Overload"));  // not a list entry
        QCOMPARE(dlg->txtStage->currentText(), QString("My own stage"));
        // The menu's Update does nothing for it.
        dlg->txtDescription->setPlainText("changed");
        dlg->DrillMenuUpdate->trigger();
        QCOMPARE(LoadDrill(999)->Description, QString("Keep the ball moving."));
        select(1001);
        QVERIFY(dlg->OKButton->isEnabled());
        QVERIFY(dlg->lblupdate->isHidden());
    }

    void sortByType() {
        Fixture::drill(1001, "Tech");
        Fixture::drill(1002, "Tact", Tactics);
        open();
        select(1001);
        dlg->Sort[Tactics]->trigger();
        QCOMPARE(listed(*dlg), QStringList{"Tact"});
        QCOMPARE(dlg->DrillList->currentIndex(), -1);
        QVERIFY(dlg->Sort[Tactics]->isChecked() && !dlg->Sort[BothTypes]->isChecked());
        QCOMPARE(dlg->txtDescription->toPlainText(), QString());
        QVERIFY(!dlg->optDrillType[0]->isChecked() && !dlg->optDrillType[1]->isChecked());
        QCOMPARE(dlg->loadedDrill(), 0);
    }

    void updateSavesTextsAndDiagram() {
        Fixture::drill(1001, "Mine", Techniques, {{"Stage", QVariant()}});
        open();
        select(1001);
        QCOMPARE(dlg->txtStage->currentText(), QString());
        dlg->optDrillType[Tactics]->click();
        dlg->txtDiscipline->setEditText("Attacking");
        dlg->txtDescription->setPlainText("Two against one.");
        dlg->txtExplanation->setPlainText(QString("Step one.\nStep two.\n").repeated(300));
        dlg->field().diagram.figures = {{3, 100, 100}};
        QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
        const auto r = LoadDrill(1001);
        QCOMPARE(r->DrillType, qint16(Tactics));
        QCOMPARE(r->Discipline, QString("Attacking"));
        QCOMPARE(r->Description, QString("Two against one."));
        QCOMPARE(r->Explanation.size(), 6000);
        QCOMPARE(r->DrillName, QString("Mine"));
        QCOMPARE(GetDBValue("DrillBook", {{"DrillID", 1001}}, "Stage").toString(), QString(""));
        QCOMPARE(LoadDiagram(1001).figures.size(), 1);
        QVERIFY(prompts->asked.isEmpty());
        // The purpose box holds what its column holds.
        dlg->txtDescription->setPlainText(QString(300, 'p'));
        QCOMPARE(dlg->txtDescription->toPlainText().size(), 255);
    }

    void missingDiscipline() {
        Fixture::drill(1001, "Mine");
        open();
        select(1001);
        dlg->txtDiscipline->setEditText("");
        dlg->txtDescription->setPlainText("changed");
        dlg->field().diagram = {};
        QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
        QCOMPARE(prompts->lastTitle(), QString("Missing Data"));
        QCOMPARE(prompts->lastText(),
                 QString("You must specify which discipline this drill is designed to improve."));
        QCOMPARE(prompts->asked.last().icon, MsgIcon::Critical);
        QCOMPARE(LoadDrill(1001)->Description, QString("Keep the ball moving."));
    }

    // Update saves the drill shown, not one selected while it loads.
    void updateSavesTheLoadedDrill() {
        Fixture::drill(1001, "First");
        Fixture::drill(1002, "Second");
        open();
        select(1001);
        dlg->txtDescription->setPlainText("for the first");
        dlg->DrillList->setCurrentIndex(dlg->DrillList->findData(1002));
        dlg->DrillSwitchTmr->start();  // loading pending
        QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
        QCOMPARE(LoadDrill(1001)->Description, QString("for the first"));
        QCOMPARE(LoadDrill(1002)->Description, QString("Keep the ball moving."));
        QTRY_COMPARE(dlg->loadedDrill(), 1002);
    }

    // A failed save keeps what the coach typed, and the old rows.
    void failedUpdateRollsBack_data() { CORVANE_INJECTED_ROWS(); }
    void failedUpdateRollsBack() {
        QFETCH(test::Injected, injected);
        Fixture::drill(1001, "Mine");
        SaveDiagram(1001, {{{0, 10, 10}, {1, 500, 500}}, {}});
        open();
        select(1001);
        dlg->txtDescription->setPlainText("typed");
        dlg->field().diagram.figures.append({4, 900, 900});
        {
            test::InjectedFailure failure(injected, "DrillData", "INSERT");
            QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
        }
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->lastTitle(), QString("Error"));
        QVERIFY(prompts->lastText().contains("OKButton_Click"));
        QCOMPARE(LoadDrill(1001)->Description, QString("Keep the ball moving."));
        QCOMPARE(LoadDiagram(1001).figures.size(), 2);
        QCOMPARE(dlg->txtDescription->toPlainText(), QString("typed"));
        QCOMPARE(dlg->field().diagram.figures.size(), 3);
        prompts->clear();
    }

    void addNew() {
        baseBook();
        open();
        select(120);
        const QString shownPurpose = dlg->txtDescription->toPlainText();
        // Cancelled: nothing selected, the drill still shown.
        prompts->cancelInput();
        dlg->DrillMenuNew->trigger();
        QCOMPARE(prompts->lastTitle(), QString("New Drill"));
        QCOMPARE(prompts->lastText(), QString("Enter the name of the new drill."));
        QCOMPARE(dlg->DrillList->currentIndex(), -1);
        QCOMPARE(dlg->txtDescription->toPlainText(), shownPurpose);
        QCOMPARE(count("SELECT count(*) FROM DrillBook WHERE DrillID >= 1000"), 0);
        // A name too long for the book.
        prompts->answerText(QString(51, 'x'));
        dlg->DrillMenuNew->trigger();
        QCOMPARE(prompts->lastText(),
                 QString("The name of a drill can have at most 50 characters."));
        QCOMPARE(count("SELECT count(*) FROM DrillBook WHERE DrillID >= 1000"), 0);
        // Made, selected and loaded as a coach's drill.
        prompts->answerText("Rondo 4 v 1");
        dlg->DrillMenuNew->trigger();
        QTRY_COMPARE(dlg->loadedDrill(), 1001);
        QCOMPARE(dlg->DrillList->currentText(), QString("Rondo 4 v 1"));
        QVERIFY(dlg->OKButton->isEnabled());
        QVERIFY(dlg->lblupdate->isHidden());
        QCOMPARE(dlg->txtDescription->toPlainText(), QString());
        QVERIFY(dlg->field().diagram.figures.isEmpty());
        QCOMPARE(LoadDrill(1001)->DrillType, dlg->CurrentDrillType);
    }

    void addNewHiddenByTheFilter() {
        Fixture::drill(1001, "Tech");
        Fixture::drill(1002, "Tact", Tactics);
        open();
        dlg->Sort[Techniques]->trigger();
        select(1001);
        dlg->optDrillType[Tactics]->click();
        // The shown drill's type changed: kept as stored.
        prompts->answerText("Hidden").answer(MsgAnswer::No);
        dlg->DrillMenuNew->trigger();
        QCOMPARE(LoadDrill(1001)->DrillType, qint16(Techniques));
        QCOMPARE(LoadDrill(1003)->DrillType, qint16(Tactics));
        QCOMPARE(dlg->DrillList->currentIndex(), -1);
        QCOMPARE(listed(*dlg), QStringList{"Tech"});
    }

    void copyCurrent() {
        baseBook();
        open();
        select(100);
        prompts->cancelInput();
        dlg->DrillMenuCopy->trigger();
        QCOMPARE(prompts->lastText(), QString("Enter New Drill Name:"));
        QCOMPARE(dlg->DrillList->currentData().toInt(), 100);
        prompts->answerText("My shooting");
        dlg->DrillMenuCopy->trigger();
        QTRY_COMPARE(dlg->loadedDrill(), 1001);
        QVERIFY(dlg->OKButton->isEnabled());
        QCOMPARE(dlg->field().diagram, LoadDiagram(100));
        QCOMPARE(LoadDrill(1001)->Explanation, LoadDrill(100)->Explanation);
    }

    void removeSelected() {
        Fixture::drill(1001, "a");
        Fixture::drill(1002, "b");
        Fixture::drill(1003, "c");
        open();
        select(1002);
        dlg->DrillMenuDel->trigger();
        QCOMPARE(listed(*dlg), (QStringList{"a", "c"}));
        QTRY_COMPARE(dlg->loadedDrill(), 1003);  // the one that followed
        dlg->DrillMenuDel->trigger();
        QTRY_COMPARE(dlg->loadedDrill(), 1001);  // the new last one
        dlg->DrillMenuDel->trigger();
        QCOMPARE(dlg->DrillList->count(), 0);
        QCOMPARE(dlg->loadedDrill(), 0);
        QVERIFY(!dlg->OKButton->isEnabled());
        QCOMPARE(count("SELECT count(*) FROM DrillBook"), 0);
        QVERIFY(prompts->asked.isEmpty());
    }

    // A drill on a practice agenda stays: its number would pass to the next
    // new drill, which the agenda would then show.
    void removeRefusedForADrillInUse() {
        Fixture::drill(1001, "Used");
        SaveDiagram(1001, {{{0, 10, 10}}, {}});
        Fixture::row("PracticeDrill",
                     {{"RowNo", 1}, {"TeamNo", 1}, {"PracticeID", 3}, {"DrillID", 1001}});
        Fixture::row("PracticeDrill",
                     {{"RowNo", 1}, {"TeamNo", 1}, {"PracticeID", 4}, {"DrillID", 1001}});
        open();
        select(1001);
        dlg->DrillMenuDel->trigger();
        QCOMPARE(prompts->lastTitle(), QString("Drill In Use"));
        QCOMPARE(
            prompts->lastText(),
            QString("\"Used\" is on the agenda of 2 practice sessions and cannot be removed."));
        QCOMPARE(count("SELECT count(*) FROM DrillBook"), 1);
        QCOMPARE(count("SELECT count(*) FROM DrillData"), 1);
        prompts->clear();
    }

    void badRowsAreReportedOnce() {
        Fixture::drill(1001, "Mine");
        SaveDiagram(1001, {{{0, 10, 10}}, {}});
        Fixture::row("DrillData", {{"DrillID", 1001},
                                   {"GnomeType", 1},
                                   {"BaseGnomeNo", 12},
                                   {"FieldGnomeNo", 2},
                                   {"GnomeXPos", 1},
                                   {"GnomeYPos", 1}});
        Fixture::row("DrillData", {{"DrillID", 1001}, {"GnomeType", 9}, {"FieldGnomeNo", 0}});
        open();
        select(1001);
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->lastTitle(), QString("Drill Diagram"));
        QVERIFY(prompts->lastText().startsWith("2 part(s)"));
        QCOMPARE(dlg->field().diagram.figures.size(), 1);
        prompts->clear();
    }

    void everyBaseDrillLoads() {
        baseBook();
        open();
        const int n = dlg->DrillList->count();
        QCOMPARE(n, count("SELECT count(*) FROM DrillBook"));
        QVERIFY(n >= 28);
        for (int i = 0; i < n; ++i) {
            const qint32 id = dlg->DrillList->itemData(i).toInt();
            select(id);
            QCOMPARE(dlg->field().diagram, LoadDiagram(id));
            QVERIFY(!dlg->field().diagram.figures.isEmpty());
            field()->grab();  // draws it
            if (id == 180 || id == 240) shot(dlg.get(), QStringLiteral("base-%1").arg(id));
        }
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
    }

    void paletteNeedsADrill() {
        Fixture::drill(1001, "Mine");
        open();
        dropFromPalette(0, field(), {100, 100});
        QVERIFY(dlg->field().diagram.figures.isEmpty());
    }

    void figuresDroppedFromThePalette_data() {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QPointF>("drop");    // twips
        QTest::addColumn<QPointF>("stored");  // GnomeXPos, GnomeYPos
        QTest::newRow("no grid: centred on the drop point")
            << false << QPointF(1500, 1200) << QPointF(1302, 1002);  // 1302.5 and 1002.5 to even
        QTest::newRow("grid: on the nearest grid point")
            << true << QPointF(1545, 1200)
            << QPointF(1320, 996);  // 3 x 506 - 197.5, 3 x 398 - 197.5
        QTest::newRow("grid: a drop half way rounds to the even cell")
            << true << QPointF(3795, 2985) << QPointF(3850, 2986);  // 7.5 cells: 8 x 506, 8 x 398
    }
    void figuresDroppedFromThePalette() {
        QFETCH(bool, grid);
        QFETCH(QPointF, drop);
        QFETCH(QPointF, stored);
        Fixture::drill(1001, "Mine");
        open();
        if (tpp() != 15) QSKIP("the drop points are whole pixels at 96 dots per inch");
        select(1001);
        if (grid) QTest::mouseClick(dlg->chkGrid, Qt::LeftButton);
        for (int i = 0; i < 9; ++i) dlg->field().diagram.figures.append({4, 0, float(i * 400)});
        dropFromPalette(5, field(), px(drop.x(), drop.y()));
        const auto& figs = dlg->field().diagram.figures;
        QCOMPARE(figs.size(), 10);  // the tenth figure placed
        QCOMPARE(figs[9].base, 5);
        QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
        QSqlQuery q = Exec(
            "SELECT GnomeXPos, GnomeYPos, BaseGnomeNo FROM DrillData WHERE "
            "DrillID = 1001 AND FieldGnomeNo = 10");
        QVERIFY(q.next());
        QCOMPARE(QPointF(q.value(0).toDouble(), q.value(1).toDouble()), stored);
        QCOMPARE(q.value(2).toInt(), 5);
    }

    void figureMovedOntoTheGrid() {
        Fixture::drill(1001, "Mine");
        open();
        if (tpp() != 15) QSKIP("the drop points are whole pixels at 96 dots per inch");
        select(1001);
        QTest::mouseClick(dlg->chkGrid, Qt::LeftButton);
        dropFromPalette(0, field(), px(1545, 1200));
        QCOMPARE(dlg->field().diagram.figures[0].left, 1320.5f);
        // Picked up and let go near the same grid point: 15 twips right and
        // down, centred on the point.
        moveFigure(px(1500, 1170), field(), px(1530, 1185));
        QCOMPARE(dlg->field().diagram.figures[0].left, 1335.5f);
        QCOMPARE(dlg->field().diagram.figures[0].top, 1011.5f);
        // Without the grid, a press and release in place centres it there.
        QTest::mouseClick(dlg->chkGrid, Qt::LeftButton);
        moveFigure(px(1410, 1110), field(), px(1410, 1110));
        QCOMPARE(dlg->field().diagram.figures[0].left, 1410 - 182.5f);
        QCOMPARE(dlg->field().diagram.figures[0].top, 1110 - 182.5f);
    }

    void benchAndElsewhere() {
        Fixture::drill(1001, "Mine");
        SaveDiagram(1001, {{{0, 300, 300}, {8, 1500, 300}, {4, 3000, 300}}, {}});
        open();
        select(1001);
        const auto before = dlg->field().diagram.figures;
        // Let go over the text boxes: it goes back.
        moveFigure(px(1600, 400), dlg->txtDescription, {20, 20});
        QCOMPARE(dlg->field().diagram.figures, before);
        // Over another figure: back as well.
        moveFigure(px(1600, 400), field(), px(3100, 400));
        QCOMPARE(dlg->field().diagram.figures, before);
        // A palette figure let go over a placed one adds nothing.
        dropFromPalette(1, field(), px(3100, 400));
        QCOMPARE(dlg->field().diagram.figures, before);
        // Figure 2 on the bench: figure 3 becomes figure 2.
        moveFigure(px(1600, 400), dlg->Garbage, dlg->Garbage->rect().center());
        QCOMPARE(dlg->field().diagram.figures, (QList<DrillFigure>{before[0], before[2]}));
        // A palette figure on the bench adds nothing.
        dropFromPalette(1, dlg->Garbage, dlg->Garbage->rect().center());
        QCOMPARE(dlg->field().diagram.figures.size(), 2);
        QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
        QCOMPARE(LoadDiagram(1001).figures, (QList<DrillFigure>{before[0], before[2]}));
    }

    void rectangleLineAndCurveByMouse() {
        Fixture::drill(1001, "Mine");
        open();
        select(1001);
        const double t = tpp();
        // Nothing chosen yet: a drag draws nothing.
        drag({30, 30}, {100, 80});
        QVERIFY(dlg->field().diagram.lines.isEmpty());
        // A rectangle, always solid.
        QTest::mouseClick(dlg->chkLine[RectangleLine], Qt::LeftButton);
        QVERIFY(dlg->chkPassType[0]->isHidden() && dlg->chkPassType[2]->isHidden());
        drag({30, 30}, {100, 80});
        // A straight run line with its head.
        QTest::mouseClick(dlg->chkLine[StraightLine], Qt::LeftButton);
        QVERIFY(dlg->chkPassType[0]->isVisible() && dlg->chkPassType[1]->isHidden());
        QCOMPARE(dlg->field().CurrentPassType, qint16(DottedPass));  // the checked button
        QTest::mouseClick(dlg->chkPassType[0], Qt::LeftButton);
        drag({40, 200}, {200, 120});
        // A curve: the chord, then the middle point placed by a press.
        QTest::mouseClick(dlg->chkLine[CurveLine], Qt::LeftButton);
        drag({150, 240}, {300, 240});
        QVERIFY(dlg->field().CurvePending);
        QTest::mouseMove(field(), {225, 215});
        QTest::mouseMove(field(), {225, 200});
        QTest::mouseClick(field(), Qt::LeftButton, {}, {225, 200});
        QVERIFY(!dlg->field().CurvePending);

        const auto& lines = dlg->field().diagram.lines;
        QCOMPARE(lines.size(), 3);
        auto tw = [&](int p) { return float(p * t); };
        QCOMPARE(lines[0],
                 (DrillLine{RectangleLine, RunLine, tw(30), tw(30), tw(100), tw(80), 0, 0}));
        QCOMPARE(lines[1],
                 (DrillLine{StraightLine, RunLine, tw(40), tw(200), tw(200), tw(120), 0, 0}));
        QCOMPARE(lines[2], (DrillLine{CurveLine, RunLine, tw(150), tw(240), tw(300), tw(240),
                                      tw(225), tw(200)}));

        const QImage img = field()->grab().toImage();
        shot(dlg.get(), "window-drawn");
        const QColor green = FieldColor;
        // The rectangle is white on the field; inside it the field shows.
        QCOMPARE(img.pixelColor(65, 30), QColor(Qt::white));
        QCOMPARE(img.pixelColor(100, 55), QColor(Qt::white));
        QCOMPARE(img.pixelColor(65, 55), green);
        // The line, and its head at the end: strokes back toward the start.
        QVERIFY(darkNear(img, {120, 160}));
        const double back = std::atan2(80.0, 160.0) + 3.14159;  // toward the start, y up
        for (double side : {-0.52, 0.52}) {
            const QPoint tip(200 + int(std::lround(6 * std::cos(back + side))),
                             120 - int(std::lround(6 * std::sin(back + side))));
            QVERIFY2(darkNear(img, tip), qPrintable(QString("%1,%2").arg(tip.x()).arg(tip.y())));
        }
        QCOMPARE(img.pixelColor(208, 112), green);  // nothing beyond the end
        // The curve: from the chord's ends up through the middle point.
        QVERIFY(darkNear(img, {225, 200}));
        QVERIFY(darkNear(img, {188, 210}));
        QVERIFY(darkNear(img, {262, 210}));
        QCOMPARE(img.pixelColor(225, 240), green);  // the chord itself is not drawn
        QCOMPARE(img.pixelColor(225, 250), green);

        // Saved and loaded again: the same lines.
        QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
        QCOMPARE(LoadDiagram(1001).lines, lines);
    }

    // Every line drawn with the mouse shows which way it runs: a horizontal
    // and a vertical pass line end in a head, and its dotted line does not
    // make the head dotted; a curve bends toward the point clicked, below
    // its chord as well as above, and ends in a head too.
    void linesShowTheirDirection() {
        Fixture::drill(1001, "Mine");
        open();
        select(1001);
        QTest::mouseClick(dlg->chkLine[StraightLine], Qt::LeftButton);
        QCOMPARE(dlg->field().CurrentPassType, qint16(DottedPass));
        drag({30, 40}, {150, 40});    // a pass to the right
        drag({250, 30}, {250, 140});  // a pass down
        QTest::mouseClick(dlg->chkPassType[0], Qt::LeftButton);
        drag({30, 100}, {150, 100});  // a run to the right
        QTest::mouseClick(dlg->chkLine[CurveLine], Qt::LeftButton);
        drag({40, 200}, {200, 200});
        QTest::mouseMove(field(), {120, 240});
        QTest::mouseClick(field(), Qt::LeftButton, {}, {120, 240});  // below the chord
        QCOMPARE(dlg->field().diagram.lines.size(), 4);
        const QImage img = field()->grab().toImage();
        shot(dlg.get(), "line-directions");
        const QColor green = FieldColor;
        // The heads: filled, reaching about 11 pixels back from the tip and
        // 5 to each side of the line.
        for (const QPoint& inside : {QPoint(144, 42), QPoint(144, 38), QPoint(248, 134),
                                     QPoint(252, 134), QPoint(144, 102), QPoint(144, 98)})
            QVERIFY2(darkNear(img, inside, 0),
                     qPrintable(QString("%1,%2").arg(inside.x()).arg(inside.y())));
        QCOMPARE(img.pixelColor(158, 40), green);  // nothing beyond the tip
        QCOMPARE(img.pixelColor(144, 48), green);  // nor wider than the head
        // The curve passes through the point clicked below its chord, and
        // nothing of it lies above the chord.
        QVERIFY(darkNear(img, {120, 240}));
        for (int x = 60; x <= 180; x += 20) QCOMPARE(img.pixelColor(x, 190), green);
        // Its head at the end points up along the curve, to the right.
        QVERIFY(darkNear(img, {196, 206}, 1));
    }

    // A curve on an upright chord draws by its rule: no error on moves, on
    // the placing press, or when it is drawn again.
    void uprightCurveByMouse() {
        Fixture::drill(1001, "Mine");
        open();
        select(1001);
        QTest::mouseClick(dlg->chkLine[CurveLine], Qt::LeftButton);
        drag({60, 150}, {60, 50});
        for (int x = 70; x <= 160; x += 10) QTest::mouseMove(field(), {x, 100});
        QTest::mouseClick(field(), Qt::LeftButton, {}, {160, 100});
        QCOMPARE(dlg->field().diagram.lines.size(), 1);
        const QImage img = field()->grab().toImage();
        QVERIFY(darkNear(img, {160, 100}));
        QCOMPARE(img.pixelColor(50, 100), QColor(FieldColor));
        QVERIFY(prompts->asked.isEmpty());
        // A click without movement makes no chord and no curve.
        QTest::mouseClick(field(), Qt::LeftButton, {}, {200, 200});
        QVERIFY(!dlg->field().CurvePending);
    }

    void pendingCurveIsDropped_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Clear Pass Lines") << 0;
        QTest::newRow("another kind") << 1;
        QTest::newRow("another drill") << 2;
    }
    void pendingCurveIsDropped() {
        QFETCH(int, how);
        Fixture::drill(1001, "Mine");
        Fixture::drill(1002, "Other");
        open();
        select(1001);
        QTest::mouseClick(dlg->chkLine[CurveLine], Qt::LeftButton);
        drag({50, 100}, {200, 100});
        QVERIFY(dlg->field().CurvePending);
        if (how == 0) QTest::mouseClick(dlg->ClearPass, Qt::LeftButton);
        if (how == 1) {
            QTest::mouseClick(dlg->chkLine[StraightLine], Qt::LeftButton);
            QTest::mouseClick(dlg->chkLine[CurveLine], Qt::LeftButton);
        }
        if (how == 2) select(1002);
        QVERIFY(!dlg->field().CurvePending);
        // The next press starts a new chord; nothing is stored.
        QTest::mouseClick(field(), Qt::LeftButton, {}, {120, 60});
        QVERIFY(dlg->field().diagram.lines.isEmpty());
    }

    void gridAndClearPass() {
        Fixture::drill(1001, "Mine");
        SaveDiagram(1001,
                    {{{0, 300, 300}}, {{StraightLine, RunLine, 1000, 1000, 2000, 2000, 0, 0}}});
        open();
        select(1001);
        QCOMPARE(dlg->field().cellWidth, 506);
        QCOMPARE(dlg->field().cellHeight, 398);
        QTest::mouseClick(dlg->chkGrid, Qt::LeftButton);
        QImage img = field()->grab().toImage();
        QVERIFY(darkNear(img, px(506 * 3, 100), 0));
        QTest::mouseClick(dlg->chkGrid, Qt::LeftButton);
        img = field()->grab().toImage();
        QCOMPARE(img.pixelColor(px(506 * 3, 100)), QColor(FieldColor));
        QTest::mouseClick(dlg->ClearPass, Qt::LeftButton);
        QVERIFY(dlg->field().diagram.lines.isEmpty());
        QCOMPARE(dlg->field().diagram.figures.size(), 1);
    }

    void figuresShowThroughTheirTransparentColour() {
        Fixture::drill(1001, "Mine");
        SaveDiagram(1001, {{{SoccerBall, 1500, 1500}}, {}});
        open();
        select(1001);
        const QImage img = field()->grab().toImage();
        // The corner of the picture shows the field; its middle the ball.
        QCOMPARE(img.pixelColor(px(1505, 1505)), QColor(FieldColor));
        QVERIFY(img.pixelColor(px(1500 + 182, 1500 + 182)) != QColor(FieldColor));
        shot(dlg->Gnome[0]->parentWidget()->parentWidget(), "palette");
    }

    void registeredAsTeamPracticeDrills() {
        Fixture::drill(1001, "Mine");
        ClearOpeners();
        RegisterAllCommands();
        const Opener* opener = FindOpener(Effect::DrillBook);
        QVERIFY(opener);
        // The window opens modally on the book; the opener returns when it closes.
        QString title;
        int listedDrills = -1;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<DrillMaintDialog*>(QApplication::activeModalWidget());
            if (!w) return;
            title = w->windowTitle();
            listedDrills = w->DrillList->count();
            w->DrillMenuClose->trigger();
        });
        const Command command{Effect::DrillBook};
        (*opener)(CommandCall{command, nullptr, OpenedFor{}});  // the book is every team's
        QCOMPARE(title, QString("Drill Maintenance"));
        QCOMPARE(listedDrills, 1);
    }

    // Whatever leaves a drill with changes asks first: Yes saves them and
    // goes on, No drops them and goes on, Cancel stays with the drill and
    // its changes.
    void changesAskedAboutBeforeLeaving_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("figureOnly");
        QTest::addColumn<MsgAnswer>("answer");
        const QStringList ways{"Close",         "Escape", "Drill > Close", "close box",
                               "another drill", "sort",   "add new"};
        for (const QString& way : ways)
            for (const auto& [name, a] :
                 {std::pair{"yes", MsgAnswer::Yes}, std::pair{"no", MsgAnswer::No},
                  std::pair{"cancel", MsgAnswer::Cancel}})
                QTest::newRow(qPrintable(way + ", " + name)) << way << false << a;
        QTest::newRow("a figure dropped, Close, yes") << "Close" << true << MsgAnswer::Yes;
        QTest::newRow("a figure dropped, another drill, no")
            << "another drill" << true << MsgAnswer::No;
    }
    void changesAskedAboutBeforeLeaving() {
        QFETCH(QString, way);
        QFETCH(bool, figureOnly);
        QFETCH(MsgAnswer, answer);
        Fixture::drill(1001, "Rondo");
        Fixture::drill(1002, "Shooting");
        open();
        select(1001);
        if (figureOnly) {
            dropFromPalette(Cone, field(), px(1000, 1000));
            QCOMPARE(dlg->field().diagram.figures.size(), 1);
        } else {
            dlg->txtDescription->setFocus();
            QTest::keyClick(dlg->txtDescription, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(dlg->txtDescription, " Two touches.");
        }
        QVERIFY(dlg->isChanged());
        shot(dlg.get(), "drill-changed");
        if (way == "add new") prompts->answerText("Wall passes");
        prompts->answer(answer);
        const auto leave = [&] {
            if (way == "Close") QTest::mouseClick(dlg->CancelButton, Qt::LeftButton);
            if (way == "Escape") QTest::keyClick(dlg->txtDescription, Qt::Key_Escape);
            if (way == "Drill > Close") dlg->DrillMenuClose->trigger();
            if (way == "close box") dlg->close();
            if (way == "another drill") {
                dlg->DrillList->setFocus();
                QTest::keyClick(dlg->DrillList, Qt::Key_Down);
            }
            if (way == "sort") dlg->Sort[Techniques]->trigger();
            if (way == "add new") dlg->DrillMenuNew->trigger();
        };
        leave();
        QCOMPARE(prompts->asked.size(), way == "add new" ? 2 : 1);
        const auto& q = prompts->asked.last();
        QCOMPARE(q.title, QString("Drill Maintenance"));
        QCOMPARE(q.text, QString("Do you want to save the changes to \"Rondo\"?"));
        QCOMPARE(q.buttons, MsgButtons::YesNoCancel);
        QCOMPARE(q.icon, MsgIcon::Question);
        QCOMPARE(prompts->pending(), 0);

        const bool saved = answer == MsgAnswer::Yes;
        QCOMPARE(LoadDrill(1001)->Description == QString("Keep the ball moving. Two touches."),
                 saved && !figureOnly);
        QCOMPARE(LoadDiagram(1001).figures.size(), saved && figureOnly ? 1 : 0);
        const bool closing =
            way == "Close" || way == "Escape" || way == "Drill > Close" || way == "close box";
        if (answer == MsgAnswer::Cancel) {
            // Everything as it was: the drill, its changes, the list and the menu.
            QVERIFY(dlg->isVisible());
            QTest::qWait(150);  // no load pending
            QCOMPARE(dlg->loadedDrill(), 1001);
            QCOMPARE(dlg->selectedDrill(), 1001);
            QVERIFY(dlg->isChanged());
            QVERIFY(dlg->Sort[BothTypes]->isChecked() && !dlg->Sort[Techniques]->isChecked());
            QCOMPARE(count("SELECT count(*) FROM DrillBook"), 2);
            return;
        }
        if (closing) {
            QVERIFY(!dlg->isVisible());
            return;
        }
        QVERIFY(dlg->isVisible());
        if (way == "another drill") QTRY_COMPARE(dlg->loadedDrill(), 1002);
        if (way == "add new") QTRY_COMPARE(dlg->loadedDrill(), 1003);
        if (way == "sort") QCOMPARE(dlg->loadedDrill(), 0);
        QVERIFY(!dlg->isChanged());
    }

    // Nothing changed, or a shipped drill that cannot be saved: no question.
    void unchangedLeavesWithoutAQuestion() {
        baseBook();
        Fixture::drill(1001, "Mine");
        open();
        select(1001);
        dlg->DrillMenuClose->trigger();
        QVERIFY(!dlg->isVisible());
        open();
        select(100);
        dlg->txtDescription->setPlainText("typed into a shipped drill");
        QVERIFY(!dlg->isChanged());
        QTest::mouseClick(dlg->CancelButton, Qt::LeftButton);
        QVERIFY(!dlg->isVisible());
        QVERIFY(prompts->asked.isEmpty());
        // A saved change is no longer one.
        open();
        select(1001);
        dlg->txtDescription->setPlainText("saved");
        QTest::mouseClick(dlg->OKButton, Qt::LeftButton);
        QVERIFY(!dlg->isChanged());
        dlg->DrillMenuClose->trigger();
        QVERIFY(!dlg->isVisible());
        QVERIFY(prompts->asked.isEmpty());
    }

    // A refused save (no discipline) keeps the window and the changes.
    void refusedSaveOnLeavingStays() {
        Fixture::drill(1001, "Mine");
        open();
        select(1001);
        dlg->txtDiscipline->setEditText("");
        prompts->answer(MsgAnswer::Yes);
        QTest::mouseClick(dlg->CancelButton, Qt::LeftButton);
        QCOMPARE(prompts->asked.size(), 2);
        QCOMPARE(prompts->lastTitle(), QString("Missing Data"));
        QVERIFY(dlg->isVisible());
        QVERIFY(dlg->isChanged());
        prompts->clear();
    }

    // A choice in the list, made with the keyboard, loads after the timer.
    void keyboardChoiceLoads() {
        Fixture::drill(1001, "a");
        Fixture::drill(1002, "b");
        open();
        dlg->DrillList->setFocus();
        QTest::keyClick(dlg->DrillList, Qt::Key_Down);
        QTRY_COMPARE(dlg->loadedDrill(), 1001);
        QTest::keyClick(dlg->DrillList, Qt::Key_Down);
        QTRY_COMPARE(dlg->loadedDrill(), 1002);
    }
};

QTEST_MAIN(TestDrillMaint)
#include "tst_drillmaint.moc"
