/*
 * Leads the user through the pages of a new team's record and saves the team only when the last
 * page is finished. WizPage is the shared position: NextBtn_Click raises it once the page's checks
 * pass, BackBtn_Click lowers it without a check, and showWizPage draws whatever it says. The
 * entries stay in the pages widget, and each check reads them afresh through record(). Cancel,
 * Escape and the close box all meet in CloseBtn_Click. RunNewTeamWizard must call setMainTeam
 * before exec(), since that value decides both the cancel question and the refresh after a save.
 */
#include "teams/newteamwizard.h"

#include "foundation/qtformwidgets.h"
#include "foundation/qtplacement.h"
#include "foundation/qtresources.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/clock.h"
#include "foundation/prompts.h"
#include "foundation/trace.h"
#include "teams/teaminfodialog.h"
#include "teams/teampageswidget.h"
#include "teams/teamrecord.h"

namespace corvane {

namespace {

// Indexed by page number up to TeamPagesWidget::PageCount, so it needs an entry for each page, in
// the same order as pageTexts().
const char* const kTitles[] = {"General Information",  "Session Information",
                               "Tracking Information", "Coaches information",
                               "Training Information", "Reporting Information"};

// Gives one help text per page, in page order. Inside an entry the literals are joined by + or by
// standing side by side; a comma starts the next page's text, so a stray one would shift all later
// pages.
QStringList pageTexts() {
    const QString nl = QStringLiteral("\r\n");
    const QString blank = nl + nl;
    return {
        "Fill in the information about the team in general." + blank + "League:" + nl +
            "(REQUIRED) The name of the association to which your team belongs." + blank +
            "Team Name:" + nl + "(REQUIRED) The name your team is known by in the association" +
            blank + "Club Name:" + nl +
            "(REQUIRED) The name of your team, could be a sponsor's name or one you make up." +
            blank + "Standings:" + nl +
            "The address of a web-site that shows your teams standings." + blank + "Home Page:" +
            nl + "The address of your associations web-site." + blank + "Tournament Play:" + nl +
            "Check if your team will participate in one or more tournaments.",
        "This information is about the current session." + blank + "Season/Session:" + nl +
            "(REQUIRED) Although it is not critical, it is required to distinguish this team "
            "from another in the same league and with the same name." +
            blank + "All other data is self-explanatory and is required.",
        "Fill in the information about team colors and how to deal with captains." + nl +
            "You can decide to have different captains for each game, or 1 set of captains for "
            "the entire season.",
        "Fill in the information about the Head Coach and the assistants" + nl +
            "the Head Coach and Head Coach Phone number is REQUIRED." + nl +
            "If you supply any assistant coaches' names, you must specify a phone number for "
            "that coach.",
        "This information will be printed on the schedule and other documents that are sent "
        "out." +
            nl +
            "When a check is placed by the day of the week, the textbox to the right is enabled "
            "and you can enter a time.",
        "Some associations/clubs prefer that game results be E-mailed to a particular person. "
        "Enter the E-mail address of the person you need send this information to." +
            blank +
            "In a point system, points are awarded for each win, tie, and loss. Enter the points "
            "your association/club awards for these outcomes.",
    };
}

}  // namespace

NewTeamWizard::NewTeamWizard(QWidget* parent) : QDialog(parent) {
    setObjectName("NewTeamWiz");
    setWindowTitle(QStringLiteral("New Team Wizard"));
    // CustomizeWindowHint drops the default title bar buttons, so the title and the close box have
    // to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    banner = new QLabel(this);
    banner->setObjectName("aniBanner");
    banner->setAlignment(Qt::AlignCenter);
    // Comes before the movie is created, because the ":/" path below is looked up in Qt's resource
    // system.
    InitProgramResources();
    // The dialog is the movie's parent and frees it; QLabel::setMovie does not take ownership.
    bannerMovie = new QMovie(QStringLiteral(":/teams/wizardbanner.gif"), QByteArray("gif"), this);
    banner->setMovie(bannerMovie);
    bannerMovie->start();

    lblTeamNo = new QLabel(this);
    lblTeamNo->setObjectName("lblTeamNo");
    lblTeamNo->setVisible(false);
    WizLbl = new QLabel(this);
    WizLbl->setObjectName("WizLbl");
    QFont bold = WizLbl->font();
    bold.setBold(true);
    WizLbl->setFont(bold);
    WizText = new QPlainTextEdit(this);
    WizText->setObjectName("WizText");
    WizText->setReadOnly(true);
    WizText->setTabChangesFocus(true);
    WizText->setFixedWidth(150);
    WizText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The box takes the button colour as its background, so that the read-only help does not look
    // like a field to fill in.
    QPalette pal = WizText->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    WizText->setPalette(pal);
    pages = new TeamPagesWidget(TeamForm::Wizard, this);
    pages->setMinimumWidth(380);

    CloseBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CloseBtn->setObjectName("CloseBtn");
    BackBtn = new QPushButton(QStringLiteral("< Back"), this);
    BackBtn->setObjectName("BackBtn");
    NextBtn = new QPushButton(QStringLiteral("Next >"), this);
    NextBtn->setObjectName("NextBtn");
    OKButton = new QPushButton(QStringLiteral("Finish"), this);
    OKButton->setObjectName("OKButton");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would
    // then click one of them. Enter has to stay free for moving through the fields and on to
    // crossPage.
    for (QPushButton* b : {CloseBtn, BackBtn, NextBtn, OKButton}) b->setAutoDefault(false);
    // Finish stays out of sight until NextBtn_Click reaches the last page and swaps it with Next.
    OKButton->setEnabled(false);
    OKButton->setVisible(false);

    auto* left = new QVBoxLayout;
    left->addWidget(WizLbl);
    left->addWidget(WizText, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CloseBtn);
    buttons->addWidget(BackBtn);
    buttons->addWidget(NextBtn);
    buttons->addWidget(OKButton);
    auto* v = new QVBoxLayout(this);
    v->addWidget(banner);
    v->addWidget(lblTeamNo);
    v->addLayout(middle, 1);
    v->addLayout(buttons);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);

    QList<QWidget*> order = pages->focusOrder();
    order << OKButton << CloseBtn << pages->chkTourney << NextBtn << BackBtn << WizText
          << pages->CoachTab << pages->dpStartDate << pages->txtPts[2] << pages->txtPts[1]
          << pages->txtPts[0];
    SetTabOrder(order);

    connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtn_Click(); });
    connect(BackBtn, &QPushButton::clicked, this, [this] { BackBtn_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtn_Click(); });
    connect(pages, &TeamPagesWidget::ageChosen, this, &NewTeamWizard::txtAge_Click);
    // Enter or Tab at the end of a page goes on as "Next >" does, check
    // included, and then to the first field of the new page. A required box
    // left empty is told once, and the focus goes into it, so that what the
    // coach types next fills it rather than the box the key was pressed in.
    pages->crossPage = [this](int page, QWidget* field) {
        // Only a step to the page directly after the current one counts: on page 1 a call for page
        // 2 goes on, while one for page 3 is ignored.
        if (WizPage != page - 1) return;
        // Tested here before NextBtn_Click, which would show a second message about the whole page
        // after the one that names the field.
        if (const auto missing = WizardPageMissingControl(WizPage, pages->record())) {
            Traced("CheckCritical", QString(), [&] { tellMissing(*missing); });
            focusField(*missing);
            return;
        }
        NextBtn_Click();
        // NextBtn_Click can still refuse, for instance over the Season page's numbers, so the
        // focus moves only if the page really changed.
        if (WizPage == page) field->setFocus(Qt::TabFocusReason);
    };

    Traced("Form_Load", QString(), [&] {
        pages->dpStartDate->setDate(Today().addDays(7));
        // Starting at -1 lets the NextBtn_Click below open page 0 by its normal route: no field is
        // required for page -1, the increment gives 0, and Back ends up disabled. The titles and
        // texts must be filled before that call, since it shows them.
        WizPage = -1;
        for (int i = 0; i < TeamPagesWidget::PageCount; ++i) WizPageTitle << kTitles[i];
        WizPageText = pageTexts();
        NextBtn_Click();
    });
}

// Draws the page WizPage names, so callers change WizPage first. QStringList::value gives an empty
// string for an index without an entry.
void NewTeamWizard::showWizPage() {
    WizLbl->clear();
    WizText->clear();
    pages->showPage(WizPage);
    WizLbl->setText(WizPageTitle.value(WizPage));
    WizText->setPlainText(WizPageText.value(WizPage));
}

// Looks at the current page only and reports just the first empty field. Returns true when the
// page may be left.
bool NewTeamWizard::CheckCritical() {
    return Traced("CheckCritical", QString(), [&] {
        const std::optional<QString> missing = WizardPageMissingControl(WizPage, pages->record());
        if (missing) tellMissing(*missing);
        return !missing;
    });
}

void NewTeamWizard::tellMissing(const QString& control) {
    prompts().message(QStringLiteral("Missing Data"), WizardMissingText(control), MsgIcon::Critical,
                      MsgButtons::Ok, this);
}

// Takes a control name as WizardPageMissingControl returns it, and does nothing if the pages
// widget has no field of that name.
void NewTeamWizard::focusField(const QString& control) {
    QWidget* box = pages->field(control);
    if (!box) return;
    // The required coach fields both belong to coach 1, so panel 1 is the one to bring up before
    // the focus is set.
    if (control.startsWith(QLatin1String("txtCoach"))) pages->showCoach(1);
    box->setFocus(Qt::OtherFocusReason);
}

// Has three outcomes: a required field is empty, the Season page holds a bad number, or the wizard
// moves on. Only the last changes WizPage, so callers such as crossPage compare it afterwards to
// see whether the step was made.
void NewTeamWizard::NextBtn_Click() {
    Traced("NextBtn_Click", QString(), [&] {
        if (!CheckCritical()) {
            prompts().message(QStringLiteral("Missing Data"),
                              WizardPageIncompleteText(WizPageTitle.value(WizPage)),
                              MsgIcon::Critical, MsgButtons::Ok, this);
        } else if (WizPage == TeamPagesWidget::Season &&
                   GameDataProblem(TeamForm::Wizard, pages->record())) {
            // The line-up can show at most 4 periods and 11 players on the field.
            prompts().message(QStringLiteral("Invalid Data"),
                              *GameDataProblem(TeamForm::Wizard, pages->record()),
                              MsgIcon::Critical, MsgButtons::Ok, this);
        } else {
            ++WizPage;
            showWizPage();
            // With six pages this is index 5, where Finish takes the place of Next.
            if (WizPage == TeamPagesWidget::PageCount - 1) {
                NextBtn->setEnabled(false);
                NextBtn->setVisible(false);
                OKButton->setEnabled(true);
                OKButton->setVisible(true);
            }
        }
        // Runs after a refusal as well; Back is off only on page 0.
        BackBtn->setEnabled(WizPage != 0);
    });
}

// Goes back without checking, so a half-filled page can be left. Its entries stay in the pages
// widget and are checked again on the way forward.
void NewTeamWizard::BackBtn_Click() {
    Traced("BackBtn_Click", QString(), [&] {
        if (WizPage <= 0) return;
        --WizPage;
        showWizPage();
        // Undoes the swap NextBtn_Click makes on the last page: going from page 5 to 4 hides
        // Finish and brings Next back.
        if (WizPage < TeamPagesWidget::PageCount - 1) {
            OKButton->setEnabled(false);
            OKButton->setVisible(false);
            NextBtn->setVisible(true);
            NextBtn->setEnabled(true);
        }
        BackBtn->setEnabled(WizPage != 0);
    });
}

void NewTeamWizard::OKButton_Click() {
    Traced("OKButton_Click", QString(), [&] {
        // A failed check keeps the wizard open on its page.
        if (!CheckCritical()) return;
        // One snapshot serves both the check and the save, so what is stored is exactly what was
        // checked.
        const TeamRecord r = pages->record();
        // The points are entered on the last page, after the Season check, so the numbers are
        // tested again before the save.
        if (const auto problem = GameDataProblem(TeamForm::Wizard, r)) {
            prompts().message(QStringLiteral("Invalid Data"), *problem, MsgIcon::Critical,
                              MsgButtons::Ok, this);
            return;
        }
        // The number AddNewTeam returns replaces the one RunNewTeamWizard put in the label
        // beforehand.
        const qint16 teamNo = AddNewTeam(TeamForm::Wizard, r);
        lblTeamNo->setText(QString::number(teamNo));
        // Skipped on a first run. Otherwise an open editor is refilled with the new team's number,
        // while the main window is refreshed for the team it already showed.
        if (mainTeamNo_) {
            if (TeamInfoDialog* editor = TeamInfoDialog::existing()) editor->GenTeamList(teamNo);
            RefreshMainWindowTeams(*mainTeamNo_);
        }
        // Set before done(), so that a close event or reject() arriving while the dialog shuts
        // goes to QDialog and not back to CloseBtn_Click.
        closing_ = true;
        done(QDialog::Accepted);
    });
}

void NewTeamWizard::CloseBtn_Click() {
    Traced("CloseBtn_Click", QString(), [&] {
        // Inside the running program nothing hangs on the wizard: Cancel
        // closes it and adds no team. On a first run the program cannot go
        // on without a team, which the question says.
        if (!mainTeamNo_ &&
            prompts().message(
                QStringLiteral("Confirm Cancel"),
                QStringLiteral("If you cancel now, Corvane will not start and at the next "
                               "startup, you will have to re-enter all information.\r"
                               "Are you sure you want to cancel?"),
                MsgIcon::None, MsgButtons::YesNo, this) != MsgAnswer::Yes)
            return;
        closing_ = true;
        done(QDialog::Rejected);
        // done() only tells exec() to return, and this line still runs first, so RunNewTeamWizard
        // sees the flag when it reads cancelled().
        cancelled_ = true;
    });
}

// Escape lands here. Until a close has been decided it is treated as a click on Cancel, which may
// ask first.
void NewTeamWizard::reject() {
    if (closing_) {
        QDialog::reject();
        return;
    }
    CloseBtn_Click();
}

void NewTeamWizard::closeEvent(QCloseEvent* event) {
    if (closing_) {
        QDialog::closeEvent(event);
        return;
    }
    // The event is refused first, so the wizard stays open if the user answers No; on Yes, done()
    // in CloseBtn_Click closes it.
    event->ignore();
    CloseBtn_Click();
}

// Overwrites five fields with the usual values for the age, even if they were already filled in.
// Choosing "U10" in 2025 sets 4 periods, 11 players, 2 required periods, 15 minutes and a cut-off
// of 1 August 2014. An age that cannot be read changes nothing.
void NewTeamWizard::txtAge_Click(const QString& ageDivision) {
    const auto preset = AgePresetFor(ageDivision, Today().year());
    if (!preset) return;
    pages->txtPeriods->setEditText(preset->periods);
    pages->txtNoPlayers->setEditText(preset->numberOfPlayers);
    pages->txtMinQtrReq->setEditText(preset->minQtrReq);
    pages->txtMinutes->setEditText(preset->minutes);
    pages->txtCutOff->setDate(preset->cutOff);
}

bool RunNewTeamWizard(QWidget* parent, std::optional<qint16> mainTeamNo) {
    NewTeamWizard wizard(parent);
    wizard.setMainTeam(mainTeamNo);
    // This number is for display; the save uses the one from AddNewTeam. Zero or less leaves the
    // label empty.
    const qint16 next = GenTeamNo();
    wizard.lblTeamNo->setText(next > 0 ? QString::number(next) : QString());
    // Over the window that opens it; on a first run the main window is not
    // shown yet, and the wizard opens in the middle of the screen.
    wizard.adjustSize();
    // Placed after adjustSize(), so that the position is worked out from the final size.
    PlaceOnScreen(&wizard, parent);
    wizard.exec();
    return !wizard.cancelled();
}

}  // namespace corvane
