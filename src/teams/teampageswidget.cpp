/*
 * Builds the pages of a team record, moves a TeamRecord into the boxes and back out, and steers
 * Enter and Tab between boxes and pages. The form given at construction, wizard or editor, decides
 * captions, box order and whether the fee boxes exist. The constructor runs the page builders
 * before setRecord, because setRecord touches boxes on each page. Sex, captain and time-tracking
 * choices live in members beside their radio buttons, and record() reads those members, not the
 * buttons. The builders register boxes through watch(); eventFilter looks up the role stored there
 * and either queues a Tab or hands the page change to the crossPage callback.
 */
#include "teams/teampageswidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/clock.h"
#include "foundation/database/schema.h"
#include "foundation/qtformwidgets.h"
#include "foundation/trace.h"

namespace corvane {

namespace {

// The limit comes from the schema's text width for the Teams column, so a box follows the column
// when its width changes there.
QLineEdit* TeamsEdit(QWidget* parent, const QString& name, const char* column) {
    return NamedEdit(parent, name, TextWidth(QStringLiteral("Teams"), QLatin1String(column)));
}

// An editable list whose entries are suggestions: other text can be typed, and NoInsert keeps that
// text from being added to the list on Enter.
QComboBox* comboBox(QWidget* parent, const QString& name, const QStringList& entries,
                    const char* column = nullptr) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(entries);
    // Adding entries to an empty combo box makes the first one current, so the choice and the text
    // are cleared again; otherwise an untouched box would read as its first entry.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    const int width = column ? TextWidth(QStringLiteral("Teams"), QLatin1String(column)) : 0;
    // Without a column, or when the schema gives no width for it, the text is limited to 255
    // characters.
    c->lineEdit()->setMaxLength(width > 0 ? width : 255);
    return c;
}

// Without a name of its own the label takes the control's, with the first three characters swapped
// for "lbl". That suits a three-letter prefix; "dpStartDate" would turn into "lbltartDate", which
// is why its caller passes "lblStartDate".
QLabel* label(QWidget* parent, TeamForm form, const QString& control, const QString& name = {}) {
    auto* l = new QLabel(FieldCaption(form, control), parent);
    QString n = name;
    if (n.isEmpty()) {
        n = control;
        n.replace(0, 3, QStringLiteral("lbl"));  // txtSeason -> lblSeason, TxtLeague -> lblLeague
    }
    l->setObjectName(n);
    return l;
}

// Shows a stored value whether or not the list has it. With minutes of "25" findText gives -1, no
// entry is current, and the text still reads "25". The text has to be set last, because changing
// the index rewrites the edit line.
void setComboText(QComboBox* c, const QString& text) {
    const int i = c->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    c->setCurrentIndex(i);
    c->setEditText(text);
}

// Leaves a group with no button ticked. An auto-exclusive group will not let its ticked button be
// unticked, so exclusivity is lifted for the change and then restored. An empty slot is passed
// over.
template <size_t N>
void clearOptions(const std::array<QRadioButton*, N>& options) {
    for (QRadioButton* b : options) {
        if (!b) continue;
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

QDateEdit* dateBox(QWidget* parent, const QString& name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDate(Today());
    return d;
}

// The fixed locale keeps the AM and PM texts the same whatever the system language is; 18:00 shows
// as 6:00 PM.
QTimeEdit* timeBox(QWidget* parent, const QString& name, const QTime& t) {
    auto* e = new QTimeEdit(parent);
    e->setObjectName(name);
    e->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));  // AM and PM as stored
    e->setDisplayFormat(QStringLiteral("h:mm AP"));
    e->setTime(t);
    return e;
}

}  // namespace

// Posts the Tab instead of sending it, so it is handled after the key event now in progress has
// finished. The target is the widget with the focus, or the given field when the application has
// none. The event queue takes ownership of both events.
void QueueTabKey(QWidget* field) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : field;
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    // The release goes to the same widget as the press, even though the press may have moved the
    // focus by then.
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
}

TeamPagesWidget::TeamPagesWidget(TeamForm form, QWidget* parent)
    : QStackedWidget(parent), form_(form) {
    setObjectName(QStringLiteral("TeamConfigViews"));
    // The pages are added in index order, so a page number serves both as the array index and as
    // the position in the stack.
    for (int i = 0; i < PageCount; ++i) {
        TeamConfigView[i] = new QWidget(this);
        TeamConfigView[i]->setObjectName(QStringLiteral("TeamConfigView%1").arg(i));
        addWidget(TeamConfigView[i]);
    }
    buildGeneral();
    buildSeason();
    buildTracking();
    buildCoaches();
    buildPractice();
    buildReporting();
    // A wizard starts from the values of a new team, the editor from a cleared record that stands
    // until a team is loaded.
    setRecord(form == TeamForm::Wizard ? NewTeamRecord() : ClearedTeamRecord());
    // Unticking a box that is already unticked emits no toggled signal, so the amount and its
    // label are hidden here directly instead of through the handler.
    if (chkMoney) {
        chkMoney->setChecked(false);
        txtTeamAmount->setVisible(false);
        lblTeamAmount->setVisible(false);
    }
    showPage(General);
    showCoach(1);
}

// The fee boxes are built for the editor form alone. Code that serves both forms therefore tests
// chkMoney or txtTeamAmount for null before using them.
void TeamPagesWidget::buildGeneral() {
    QWidget* p = TeamConfigView[General];
    auto* g = new QGridLayout(p);
    TxtLeague = TeamsEdit(p, "TxtLeague", "League");
    txtTeamName = TeamsEdit(p, "txtTeamName", "TeamName");
    txtClubName = TeamsEdit(p, "txtClubName", "ClubName");
    txtwebsite = TeamsEdit(p, "txtwebsite", "WebSite");
    txtHomePage = TeamsEdit(p, "txtHomePage", "HomePage");
    int row = 0;
    for (QLineEdit* e : {TxtLeague, txtTeamName, txtClubName, txtwebsite, txtHomePage}) {
        g->addWidget(label(p, form_, e->objectName()), row, 0);
        g->addWidget(e, row++, 1, 1, 2);
    }
    chkTourney = new QCheckBox(QStringLiteral("Tournament Play"), p);
    chkTourney->setObjectName("chkTourney");
    g->addWidget(chkTourney, row++, 1, 1, 2);
    if (form_ == TeamForm::Editor) {
        chkMoney = new QCheckBox(QStringLiteral("Coach must manage fees"), p);
        chkMoney->setObjectName("chkMoney");
        lblTeamAmount = new QLabel(FieldCaption(form_, "txtTeamAmount"), p);
        lblTeamAmount->setObjectName("lblTeamAmount");
        txtTeamAmount = new QLineEdit(p);
        txtTeamAmount->setObjectName("txtTeamAmount");
        g->addWidget(chkMoney, row++, 1, 1, 2);
        g->addWidget(lblTeamAmount, row, 0);
        g->addWidget(txtTeamAmount, row++, 1);
        // Connected to toggled, not clicked, so that setRecord ticking the box from a loaded
        // record also shows or hides the amount.
        connect(chkMoney, &QCheckBox::toggled, this, [this](bool on) {
            Traced("chkMoney_Click", QString(), [&] {
                txtTeamAmount->setVisible(on);
                lblTeamAmount->setVisible(on);
            });
        });
    }
    g->setRowStretch(row, 1);
    g->setColumnStretch(2, 1);
    for (QLineEdit* e : {TxtLeague, txtTeamName, txtClubName, txtwebsite})
        watch(e, e->objectName(), -1, true, Key::MovesOnDown);
    // Enter here asks for the Season page, past the check boxes below; the four boxes above just
    // move on to the next one.
    watch(txtHomePage, "txtHomePage", -1, true, Key::Crossing);
}

void TeamPagesWidget::buildSeason() {
    QWidget* p = TeamConfigView[Season];
    auto* v = new QVBoxLayout(p);
    auto* top = new QGridLayout;
    txtSeason = TeamsEdit(p, "txtSeason", "Season");
    txtSeason->setToolTip(QStringLiteral("Example: Fall 2003"));
    dpStartDate = dateBox(p, "dpStartDate");
    top->addWidget(label(p, form_, "txtSeason"), 0, 0);
    top->addWidget(txtSeason, 0, 1);
    top->addWidget(label(p, form_, "dpStartDate", "lblStartDate"), 0, 2);
    top->addWidget(dpStartDate, 0, 3);
    v->addLayout(top);

    auto* division = new QGroupBox(QStringLiteral("Division"), p);
    division->setObjectName("frmDivision");
    auto* dg = new QGridLayout(division);
    txtAge = comboBox(division, "txtAge", AgeDivisionList(), "AgeDivision");
    dg->addWidget(label(division, form_, "txtAge"), 0, 0);
    dg->addWidget(txtAge, 0, 1);
    frmSex = new QGroupBox(form_ == TeamForm::Wizard ? QStringLiteral("Sex") : QString(), division);
    frmSex->setObjectName("frmSex");
    if (form_ == TeamForm::Editor) frmSex->setFlat(true);
    auto* sg = new QHBoxLayout(frmSex);
    const QStringList sexes{"Boys", "Girls", "Co-Ed"};
    for (int i = 0; i < sexes.size(); ++i) {
        optSex[i] = new QRadioButton(sexes[i], frmSex);
        optSex[i]->setObjectName(QStringLiteral("optSex%1").arg(i));
        sg->addWidget(optSex[i]);
        // The clicked signal does not come from setChecked, so setRecord can tick a button without
        // changing sex_. A click stores one letter by position: Index 1 takes "G" out of "BGC".
        connect(optSex[i], &QRadioButton::clicked, this, [this, i] {
            Traced("optSex_Click", TraceParams({{"Index", i}}),
                   [&] { sex_ = QStringLiteral("BGC").mid(i, 1); });
        });
        watch(optSex[i], "optSex", i, false, Key::MovesOnPress);
    }
    dg->addWidget(frmSex, 0, 2, 1, 2);
    txtCutOff = dateBox(division, "txtCutOff");
    dg->addWidget(label(division, form_, "txtCutOff"), 1, 0);
    dg->addWidget(txtCutOff, 1, 1);
    v->addWidget(division);

    auto* game = new QGroupBox(QStringLiteral("Game Data"), p);
    game->setObjectName("frmGameData");
    auto* gg = new QGridLayout(game);
    txtPeriods = comboBox(game, "txtPeriods", {"2", "4"});
    txtMinutes = comboBox(game, "txtMinutes", {"10", "12", "15", "20", "30", "45"});
    QStringList players;
    // Offers 4 to 11 players; another number can still be typed.
    for (int n = 4; n <= 11; ++n) players << QString::number(n);
    txtNoPlayers = comboBox(game, "txtNoPlayers", players);
    txtMinQtrReq = comboBox(game, "txtMinQtrReq", {"0", "1", "2", "3", "4"});
    gg->addWidget(label(game, form_, "txtPeriods"), 0, 0);
    gg->addWidget(txtPeriods, 0, 1);
    gg->addWidget(label(game, form_, "txtMinutes"), 0, 2);
    gg->addWidget(txtMinutes, 0, 3);
    gg->addWidget(label(game, form_, "txtNoPlayers"), 1, 0);
    gg->addWidget(txtNoPlayers, 1, 1);
    gg->addWidget(label(game, form_, "txtMinQtrReq"), 1, 2);
    gg->addWidget(txtMinQtrReq, 1, 3);
    v->addWidget(game);
    v->addStretch(1);

    watch(txtSeason, "txtSeason", -1, true, Key::MovesOnPress);
    watch(txtAge, "txtAge", -1, true, Key::MovesOnPress);
    watch(txtMinutes, "txtMinutes", -1, true, Key::MovesOnPress);
    watch(txtNoPlayers, "txtNoPlayers", -1, true, Key::MovesOnDown);
    // Qt emits activated when an entry is picked, and also when Enter is pressed on typed text
    // that matches one. The ageTyped_ flag, set in eventFilter, holds back the second case.
    // Setting the index from code emits no activated, so loading a record announces no choice.
    connect(txtAge, &QComboBox::activated, this, [this](int i) {
        if (!ageTyped_) emit ageChosen(txtAge->itemText(i));
    });
}

void TeamPagesWidget::buildTracking() {
    QWidget* p = TeamConfigView[Tracking];
    auto* v = new QVBoxLayout(p);
    cptTrack = new QGroupBox(QStringLiteral("Captain Tracking"), p);
    cptTrack->setObjectName("cptTrack");
    auto* cl = new QVBoxLayout(cptTrack);
    const char* captainTexts[] = {"Different Captains for each game",
                                  "Select captains for the season"};
    for (int i = 0; i < 2; ++i) {
        CptOpt[i] = new QRadioButton(QLatin1String(captainTexts[i]), cptTrack);
        CptOpt[i]->setObjectName(QStringLiteral("CptOpt%1").arg(i));
        cl->addWidget(CptOpt[i]);
        // The member holds the button's position, 0 or 1, as setRecord and record() use it. Like
        // the sex options, it follows clicks and not setChecked.
        connect(CptOpt[i], &QRadioButton::clicked, this, [this, i] {
            Traced("CptOpt_Click", TraceParams({{"Index", i}}), [&] { trackCaptain_ = i; });
        });
    }
    frmTimeTrack = new QGroupBox(QStringLiteral("Play Time Tracking"), p);
    frmTimeTrack->setObjectName("frmTimeTrack");
    auto* tl = new QVBoxLayout(frmTimeTrack);
    const char* timeTexts[] = {"Track by Quarter", "Track by Time"};
    for (int i = 0; i < 2; ++i) {
        optTimeTrack[i] = new QRadioButton(QLatin1String(timeTexts[i]), frmTimeTrack);
        optTimeTrack[i]->setObjectName(QStringLiteral("optTimeTrack%1").arg(i));
        tl->addWidget(optTimeTrack[i]);
        connect(optTimeTrack[i], &QRadioButton::clicked, this, [this, i] {
            Traced("optTimeTrack_Click", TraceParams({{"Index", i}}), [&] { timeTrack_ = i; });
        });
    }
    optTimeTrack[1]->setEnabled(false);
    // With the group hidden no click can change timeTrack_, so the value loaded by setRecord comes
    // back unchanged from record().
    frmTimeTrack->setVisible(false);  // the mode cannot be changed

    auto* colors = new QGroupBox(QStringLiteral("Colors"), p);
    colors->setObjectName("frmColors");
    auto* g = new QGridLayout(colors);
    txtJerseyColor = TeamsEdit(colors, "txtJerseyColor", "JerseyColor");
    txtShortsColor = TeamsEdit(colors, "txtShortsColor", "ShortsColor");
    txtAlternate = TeamsEdit(colors, "txtAlternate", "AltColor");
    int row = 0;
    for (QLineEdit* e : {txtJerseyColor, txtShortsColor, txtAlternate}) {
        g->addWidget(label(colors, form_, e->objectName()), row, 0);
        g->addWidget(e, row++, 1);
    }
    // The two forms stack these groups in opposite order. The lists in focusOrder and shownOrder
    // follow the same order, so a change here has to be made there too.
    if (form_ == TeamForm::Wizard) {
        v->addWidget(colors);
        v->addWidget(cptTrack);
    } else {
        v->addWidget(cptTrack);
        v->addWidget(colors);
    }
    v->addWidget(frmTimeTrack);
    v->addStretch(1);
    watch(txtJerseyColor, "txtJerseyColor", -1, true, Key::MovesOnPress);
    watch(txtShortsColor, "txtShortsColor", -1, true, Key::MovesOnPress);
    watch(txtAlternate, "txtAlternate", -1, true, Key::Crossing);
}

void TeamPagesWidget::buildCoaches() {
    QWidget* p = TeamConfigView[Coaches];
    auto* v = new QVBoxLayout(p);
    CoachTab = new QTabBar(p);
    CoachTab->setObjectName("CoachTab");
    const bool wizard = form_ == TeamForm::Wizard;
    CoachTab->addTab(wizard ? "Head Coach" : "Coach");
    CoachTab->addTab("Assist. Coach");
    CoachTab->addTab("Assist. Coach");
    coachStack = new QStackedWidget(p);
    coachStack->setObjectName("CoachViews");
    v->addWidget(CoachTab);
    v->addWidget(coachStack);
    // Coaches are numbered from 1, in the object names and the arrays alike, while tabs and
    // stacked panels count from 0. Coach 3 is therefore at tab position 2.
    for (int k = 1; k <= 3; ++k) {
        auto* panel = new QWidget(coachStack);
        panel->setObjectName(QStringLiteral("CoachView%1").arg(k));
        CoachView[k] = panel;
        coachStack->addWidget(panel);
        auto* g = new QGridLayout(panel);
        auto n = [k](const char* name) { return QLatin1String(name) + QString::number(k); };
        // The three coaches share the widths of the first coach's columns, so one set of limits
        // covers them.
        txtCoach[k] = TeamsEdit(panel, n("txtCoach"), "TeamCoach1");
        txtCoachPhone[k] = TeamsEdit(panel, n("txtCoachPhone"), "TeamCoach1Phone");
        txtCoachAdd[k] = TeamsEdit(panel, n("txtCoachAdd"), "TeamCoach1Add");
        txtCoachZip[k] = TeamsEdit(panel, n("txtCoachZip"), "TeamCoach1Zip");
        txtCoachMobile[k] = TeamsEdit(panel, n("txtCoachMobile"), "TeamCoach1Mobile");
        txtEmail[k] = TeamsEdit(panel, n("txtEmail"), "TeamCoach1Email");
        // The wizard asks for address and zip before the phone, the editor for the phone first.
        // The list sets the rows here, and the focus lists repeat the same two orders.
        const QList<QLineEdit*> order =
            wizard ? QList<QLineEdit*>{txtCoach[k],      txtCoachAdd[k],    txtCoachZip[k],
                                       txtCoachPhone[k], txtCoachMobile[k], txtEmail[k]}
                   : QList<QLineEdit*>{txtCoach[k],    txtCoachPhone[k],  txtCoachAdd[k],
                                       txtCoachZip[k], txtCoachMobile[k], txtEmail[k]};
        int row = 0;
        for (QLineEdit* e : order) {
            QString base = e->objectName();
            // Removes the coach digit to get the base name: "txtCoachZip2" becomes "txtCoachZip",
            // and the label is then named "lblCoachZip2".
            base.chop(1);
            g->addWidget(label(panel, form_, e->objectName(),
                               QStringLiteral("lbl") + base.mid(3) + QString::number(k)),
                         row, 0);
            g->addWidget(e, row++, 1);
        }
        g->setRowStretch(row, 1);
        // The role keeps the name without its digit and the coach number as the index, which is
        // how the trace reports the box and how cross() tells the coaches apart.
        for (const char* name :
             {"txtCoach", "txtCoachPhone", "txtCoachAdd", "txtCoachZip", "txtCoachMobile"})
            watch(panel->findChild<QLineEdit*>(n(name)), QLatin1String(name), k, true,
                  Key::MovesOnPress);
        watch(txtEmail[k], "txtEmail", k, true, Key::Crossing);
    }
    // Connected after the tabs are in place, so the change of current tab caused by adding the
    // first one is not traced.
    connect(CoachTab, &QTabBar::currentChanged, this, [this](int i) {
        Traced("CoachTab_Click", QString(), [&] { coachStack->setCurrentIndex(i); });
    });
}

void TeamPagesWidget::buildPractice() {
    QWidget* p = TeamConfigView[Practice];
    auto* g = new QGridLayout(p);
    int row = 0;
    // The wizard has a heading row, so Monday is on row 1 there and on row 0 in the editor.
    if (form_ == TeamForm::Wizard) {
        g->addWidget(new QLabel(QStringLiteral("Practice Day"), p), row, 0);
        g->addWidget(new QLabel(QStringLiteral("Start Time"), p), row, 1);
        g->addWidget(new QLabel(QStringLiteral("End Time"), p), row, 2);
        ++row;
    }
    const char* days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
    for (int d = 0; d < PracticeDays; ++d, ++row) {
        chk[d] = new QCheckBox(QLatin1String(days[d]), p);
        chk[d]->setObjectName(QStringLiteral("chk%1").arg(d));
        // These times stand just until the constructor's setRecord puts the record's own times in.
        txtPracS[d] = timeBox(p, QStringLiteral("txtPracS%1").arg(d), QTime(18, 0));
        txtPracE[d] = timeBox(p, QStringLiteral("txtPracE%1").arg(d), QTime(19, 30));
        g->addWidget(chk[d], row, 0);
        g->addWidget(txtPracS[d], row, 1);
        g->addWidget(txtPracE[d], row, 2);
        connect(chk[d], &QCheckBox::toggled, this, [this, d] {
            Traced("chk_Click", TraceParams({{"Index", d}}), [&] { updateDay(d); });
        });
        // Each day is registered as a crossing, but cross() accepts only the last day, and only
        // while it is unticked; the others move on to the next box that can take the focus.
        watch(chk[d], "chk", d, false, Key::Crossing);
        // A new box is unticked and has sent no signal yet, so its times are disabled here.
        updateDay(d);
    }
    g->setRowStretch(row, 1);
    g->setColumnStretch(3, 1);
}

void TeamPagesWidget::buildReporting() {
    QWidget* p = TeamConfigView[Reporting];
    auto* v = new QVBoxLayout(p);
    txtReportEmail = TeamsEdit(p, "txtReportEmail", "EmailSendTo");
    v->addWidget(label(p, form_, "txtReportEmail"));
    v->addWidget(txtReportEmail);
    auto* points = new QGroupBox(QStringLiteral("Point Calculations"), p);
    points->setObjectName("frmPoints");
    auto* g = new QGridLayout(points);
    for (int i = 0; i < 3; ++i) {
        txtPts[i] = TeamsEdit(points, QStringLiteral("txtPts%1").arg(i), "PointValue");
        // Each label and box pair takes two columns of one row: the third, with i at 2, has
        // columns 4 and 5.
        g->addWidget(
            label(points, form_, txtPts[i]->objectName(), QStringLiteral("lblPts%1").arg(i)), 0,
            2 * i);
        g->addWidget(txtPts[i], 0, 2 * i + 1);
    }
    v->addWidget(points);
    v->addStretch(1);
    watch(txtReportEmail, "txtReportEmail", -1, true, Key::MovesOnPress);
}

// An unticked day keeps its times but disables them. Tab then skips them, and cross() reads the
// disabled state to decide whether the last day leads to the next page. record() still returns the
// times.
void TeamPagesWidget::updateDay(int day) {
    const bool on = chk[day]->isChecked();
    txtPracS[day]->setEnabled(on);
    txtPracE[day]->setEnabled(on);
}

void TeamPagesWidget::showPage(int page) {
    setCurrentIndex(page);
}

// Takes the coach number from 1. The stack is set as well as the tab because a tab that is already
// current emits no change, and then the handler would not run.
void TeamPagesWidget::showCoach(int coach) {
    CoachTab->setCurrentIndex(coach - 1);
    coachStack->setCurrentIndex(coach - 1);
}

// Replaces what the boxes show, with no check of the values. Options are cleared before one is
// ticked, so a record without a choice does not keep the last team's button.
void TeamPagesWidget::setRecord(const TeamRecord& r) {
    TxtLeague->setText(r.league);
    txtTeamName->setText(r.teamName);
    txtClubName->setText(r.clubName);
    txtwebsite->setText(r.webSite);
    txtHomePage->setText(r.homePage);
    if (chkMoney) chkMoney->setChecked(r.manageFees);
    if (txtTeamAmount) txtTeamAmount->setText(r.teamAmount);
    chkTourney->setChecked(r.tournamentPlay);
    txtSeason->setText(r.season);
    dpStartDate->setDate(r.startDate);
    txtCutOff->setDate(r.cutOff);
    setComboText(txtAge, r.ageDivision);
    // The code is kept as it came, apart from the button shown for it, so saving without a click
    // on an option returns the same code.
    sex_ = r.sex;
    clearOptions(optSex);
    if (r.sex == QLatin1String("B"))
        optSex[0]->setChecked(true);
    else if (r.sex == QLatin1String("C"))
        optSex[2]->setChecked(true);
    else if (!r.sex.isEmpty())
        optSex[1]->setChecked(true);  // any other code shows as Girls and is kept
    setComboText(txtMinutes, r.minutes);
    setComboText(txtPeriods, r.periods);
    setComboText(txtNoPlayers, r.numberOfPlayers);
    setComboText(txtMinQtrReq, r.minQtrReq);
    trackCaptain_ = r.trackCaptain;
    clearOptions(CptOpt);
    // When present, the value is used directly as an index into the buttons, so it has to be 0 or
    // 1; the same holds for timeTrack below.
    if (r.trackCaptain) CptOpt[*r.trackCaptain]->setChecked(true);
    timeTrack_ = r.timeTrack;
    clearOptions(optTimeTrack);
    if (r.timeTrack) optTimeTrack[*r.timeTrack]->setChecked(true);
    txtJerseyColor->setText(r.jerseyColor);
    txtShortsColor->setText(r.shortsColor);
    txtAlternate->setText(r.altColor);
    for (int k = 1; k <= 3; ++k) {
        // The record counts coaches from 0 and the boxes from 1: txtCoach[3] shows coaches[2].
        const CoachData& c = r.coaches[k - 1];
        txtCoach[k]->setText(c.name);
        txtCoachPhone[k]->setText(c.phone);
        txtCoachAdd[k]->setText(c.add);
        txtCoachZip[k]->setText(c.zip);
        txtCoachMobile[k]->setText(c.mobile);
        txtEmail[k]->setText(c.email);
    }
    for (int d = 0; d < PracticeDays; ++d) {
        chk[d]->setChecked(r.practice[d].ticked);
        txtPracS[d]->setTime(r.practice[d].start);
        txtPracE[d]->setTime(r.practice[d].end);
        // Called directly because a tick that stays the same emits no toggled signal.
        updateDay(d);
    }
    txtReportEmail->setText(r.emailSendTo);
    for (int i = 0; i < 3; ++i) txtPts[i]->setText(r.points[i]);
}

// Reads the boxes as they stand, with no trimming or checking, so the caller has to judge the
// values. It is the inverse of setRecord; a box added to one belongs in the other.
TeamRecord TeamPagesWidget::record() const {
    TeamRecord r;
    r.league = TxtLeague->text();
    r.teamName = txtTeamName->text();
    r.clubName = txtClubName->text();
    r.webSite = txtwebsite->text();
    r.homePage = txtHomePage->text();
    // In the wizard, which has no fee boxes, fees read as not managed and the amount as empty.
    r.manageFees = chkMoney && chkMoney->isChecked();
    r.teamAmount = txtTeamAmount ? txtTeamAmount->text() : QString();
    r.tournamentPlay = chkTourney->isChecked();
    r.season = txtSeason->text();
    r.startDate = dpStartDate->date();
    r.cutOff = txtCutOff->date();
    r.ageDivision = txtAge->currentText();
    // Taken from the members, since the buttons cannot express each stored state: a sex code other
    // than B, G or C shows as Girls but is returned as loaded. The captain and time choices stay
    // unset when nothing was chosen.
    r.sex = sex_;
    r.minutes = txtMinutes->currentText();
    r.periods = txtPeriods->currentText();
    r.numberOfPlayers = txtNoPlayers->currentText();
    r.minQtrReq = txtMinQtrReq->currentText();
    r.trackCaptain = trackCaptain_;
    r.timeTrack = timeTrack_;
    r.jerseyColor = txtJerseyColor->text();
    r.shortsColor = txtShortsColor->text();
    r.altColor = txtAlternate->text();
    // The braces fill the coach by position, so their order, name, phone, address, zip, mobile and
    // email, has to match the order of CoachData's members.
    for (int k = 1; k <= 3; ++k)
        r.coaches[k - 1] = {txtCoach[k]->text(),       txtCoachPhone[k]->text(),
                            txtCoachAdd[k]->text(),    txtCoachZip[k]->text(),
                            txtCoachMobile[k]->text(), txtEmail[k]->text()};
    for (int d = 0; d < PracticeDays; ++d)
        r.practice[d] = {chk[d]->isChecked(), txtPracS[d]->time(), txtPracE[d]->time()};
    r.emailSendTo = txtReportEmail->text();
    for (int i = 0; i < 3; ++i) r.points[i] = txtPts[i]->text();
    return r;
}

// The editor uses the order shown on screen. The wizard has its own list, without the tournament
// box, the start date, the coach tabs and the point values.
QList<QWidget*> TeamPagesWidget::focusOrder() const {
    if (form_ == TeamForm::Editor) return shownOrder();
    QList<QWidget*> out{TxtLeague, txtTeamName, txtClubName, txtwebsite, txtHomePage};
    out << txtSeason << txtAge;
    for (QRadioButton* b : optSex) out << b;
    out << txtCutOff << txtPeriods << txtMinutes << txtNoPlayers << txtMinQtrReq;
    out << txtJerseyColor << txtShortsColor << txtAlternate << CptOpt[0] << CptOpt[1]
        << optTimeTrack[0] << optTimeTrack[1];
    for (int k = 1; k <= 3; ++k)
        out << txtCoach[k] << txtCoachAdd[k] << txtCoachZip[k] << txtCoachPhone[k]
            << txtCoachMobile[k] << txtEmail[k];
    // Each day's times follow its box: Enter on a ticked day goes on to its
    // start time, on an unticked day to the next day.
    for (int d = 0; d < PracticeDays; ++d) out << chk[d] << txtPracS[d] << txtPracE[d];
    out << txtReportEmail;
    return out;
}

// Finds a box by object name, so renaming a control changes what callers can find. A group box is
// no place to type, so "frmSex" gives its first option. An unknown name gives nullptr.
QWidget* TeamPagesWidget::field(const QString& control) const {
    if (control == QLatin1String("frmSex")) return optSex[0];
    return findChild<QWidget*>(control);
}

// The editor's boxes as the coach sees them, page by page, each page left to
// right and top to bottom. Only the page shown takes the focus (the others
// are hidden), so Tab runs through that page's boxes and on out of it.
QList<QWidget*> TeamPagesWidget::shownOrder() const {
    QList<QWidget*> out{TxtLeague, txtTeamName, txtClubName, txtwebsite, txtHomePage, chkTourney};
    if (chkMoney) out << chkMoney << txtTeamAmount;
    out << txtSeason << dpStartDate << txtAge;
    for (QRadioButton* b : optSex)
        if (b) out << b;
    out << txtCutOff << txtPeriods << txtMinutes << txtNoPlayers << txtMinQtrReq;
    out << CptOpt[0] << CptOpt[1] << txtJerseyColor << txtShortsColor << txtAlternate
        << optTimeTrack[0] << optTimeTrack[1];
    // The tab bar comes ahead of the coach boxes, so the keyboard can reach the other coaches from
    // it.
    out << CoachTab;
    for (int k = 1; k <= 3; ++k)
        out << txtCoach[k] << txtCoachPhone[k] << txtCoachAdd[k] << txtCoachZip[k]
            << txtCoachMobile[k] << txtEmail[k];
    for (int d = 0; d < PracticeDays; ++d) out << chk[d] << txtPracS[d] << txtPracE[d];
    out << txtReportEmail << txtPts[0] << txtPts[1] << txtPts[2];
    return out;
}

// Records how a box reacts to focus and keys, and routes its events through eventFilter. An index
// of -1 means the box is not one of a numbered set, and the trace then leaves the index out.
void TeamPagesWidget::watch(QWidget* field, const QString& name, int index, bool selectAll,
                            Key key) {
    const FieldRole role{name, index, selectAll, key};
    roles_.insert(field, role);
    field->installEventFilter(this);
    if (auto* c = qobject_cast<QComboBox*>(field)) {
        // A combo box and its inner edit line are separate objects, so both get the role and an
        // event is recognised whichever of them receives it.
        roles_.insert(c->lineEdit(), role);
        c->lineEdit()->installEventFilter(this);
    }
}

// Turns Enter into a queued Tab, so Qt picks the next box and skips disabled and hidden ones. That
// Tab passes through eventFilter again, where the box's role lets it through.
void TeamPagesWidget::moveOn(QWidget* from) {
    QueueTabKey(from);
}

// Leaves a page or a coach at its last step. True means the move was dealt with here and the
// caller must not move on as well; false leaves the key to the normal order.
bool TeamPagesWidget::cross(const FieldRole& role) {
    auto ask = [this](int page, QWidget* field) {
        if (crossPage) crossPage(page, field);
    };
    if (role.name == QLatin1String("txtHomePage")) {
        ask(Season, txtSeason);
        return true;
    }
    if (role.name == QLatin1String("txtAlternate")) {
        ask(Coaches, txtCoach[1]);
        return true;
    }
    if (role.name == QLatin1String("txtEmail")) {
        // The index is the coach number. After the third coach the Practice page follows; before
        // that the next coach's panel does.
        if (role.index == 3) {
            ask(Practice, chk[0]);
        } else {
            // Coach 1 has index 1, which is also the tab position of coach 2, whose name box is
            // txtCoach[2]. The tab changes first, because its handler brings up the panel and a
            // box on a hidden panel cannot take the focus.
            CoachTab->setCurrentIndex(role.index);  // the next coach
            txtCoach[role.index + 1]->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    // If the last day is ticked, its start time is enabled and comes next, so nothing is crossed.
    // Unticked, it has no times to visit and the Reporting page follows.
    if (role.name == QLatin1String("chk") && role.index == PracticeDays - 1 &&
        !txtPracS[PracticeDays - 1]->isEnabled()) {
        ask(Reporting, txtReportEmail);
        return true;
    }
    return false;
}

// Handles focus and forward keys for the boxes registered by watch(); other objects go to the base
// class. Returning true swallows the event, which happens just for a Tab that has already crossed.
bool TeamPagesWidget::eventFilter(QObject* watched, QEvent* event) {
    const auto it = roles_.constFind(watched);
    if (it == roles_.constEnd()) return QStackedWidget::eventFilter(watched, event);
    const FieldRole role = it.value();
    auto* field = qobject_cast<QWidget*>(watched);
    // The trace spells this one name with a small t, while the object name and the role keep the
    // capital.
    const QString handler =
        (role.name == QLatin1String("TxtLeague") ? QStringLiteral("txtLeague") : role.name);

    // Selects the whole text on entry, so that typing replaces it. The timer is tied to the edit
    // line, so nothing runs if that is destroyed first.
    if (event->type() == QEvent::FocusIn && role.selectAll) {
        Traced(handler + QStringLiteral("_GotFocus"),
               role.index >= 0 ? TraceParams({{"Index", role.index}}) : QString(), [&] {
                   QLineEdit* edit = qobject_cast<QLineEdit*>(field);
                   if (auto* c = qobject_cast<QComboBox*>(field)) edit = c->lineEdit();
                   if (edit)  // after the platform has placed the cursor
                       QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
               });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
    // Tab with Shift moves backwards and is left to Qt.
    const bool tab = ke->key() == Qt::Key_Tab && !(ke->modifiers() & Qt::ShiftModifier);
    if (!enter && !tab) return false;
    if (enter && role.name == QLatin1String("txtAge")) {
        // Enter on a typed age is not a choice from the list.
        ageTyped_ = true;
        // Cleared on the next pass of the event loop, after the combo box has handled this Enter
        // and sent any activated signal it causes. A later pick from the list then counts again.
        QTimer::singleShot(0, this, [this] { ageTyped_ = false; });
    }
    const int code = enter ? 13 : 9;
    // The trace's form follows the role. Enter in coach 2's zip box gives "txtCoachZip_KeyPress"
    // with Index 2 and KeyAscii 13; a box that moves on down gives "_KeyDown" with KeyCode and
    // Shift.
    const QString params =
        role.key == Key::MovesOnDown
            ? TraceParams({{"KeyCode", code}, {"Shift", 0}})
            : (role.index >= 0 ? TraceParams({{"Index", role.index}, {"KeyAscii", code}})
                               : TraceParams({{"KeyAscii", code}}));
    const QString suffix =
        role.key == Key::MovesOnDown ? QStringLiteral("_KeyDown") : QStringLiteral("_KeyPress");
    bool consumed = false;
    // The result is read right after this call, so Traced has to run its body before it returns.
    Traced(handler + suffix, params, [&] {
        switch (role.key) {
            case Key::MovesOnPress:
            case Key::MovesOnDown:
                // A Tab needs no help here: it goes on to the box and Qt moves the focus.
                if (enter) moveOn(field);
                break;
            case Key::Crossing:
                if (tab && form_ == TeamForm::Editor)
                    break;  // Tab keeps to the page shown; Enter crosses
                // After a crossing the Tab is swallowed, or Qt would move the focus one box
                // further. Enter is not swallowed and still reaches the box. Without a crossing,
                // Enter moves on and Tab takes its normal course.
                if (cross(role))
                    consumed = tab;  // the Tab has done its work
                else if (enter)
                    moveOn(field);
                break;
            case Key::None:
                break;
        }
    });
    return consumed;
}

}  // namespace corvane
