/*
 * Edits one drill at a time, its texts in boxes and its diagram in a field editor, chosen from a
 * list and stored on request. A choice in the list only starts a short timer; when that fires, the
 * drill is loaded, loaded_ takes its number and a snapshot of boxes and diagram is kept. Comparing
 * with the snapshot tells whether there is anything to save, and picking, sorting, adding, copying
 * and closing ask about that first. Adding, copying, removing and sorting end in the same refill
 * of the list, which starts the timer again for the row to show. The number 0 means no drill
 * throughout.
 */
#include "practice/drillmaintdialog.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "foundation/database/dataaccess.h"
#include "foundation/database/schema.h"
#include "foundation/dirtywindow.h"
#include "foundation/errors.h"
#include "foundation/prompts.h"
#include "foundation/qtformwidgets.h"
#include "foundation/trace.h"
#include "practice/drilldrawing.h"
#include "practice/drillfieldwidget.h"

namespace corvane {

namespace {

// Suggestions for the editable Discipline and Stage boxes. Other text can be typed, so a stored
// drill may hold values that are not in these lists.
const QStringList TechniqueDisciplines{"Warmup",  "Defending",  "Attacking",
                                       "Passing", "Transition", "Conditioning"};
const QStringList TechniqueStages{"Fundamental", "Match Related", "Match Conditions"};
const QStringList TacticDisciplines{"Attacking", "Defending"};
const QStringList TacticStages{"Individual (1 v 1)", "Small Group (2 v 1,2 v 2,3 v 2,3 v 3,etc/)",
                               "Large Group (6 v 4 through 11 v 11)"};

// A picture of a line tool, drawn for its button.
QIcon LineKindIcon(int kind) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    if (kind == RectangleLine) {
        p.drawRect(QRectF(4, 6, 16, 12));
    } else if (kind == StraightLine) {
        // The shaft runs up to (19, 5); the two short strokes back from that point make the
        // arrowhead.
        p.drawLine(QPointF(4, 20), QPointF(19, 5));
        p.drawLine(QPointF(19, 5), QPointF(12, 7));
        p.drawLine(QPointF(19, 5), QPointF(17, 12));
    } else {
        // The control point lies above the picture, but the curve does not reach it: its top is at
        // 0.25 * 19 + 0.5 * -4 + 0.25 * 19 = 7.5, well inside the 24 pixels.
        QPainterPath path(QPointF(3, 19));
        path.quadTo(QPointF(12, -4), QPointF(21, 19));
        p.drawPath(path);
    }
    return QIcon(pm);
}

// The bench: where a figure goes off the field for good.
QPixmap BenchPicture(int side) {
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The bench is laid out on a 24 by 24 grid and scaled to the wanted side; a side of 29 pixels
    // gives a factor of about 1.21.
    const double s = side / 24.0;
    p.scale(s, s);
    p.setPen(QPen(QColor(60, 40, 20), 1));
    p.setBrush(QColor(150, 100, 50));
    p.drawRect(QRectF(2, 9, 20, 4));  // seat
    p.drawRect(QRectF(2, 4, 20, 3));  // back
    p.drawRect(QRectF(4, 13, 2, 8));  // legs
    p.drawRect(QRectF(18, 13, 2, 8));
    return pm;
}

QString TypedText(const QComboBox* box) {
    return box->currentText();
}

// QPlainTextEdit has no maximum length of its own, so text that is too long is cut after the
// change. Setting the cut text raises textChanged again, but the nested call finds at most width
// characters and returns at once.
void LimitLength(QPlainTextEdit* edit, int width) {
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, width] {
        const QString text = edit->toPlainText();
        if (text.size() <= width) return;
        QTextCursor c = edit->textCursor();
        // setPlainText puts the cursor back at the start, so its place is kept here and capped at
        // the cut. With a width of 50 and the cursor at 53 after a paste, it ends at 50.
        const int pos = std::min<int>(c.position(), width);
        edit->setPlainText(text.left(width));
        c = edit->textCursor();
        c.setPosition(pos);
        edit->setTextCursor(c);
    });
}

}  // namespace

DrillMaintDialog::DrillMaintDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgDrillMaint"));
    setWindowTitle(QStringLiteral("Drill Maintenance"));
    // ShowDrillBook() holds the dialog on the stack, so Qt must not delete it when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* menuBar = new QMenuBar(this);
    DrillMenu = menuBar->addMenu(QStringLiteral("Drill"));
    DrillMenu->setObjectName(QStringLiteral("DrillMenu"));
    DrillMenuNew = DrillMenu->addAction(QStringLiteral("Add New"));
    DrillMenuCopy = DrillMenu->addAction(QStringLiteral("Add New (Copy Current)"));
    DrillMenuDel = DrillMenu->addAction(QStringLiteral("Remove Selected"));
    DrillMenu->addSeparator();
    DrillMenuUpdate = DrillMenu->addAction(QStringLiteral("Update"));
    DrillMenu->addSeparator();
    DrillMenuClose = DrillMenu->addAction(QStringLiteral("Close"));
    DrillMenuNew->setObjectName(QStringLiteral("DrillMenuNew"));
    DrillMenuCopy->setObjectName(QStringLiteral("DrillMenuCopy"));
    DrillMenuDel->setObjectName(QStringLiteral("DrillMenuDel"));
    DrillMenuUpdate->setObjectName(QStringLiteral("DrillMenuUpdate"));
    DrillMenuClose->setObjectName(QStringLiteral("DrillMenuClose"));
    SortMnu = menuBar->addMenu(QStringLiteral("SortBy"));
    SortMnu->setObjectName(QStringLiteral("SortMnu"));
    const char* sorts[] = {"Techniques", "Tactics", "Techniques and Tactics"};
    // The position in this array is also the filter value that Sort_Click() stores and passes to
    // FillDrillList(), so the order of the captions must match the drill type constants.
    for (int i = 0; i < 3; ++i) {
        Sort[i] = SortMnu->addAction(QLatin1String(sorts[i]));
        Sort[i]->setObjectName(QStringLiteral("Sort%1").arg(i));
        Sort[i]->setCheckable(true);
        connect(Sort[i], &QAction::triggered, this, [this, i] { Sort_Click(i); });
    }
    connect(DrillMenuNew, &QAction::triggered, this, [this] { DrillMenuNew_Click(); });
    connect(DrillMenuCopy, &QAction::triggered, this, [this] { DrillMenuCopy_Click(); });
    connect(DrillMenuDel, &QAction::triggered, this, [this] { DrillMenuDel_Click(); });
    connect(DrillMenuUpdate, &QAction::triggered, this, [this] { DrillMenuUpdate_Click(); });
    connect(DrillMenuClose, &QAction::triggered, this, [this] { reject(); });

    // Starting a running timer begins the 100 ms again, so when several drills are picked in quick
    // succession only the last one is loaded.
    DrillSwitchTmr = new QTimer(this);
    DrillSwitchTmr->setObjectName(QStringLiteral("DrillSwitchTmr"));
    DrillSwitchTmr->setSingleShot(true);
    DrillSwitchTmr->setInterval(100);
    connect(DrillSwitchTmr, &QTimer::timeout, this, [this] { DrillSwitchTmr_Timer(); });

    auto* top = new QHBoxLayout(this);
    top->setMenuBar(menuBar);
    top->addWidget(buildTexts(), 1);
    top->addWidget(buildField(), 0);
    // The focus order: the drill's boxes on the left from the top, the
    // drawing tools on the right, then Update and Close.
    QList<QWidget*> order{
        DrillList, optDrillType[Techniques], optDrillType[Tactics], txtDiscipline,
        txtStage,  txtDescription,           txtExplanation,        txtDevelopment};
    for (int k = RectangleLine; k <= CurveLine; ++k) order << chkLine[k];
    for (int t : {2, 0, 1}) order << chkPassType[t];
    order << chkGrid << ClearPass << OKButton << CancelButton;
    SetTabOrder(order);

    // Form_Load
    SetDiscipline(CurrentDrillType);
    DrillTypeFilter = BothTypes;
    Sort[BothTypes]->setChecked(true);
    // With 0 as the drill to select, the dialog opens with no row chosen and the timer idle;
    // nothing is loaded until a drill is picked.
    FillDrillList(0, BothTypes);
}

DrillMaintDialog::~DrillMaintDialog() = default;

QWidget* DrillMaintDialog::buildTexts() {
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    DrillList = new QComboBox(w);
    DrillList->setObjectName(QStringLiteral("DrillList"));
    DrillList->setEditable(false);
    DrillList->setMinimumWidth(280);
    DrillList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    DrillList->setMinimumContentsLength(28);
    // activated is sent for a choice by the user, not for setCurrentIndex(). Putting the old row
    // back below therefore does not run this again, and FillDrillList() has to start the timer
    // itself.
    connect(DrillList, &QComboBox::activated, this, [this] {
        if (!leaveShownDrill()) {
            // The list goes back to the drill that stays shown.
            DrillList->setCurrentIndex(DrillList->findData(loaded_));
            return;
        }
        DrillSwitchTmr->start();
    });
    form->addRow(QStringLiteral("Drill Name:"), DrillList);

    auto* types = new QHBoxLayout;
    auto* group = typeGroup_ = new QButtonGroup(w);
    const char* typeNames[] = {"Techniques", "Tactics"};
    for (int i = 0; i < 2; ++i) {
        optDrillType[i] = new QRadioButton(QLatin1String(typeNames[i]), w);
        optDrillType[i]->setObjectName(QStringLiteral("optDrillType%1").arg(i));
        group->addButton(optDrillType[i], i);
        types->addWidget(optDrillType[i]);
        connect(optDrillType[i], &QRadioButton::clicked, this,
                [this, i] { optDrillType_Click(i); });
    }
    types->addStretch();
    optDrillType[Techniques]->setChecked(true);
    form->addRow(QString(), types);

    txtDiscipline = new QComboBox(w);
    txtDiscipline->setObjectName(QStringLiteral("txtDiscipline"));
    txtDiscipline->setEditable(true);
    // Without this, Enter in the box would add the typed text to the list of suggestions.
    txtDiscipline->setInsertPolicy(QComboBox::NoInsert);
    txtDiscipline->lineEdit()->setMaxLength(TextWidth("DrillBook", "Discipline"));
    form->addRow(QStringLiteral("Discipline:"), txtDiscipline);
    txtStage = new QComboBox(w);
    txtStage->setObjectName(QStringLiteral("txtStage"));
    txtStage->setEditable(true);
    txtStage->setInsertPolicy(QComboBox::NoInsert);
    txtStage->lineEdit()->setMaxLength(TextWidth("DrillBook", "Stage"));
    form->addRow(QStringLiteral("Development Stage:"), txtStage);
    v->addLayout(form);

    // lines is used twice: for the smallest height of the box and as its stretch, so the three
    // boxes share the spare height in the ratio 3 : 6 : 4.
    auto box = [&](const QString& caption, const QString& name, int lines) {
        auto* label = new QLabel(caption, w);
        auto* edit = new QPlainTextEdit(w);
        edit->setObjectName(name);
        // Tab leaves the box instead of typing a tab, otherwise the focus order set in the
        // constructor would stop here.
        edit->setTabChangesFocus(true);
        edit->setMinimumHeight(edit->fontMetrics().lineSpacing() * lines + 10);
        label->setBuddy(edit);
        v->addWidget(label);
        v->addWidget(edit, lines);
        return edit;
    };
    txtDescription = box(QStringLiteral("Purpose"), QStringLiteral("txtDescription"), 3);
    LimitLength(txtDescription, TextWidth("DrillBook", "Description"));
    txtExplanation = box(QStringLiteral("Procedure"), QStringLiteral("txtExplanation"), 6);
    txtDevelopment = box(QStringLiteral("Coaching Points"), QStringLiteral("txtDevelopment"), 4);

    lblupdate = new QLabel(QStringLiteral("This is a system drill and is not modifiable."), w);
    lblupdate->setObjectName(QStringLiteral("lblupdate"));
    lblupdate->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblupdate->setVisible(false);
    v->addWidget(lblupdate);

    auto* buttons = new QHBoxLayout;
    OKButton = new QPushButton(QStringLiteral("Update"), w);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setEnabled(false);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in one of the
    // single-line boxes would then press one of them.
    OKButton->setAutoDefault(false);
    CancelButton = new QPushButton(QStringLiteral("Close"), w);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    v->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    return w;
}

QWidget* DrillMaintDialog::buildField() {
    auto* w = new QWidget(this);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    PracticeField = new DrillFieldWidget(editor_, w);
    // Moves that begin on the field and drags from the palette both end in FigureReleased(), which
    // alone decides where the figure was dropped.
    PracticeField->onFigureReleased = [this](QPoint g) { FigureReleased(g); };
    const double tpp = PracticeField->twipsPerPixel();

    // The palette: three frames of pictures on the field's green.
    auto* palette = new QHBoxLayout;
    // Sizes are given in twips and turned into pixels with tpp, here and below. At 15 twips per
    // pixel the 375 of a tool button becomes 25 pixels and the 430 of the bench becomes 29.
    const int side = static_cast<int>(std::lround(PaletteFigureSize / tpp));
    const struct {
        const char* caption;
        int figures[3];
    } frames[] = {{"Attackers", {0, 1, 2}}, {"Defenders", {5, 6, 7}}, {"Equipment", {3, 4, 8}}};
    // The frames below do not follow the order of the palette indexes (5 comes before 3), so every
    // slot must exist before Gnome[index] is assigned.
    for (int i = 0; i < FigureCount; ++i) Gnome.append(nullptr);
    for (const auto& f : frames) {
        auto* frame = new QGroupBox(QLatin1String(f.caption), w);
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(4, 2, 4, 4);
        for (int index : f.figures) {
            auto* g = new PaletteFigure(index, frame);
            g->setFixedSize(side, side);
            g->setAutoFillBackground(true);
            QPalette pal = g->palette();
            pal.setColor(QPalette::Window, FieldColor);
            g->setPalette(pal);
            g->setPixmap(QPixmap::fromImage(FigureImage(index, DiagramMedium::Field))
                             .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            // A figure can be taken only while a drill is selected. Answering false keeps the
            // PaletteFigure from reporting moves or a release, so the editor hears nothing of the
            // press.
            g->onPressed = [this](int k) {
                if (selectedDrill() == 0) return false;
                editor_.beginPaletteDrag(k);
                return true;
            };
            g->onDragged = [this](QPoint global) {
                // While the button is held, the palette picture keeps receiving the mouse, so the
                // pointer reaches the field by way of global coordinates. Outside the field local
                // can be negative or too large; the flag passed along tells the editor which it
                // is.
                const QPoint local = PracticeField->mapFromGlobal(global);
                editor_.dragTo(PracticeField->toTwips(local),
                               PracticeField->rect().contains(local));
                PracticeField->update();
            };
            g->onReleased = [this](QPoint global) { FigureReleased(global); };
            Gnome[index] = g;
            row->addWidget(g);
        }
        palette->addWidget(frame);
    }
    Garbage = new QLabel(w);
    Garbage->setObjectName(QStringLiteral("Garbage"));
    Garbage->setToolTip(QStringLiteral("The Bench"));
    const int benchSide = static_cast<int>(std::lround(430 / tpp));
    Garbage->setFixedSize(benchSide, benchSide);
    Garbage->setPixmap(BenchPicture(benchSide));
    palette->addWidget(Garbage, 0, Qt::AlignBottom);
    palette->addStretch();
    grid->addLayout(palette, 0, 0, 1, 2);
    grid->addWidget(PracticeField, 1, 0, Qt::AlignTop | Qt::AlignLeft);

    // The line tools beside the field.
    auto* tools = new QVBoxLayout;
    auto* frame1 = new QGroupBox(w);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* kinds = new QVBoxLayout(frame1);
    kinds->setContentsMargins(4, 4, 4, 4);
    // A button group is exclusive by default, so checking one kind unchecks the others. None is
    // checked at the start, matching the editor's NoLine.
    auto* kindGroup = new QButtonGroup(w);
    const char* kindTips[] = {"Rectangle", "Line", "Curve"};
    // The loop and the lookup of the tip by k - RectangleLine need the kinds to be consecutive
    // numbers, in the order rectangle, line, curve.
    for (int k = RectangleLine; k <= CurveLine; ++k) {
        auto* b = new QToolButton(frame1);
        b->setObjectName(QStringLiteral("chkLine%1").arg(k));
        b->setCheckable(true);
        b->setIcon(LineKindIcon(k));
        b->setToolTip(QLatin1String(kindTips[k - RectangleLine]));
        b->setFixedSize(static_cast<int>(std::lround(375 / tpp)),
                        static_cast<int>(std::lround(375 / tpp)));
        kindGroup->addButton(b, k);
        kinds->addWidget(b);
        chkLine[k] = b;
        connect(b, &QToolButton::clicked, this, [this, k] { chkLine_Click(k); });
    }
    tools->addWidget(frame1);
    auto* frame2 = new QGroupBox(w);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* passes = new QVBoxLayout(frame2);
    passes->setContentsMargins(4, 4, 4, 4);
    auto* passGroup = new QButtonGroup(w);
    // The order here is only that of the buttons on the screen; the name, the group id and the
    // array slot all use the pass type itself.
    for (int t : {2, 0, 1}) {
        auto* b = new QToolButton(frame2);
        b->setObjectName(QStringLiteral("chkPassType%1").arg(t));
        b->setCheckable(true);
        b->setText(t == 0 ? QStringLiteral("R") : QStringLiteral("P"));
        b->setToolTip(t == 0 ? QStringLiteral("Run Line") : QStringLiteral("Pass Line"));
        b->setFixedSize(static_cast<int>(std::lround(375 / tpp)),
                        static_cast<int>(std::lround(375 / tpp)));
        passGroup->addButton(b, t);
        passes->addWidget(b);
        chkPassType[t] = b;
        connect(b, &QToolButton::clicked, this, [this, t] { chkPassType_Click(t); });
    }
    // The dashed pass lies out of reach; drills that hold one still draw it.
    chkPassType[1]->setVisible(false);
    // setChecked() does not send clicked, so the editor is not told of this default. It learns of
    // it when chkLine_Click() passes on the checked type together with the kind of line.
    chkPassType[2]->setChecked(true);
    tools->addWidget(frame2);
    tools->addStretch();
    grid->addLayout(tools, 1, 1, Qt::AlignTop);

    auto* under = new QHBoxLayout;
    chkGrid = new QCheckBox(QStringLiteral("Show Grid"), w);
    chkGrid->setObjectName(QStringLiteral("chkGrid"));
    connect(chkGrid, &QCheckBox::clicked, this, [this] { chkGrid_Click(); });
    ClearPass = new QPushButton(QStringLiteral("Clear Pass Lines"), w);
    ClearPass->setObjectName(QStringLiteral("ClearPass"));
    ClearPass->setAutoDefault(false);
    connect(ClearPass, &QPushButton::clicked, this, [this] { ClearPass_Click(); });
    under->addWidget(chkGrid);
    under->addStretch();
    under->addWidget(ClearPass);
    grid->addLayout(under, 2, 0);
    grid->setRowStretch(3, 1);
    return w;
}

// Boxes and diagram are compared with the snapshot of markShown(), so an edit that is undone by
// hand no longer counts. With no drill loaded, or with a system drill, the answer is false
// whatever the boxes hold, and nobody is asked to save.
bool DrillMaintDialog::isChanged() const {
    if (loaded_ == 0 || IsSystemDrill(loaded_)) return false;
    return recordFromBoxes() != shown_ || editor_.diagram != shownDiagram_;
}

// The snapshot is read back from the boxes rather than taken from the stored record. Whatever a
// box does to its text, such as turning line ends into \n, is then on both sides of the comparison
// and does not look like an edit.
void DrillMaintDialog::markShown() {
    shown_ = recordFromBoxes();
    shownDiagram_ = editor_.diagram;
}

// Answers whether the shown drill may be replaced or closed. Cancel says no; No says yes and
// leaves the edits in the boxes for the caller to overwrite. Callers must stop on false before
// they change anything.
bool DrillMaintDialog::leaveShownDrill() {
    if (!isChanged()) return true;
    const QString name = record_ && !record_->DrillName.isEmpty()
                             ? QStringLiteral("\"%1\"").arg(record_->DrillName)
                             : QStringLiteral("this drill");
    const MsgAnswer a = AskToSaveChanges(this, name);
    if (a == MsgAnswer::Cancel) return false;
    if (a == MsgAnswer::No) return true;
    OKButton_Click();
    // A save that failed, or was refused, has told the coach why.
    return !isChanged();
}

// The Close button and menu entry come here, and so do Escape and the window's own close button
// through QDialog, so one question covers every way out.
void DrillMaintDialog::reject() {
    if (!leaveShownDrill()) return;
    QDialog::reject();
}

// Gives the drill chosen in the list, which for the length of the timer can differ from loaded_,
// the drill whose data is in the boxes. Saving must go by loaded_.
qint32 DrillMaintDialog::selectedDrill() const {
    return DrillList->currentIndex() < 0 ? 0 : DrillList->currentData().toInt();
}

// Rebuilds the list and selects ActiveIndex if the filter lets it through. Only then is the timer
// started to load it.
void DrillMaintDialog::FillDrillList(qint32 ActiveIndex, qint16 filter) {
    Traced(QStringLiteral("FillDrillList"), TraceParams({{"ActiveIndex", ActiveIndex}}), [&] {
        DrillList->clear();
        int select = -1;
        for (const DrillListEntry& d : ListDrills(filter)) {
            DrillList->addItem(d.DrillName, d.DrillID);
            if (d.DrillID == ActiveIndex) select = DrillList->count() - 1;
        }
        // Adding to an empty combo box selects its first row, so the index is set even when it is
        // -1; otherwise the list would name a drill that is not being loaded.
        DrillList->setCurrentIndex(select);
        if (select >= 0) DrillSwitchTmr->start();
    });
}

// For 0 both the Update button and the notice are off; a system drill shows the notice, and any
// other drill enables the button.
void DrillMaintDialog::setLock(qint32 drillId) {
    const bool system = IsSystemDrill(drillId);
    OKButton->setEnabled(drillId != 0 && !system);
    lblupdate->setVisible(drillId != 0 && system);
}

// setChecked() does not send clicked, so the handler that refills the suggestions is called by
// hand.
void DrillMaintDialog::selectType(int index) {
    optDrillType[index]->setChecked(true);
    optDrillType_Click(index);
}

void DrillMaintDialog::DrillSwitchTmr_Timer() {
    DrillSwitchTmr->stop();
    Traced(QStringLiteral("DrillSwitchTmr_Timer"), QString(), [&] {
        // The old drill is let go before the new one is read. If nothing is selected, or loading
        // raises an error, loaded_ stays 0, so isChanged() is false and OKButton_Click() stores
        // nothing half loaded.
        ClearPracticeField();
        loaded_ = 0;
        record_.reset();
        setLock(0);
        const qint32 id = selectedDrill();
        if (id == 0) return;
        if (const auto r = LoadDrill(id)) {
            // The type goes first because it refills both suggestion lists; the drill's own
            // discipline and stage are then written over whatever text was kept.
            selectType(r->DrillType);
            txtDiscipline->setEditText(r->Discipline);
            txtStage->setEditText(r->Stage);
            txtDescription->setPlainText(r->Description);
            txtExplanation->setPlainText(r->Explanation);
            txtDevelopment->setPlainText(r->Development);
            record_ = r;
        }
        int skipped = 0;
        editor_.diagram = LoadDiagram(id, &skipped);
        PracticeField->update();
        // loaded_ must be set before markShown(), because recordFromBoxes() copies it into the
        // snapshot. The other way round the snapshot would carry number 0 and no longer match the
        // boxes.
        loaded_ = id;
        markShown();
        setLock(id);
        // The snapshot already holds the diagram without the skipped parts, so their loss does not
        // count as a change: the stored diagram stays whole until the drill is updated.
        if (skipped > 0)
            MsgBox(QStringLiteral("%1 part(s) of this drill's diagram could not be shown and were "
                                  "left out.\nUpdating the drill stores the diagram without them.")
                       .arg(skipped),
                   MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Drill Diagram"));
    });
}

// The type is remembered apart from the buttons, because Sort_Click() unchecks both and
// DrillMenuNew_Click() still needs one for a new drill.
void DrillMaintDialog::optDrillType_Click(int index) {
    CurrentDrillType = static_cast<qint16>(index);
    SetDiscipline(index);
}

void DrillMaintDialog::SetDiscipline(int index) {
    // Emptying the lists keeps what the boxes show.
    const QString discipline = txtDiscipline->currentText();
    const QString stage = txtStage->currentText();
    txtDiscipline->clear();
    txtStage->clear();
    if (index == Techniques) {
        txtDiscipline->addItems(TechniqueDisciplines);
        txtStage->addItems(TechniqueStages);
    } else if (index == Tactics) {
        txtDiscipline->addItems(TacticDisciplines);
        txtStage->addItems(TacticStages);
    }
    // Adding the items to the emptied boxes has selected the first suggestion in each, so the kept
    // text goes back last. A discipline of "Passing" stays even under Tactics, whose list does not
    // have it.
    txtDiscipline->setEditText(discipline);
    txtStage->setEditText(stage);
}

void DrillMaintDialog::Sort_Click(int index) {
    if (!leaveShownDrill()) {
        // The click has already toggled the menu entry's check mark, so the marks are set again
        // from the filter still in force.
        for (int i = 0; i < 3; ++i) Sort[i]->setChecked(i == DrillTypeFilter);
        return;
    }
    DrillTypeFilter = static_cast<qint16>(index);
    for (int i = 0; i < 3; ++i) Sort[i]->setChecked(i == index);
    ClearPracticeField();
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // both are cleared.
    typeGroup_->setExclusive(false);
    for (QRadioButton* b : optDrillType) b->setChecked(false);
    typeGroup_->setExclusive(true);
    txtDiscipline->clear();
    txtStage->clear();
    txtDiscipline->setEditText(QString());
    txtStage->setEditText(QString());
    txtDescription->clear();
    txtExplanation->clear();
    txtDevelopment->clear();
    // Nothing is shown any more, so nothing can be saved.
    loaded_ = 0;
    record_.reset();
    setLock(0);
    FillDrillList(0, DrillTypeFilter);
}

// Starts from the loaded record, so fields without a box here, such as the name, are stored
// unchanged. With neither type button checked the record's own type stays.
DrillRecord DrillMaintDialog::recordFromBoxes() const {
    DrillRecord r = record_.value_or(DrillRecord{});
    r.DrillID = loaded_;
    r.Description = txtDescription->toPlainText();
    r.Discipline = TypedText(txtDiscipline);
    r.Stage = TypedText(txtStage);
    if (optDrillType[Techniques]->isChecked()) r.DrillType = Techniques;
    if (optDrillType[Tactics]->isChecked()) r.DrillType = Tactics;
    r.Explanation = txtExplanation->toPlainText();
    r.Development = txtDevelopment->toPlainText();
    return r;
}

// Stores the boxes and the diagram under loaded_. When it refuses for a missing discipline the
// snapshot is left alone, so leaveShownDrill() still sees changes and keeps the drill open.
void DrillMaintDialog::OKButton_Click() {
    Traced(QStringLiteral("OKButton_Click"), QString(), [&] {
        if (TypedText(txtDiscipline).isEmpty()) {
            MsgBox(QStringLiteral(
                       "You must specify which discipline this drill is designed to improve."),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Missing Data"));
            return;
        }
        // The drill shown, never one merely selected while it loads.
        if (loaded_ == 0 || IsSystemDrill(loaded_)) return;
        UpdateDrill(recordFromBoxes(), editor_.diagram);
        // Reached only if UpdateDrill() returned. After an error raised there, record and snapshot
        // still describe the older state, and the edits go on counting as unsaved.
        record_ = recordFromBoxes();
        markShown();
    });
}

void DrillMaintDialog::chkLine_Click(int index) {
    Traced(QStringLiteral("chkLine_Click"), TraceParams({{"Index", index}}), [&] {
        // The pass type is read from the buttons each time, hidden or not. Going from a pass line
        // to a rectangle and back to a line therefore brings the same pass type back.
        int checked = 0;
        for (int t = 0; t < 3; ++t)
            if (chkPassType[t]->isChecked()) checked = t;
        editor_.chooseLineKind(static_cast<qint16>(index), static_cast<qint16>(checked));
        // A rectangle is always solid, so the pass types are hidden for it. Type 1 is left out
        // here and stays hidden for every kind.
        const bool showPasses = index != RectangleLine;
        chkPassType[0]->setVisible(showPasses);
        chkPassType[2]->setVisible(showPasses);
        chkLine[index]->setChecked(true);
        PracticeField->setFocus();
        PracticeField->update();
    });
}

void DrillMaintDialog::chkPassType_Click(int index) {
    Traced(QStringLiteral("chkPassType_Click"), TraceParams({{"Index", index}}), [&] {
        chkPassType[index]->setChecked(true);
        editor_.choosePassType(static_cast<qint16>(index));
    });
}

void DrillMaintDialog::chkGrid_Click() {
    Traced(QStringLiteral("chkGrid_Click"), QString(), [&] {
        editor_.gridShown = chkGrid->isChecked();
        PracticeField->update();
    });
}

void DrillMaintDialog::ClearPass_Click() {
    Traced(QStringLiteral("ClearPass_Click"), QString(), [&] {
        // Only the diagram in memory changes. isChanged() notices the difference, and the stored
        // drill keeps its lines until it is updated.
        editor_.clearLines();
        PracticeField->update();
    });
}

// This empties the diagram being edited as well as the picture. Callers set loaded_ to 0 right
// after it, otherwise the emptied diagram would count as an edit of the drill shown.
void DrillMaintDialog::ClearPracticeField() {
    Traced(QStringLiteral("ClearPracticeField"), QString(), [&] {
        editor_.clearField();
        PracticeField->update();
    });
}

void DrillMaintDialog::FigureReleased(QPoint global) {
    Traced(QStringLiteral("PracticeField_DragDrop"), QString(), [&] {
        // The release can come from the field or from a palette picture, so the point arrives in
        // global coordinates and is tested in those of each target. Every branch ends the drag: on
        // the field, on the bench, or back to where the figure was.
        const QPoint onField = PracticeField->mapFromGlobal(global);
        const QPoint onBench = Garbage->mapFromGlobal(global);
        if (PracticeField->rect().contains(onField))
            editor_.dropOnField(PracticeField->toTwips(onField));
        else if (Garbage->rect().contains(onBench))
            editor_.dropOnBench();
        else
            editor_.cancelDrag();
        PracticeField->update();
    });
}

void DrillMaintDialog::DrillMenuNew_Click() {
    Traced(QStringLiteral("DrillMenuNew_Click"), QString(), [&] {
        const QString name =
            prompts()
                .input(QStringLiteral("New Drill"),
                       QStringLiteral("Enter the name of the new drill."), QString())
                .value_or(QString())
                .trimmed();
        qint32 id = 0;
        // Checked before leaveShownDrill(), so a name that is too long neither brings up the
        // question about unsaved changes nor disturbs the drill shown.
        if (name.size() > MaxDrillNameLength()) {
            MsgBox(QStringLiteral("The name of a drill can have at most %1 characters.")
                       .arg(MaxDrillNameLength()),
                   MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("New Drill"));
            return;
        }
        if (!name.isEmpty()) {
            // The new drill takes the place of the one shown.
            if (!leaveShownDrill()) return;
            // The new drill gets the type last chosen or last loaded. Its button is checked again
            // here because Sort_Click() may have left both unchecked.
            selectType(CurrentDrillType);
            id = AddNewDrill(name, CurrentDrillType);
        }
        FillDrillList(id, DrillTypeFilter);
    });
}

void DrillMaintDialog::DrillMenuCopy_Click() {
    Traced(QStringLiteral("DrillMenuCopy_Click"), QString(), [&] {
        // An unanswered prompt and a name of nothing but blanks both come out empty, and then no
        // copy is made.
        const QString name = prompts()
                                 .input(QStringLiteral("New Drill"),
                                        QStringLiteral("Enter New Drill Name:"), QString())
                                 .value_or(QString())
                                 .trimmed();
        if (name.isEmpty()) return;
        if (name.size() > MaxDrillNameLength()) {
            MsgBox(QStringLiteral("The name of a drill can have at most %1 characters.")
                       .arg(MaxDrillNameLength()),
                   MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("New Drill"));
            return;
        }
        // The source is fixed before the question about unsaved changes. After the answer No the
        // copy holds the stored version, without the edits still in the boxes.
        const qint32 source = selectedDrill();
        if (source == 0) CV_RAISE(Err::OperationFailed, QStringLiteral("No drill is selected"));
        // The copy is made from the stored drill and then shown: changes
        // saved first go with it.
        if (!leaveShownDrill()) return;
        const qint32 id = CopyDrill(source, name);
        FillDrillList(id, DrillTypeFilter);
    });
}

void DrillMaintDialog::DrillMenuDel_Click() {
    Traced(QStringLiteral("DrillMenuDel_Click"), QString(), [&] {
        const int row = DrillList->currentIndex();
        if (row < 0) return;
        const qint32 id = selectedDrill();
        const int sessions = SessionsUsingDrill(id);
        if (sessions > 0) {
            // Its number would be given to the next new drill, and the
            // agendas would show that one in its place.
            MsgBox(QStringLiteral("\"%1\" is on the agenda of %2 practice session%3 and cannot "
                                  "be removed.")
                       .arg(DrillList->currentText())
                       .arg(sessions)
                       .arg(sessions == 1 ? QString() : QStringLiteral("s")),
                   MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Drill In Use"));
            return;
        }
        // Picks the row to show afterwards while the list still holds the old rows: the one below,
        // else the one above, else none. Of five drills, removing row 1 leads to the old row 2,
        // and removing row 4, the last, leads to row 3.
        qint32 next = 0;
        if (row + 1 < DrillList->count())
            next = DrillList->itemData(row + 1).toInt();
        else if (row > 0)
            next = DrillList->itemData(row - 1).toInt();
        RemoveDrill(id);
        // The list may already name a drill the timer has not loaded yet, so the field is cleared
        // only if the removed drill is the one shown. With loaded_ at 0 its unsaved edits are
        // dropped without a question.
        if (id == loaded_) {
            ClearPracticeField();
            loaded_ = 0;
            record_.reset();
            setLock(0);
        }
        FillDrillList(next, DrillTypeFilter);
    });
}

void DrillMaintDialog::DrillMenuUpdate_Click() {
    Traced(QStringLiteral("DrillMenuUpdate_Click"), QString(), [&] {
        // The menu entry itself is never disabled, so it follows the button, which setLock() turns
        // off for system drills and when none is loaded.
        if (OKButton->isEnabled()) OKButton_Click();
    });
}

// Returns only when the dialog is closed, since exec() runs its own event loop; the dialog and its
// editor end with this call.
void ShowDrillBook(QWidget* parent) {
    DrillMaintDialog dialog(parent);
    dialog.exec();
}

}  // namespace corvane
