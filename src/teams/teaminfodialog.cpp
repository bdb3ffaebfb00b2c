#include "teams/teaminfodialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "foundation/database/treekeys.h"
#include "foundation/mainview.h"
#include "foundation/prompts.h"
#include "foundation/qtformwidgets.h"
#include "foundation/qtsingleinstance.h"
#include "foundation/trace.h"
#include "teams/money.h"
#include "teams/newteamwizard.h"
#include "teams/teampageswidget.h"
#include "teams/teamrecord.h"

namespace corvane {

TeamInfoDialog* TeamInfoDialog::existing() {
    return SingleInstance<TeamInfoDialog>::existing();
}

bool RefreshMainWindowTeams(qint16 mainTeamNo) {
    MainView* main = TheMainView();
    if (!main || !main->SetTeamTabs(TeamNodeKey(mainTeamNo))) return false;
    // LoadTeam ends in SelectGame, which scores the team's games again.
    main->LoadTeam(mainTeamNo);
    // The game or tournament that stayed selected is the one chosen again.
    main->ChooseSelectedNode();
    return true;
}

TeamInfoDialog::TeamInfoDialog(const OpenedFor& opened, QWidget* parent)
    : QDialog(parent), mainTeamNo_(opened.TeamNo) {
    SingleInstance<TeamInfoDialog>::adopt(this);
    setObjectName("TeamInfo");
    setWindowTitle(QStringLiteral("Team Information"));

    menuBar = new QMenuBar(this);
    TeamMnu = menuBar->addMenu(QStringLiteral("Team"));
    TeamMnu->setObjectName("TeamMnu");
    TeamAdd = TeamMnu->addAction(QStringLiteral("Add"));
    TeamAdd->setObjectName("TeamAdd");
    TeamDelete = TeamMnu->addAction(QStringLiteral("Delete"));
    TeamDelete->setObjectName("TeamDelete");
    TeamMnu->addSeparator()->setObjectName("teamLine1");
    TeamCopy = TeamMnu->addAction(QStringLiteral("Copy Team"));
    TeamCopy->setObjectName("TeamCopy");

    CTeam = new QComboBox(this);
    CTeam->setObjectName("CTeam");
    CTeam->setMinimumWidth(260);
    auto* idCaption = new QLabel(QStringLiteral("Team ID:"), this);
    lblTeamNo = new QLabel(this);
    lblTeamNo->setObjectName("lblTeamNo");
    lblTeamNo->setMinimumWidth(40);
    TeamConfigTab = new QTabBar(this);
    TeamConfigTab->setObjectName("TeamConfigTab");
    for (const char* t : {"General", "Season", "Tracking", "Coaches", "Practice", "Reporting"})
        TeamConfigTab->addTab(QLatin1String(t));
    pages = new TeamPagesWidget(TeamForm::Editor, this);
    chkShowTeam = new QCheckBox(QStringLiteral("Show Team on Main Screen"), this);
    chkShowTeam->setObjectName("chkShowTeam");
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName("CloseBtn");
    OKButton = new QPushButton(QStringLiteral("Save"), this);
    OKButton->setObjectName("OKButton");
    for (QPushButton* b : {CloseBtn, OKButton}) b->setAutoDefault(false);  // Enter moves on

    auto* top = new QHBoxLayout;
    top->addWidget(CTeam);
    top->addStretch(1);
    top->addWidget(idCaption);
    top->addWidget(lblTeamNo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CloseBtn);
    buttons->addWidget(OKButton);
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menuBar);
    v->addLayout(top);
    v->addWidget(TeamConfigTab);
    v->addWidget(pages, 1);
    v->addWidget(chkShowTeam);
    v->addLayout(buttons);
    resize(560, 460);

    // The focus order: the team list, the tab strip, the boxes of the page
    // shown, then the check box and the buttons from left to right.
    QList<QWidget*> order{CTeam, TeamConfigTab};
    order << pages->focusOrder() << chkShowTeam << CloseBtn << OKButton;
    SetTabOrder(order);

    connect(TeamConfigTab, &QTabBar::currentChanged, this, [this](int i) {
        Traced("TeamConfigTab_Click", QString(), [&] { pages->showPage(i); });
    });
    connect(CTeam, &QComboBox::currentIndexChanged, this, [this] { CTeam_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtn_Click(); });
    connect(TeamAdd, &QAction::triggered, this, [this] { TeamAdd_Click(); });
    connect(TeamCopy, &QAction::triggered, this, [this] { TeamCopy_Click(); });
    connect(TeamDelete, &QAction::triggered, this, [this] { TeamDelete_Click(); });
    pages->txtTeamAmount->installEventFilter(this);
    pages->crossPage = [this](int page, QWidget* field) {
        TeamConfigTab->setCurrentIndex(page);  // as a click on the tab
        field->setFocus(Qt::TabFocusReason);
    };

    Traced("Form_Load", QString(), [&] { GenTeamList(opened.TeamNo); });
}

TeamInfoDialog::~TeamInfoDialog() {
    SingleInstance<TeamInfoDialog>::release(this);
}

void TeamInfoDialog::ClearTeamData() {
    Traced("ClearTeamData", QString(), [&] {
        lblTeamNo->clear();
        shownTeamNo_ = 0;
        // Every box is cleared, the fee, the start date and the points too, so
        // nothing of the team shown before can be saved into the next one.
        pages->setRecord(ClearedTeamRecord());
        chkShowTeam->setChecked(false);
    });
}

void TeamInfoDialog::LoadTeamData(qint16 lcTeamNo) {
    Traced("LoadTeamData", TraceParams({{"lcTeamNo", lcTeamNo}}), [&] {
        lblTeamNo->setText(QString::number(lcTeamNo));
        const TeamRecord r = LoadTeamRecord(lcTeamNo);
        shownTeamNo_ = lcTeamNo;
        pages->setRecord(r);
        chkShowTeam->setChecked(r.visible);
        TeamConfigTab->setCurrentIndex(0);
        pages->showPage(0);
        pages->showCoach(1);
    });
}

void TeamInfoDialog::GenTeamList(qint16 lcTeamNo) {
    Traced("GenTeamList", TraceParams({{"lcTeamNo", lcTeamNo}}), [&] {
        QList<std::pair<QString, int>> entries;
        for (const TeamListEntry& t : TeamListEntries()) entries.append({t.caption, t.teamNo});
        if (RefillNumberedList(CTeam, entries, lcTeamNo)) CTeam_Click();
    });
}

void TeamInfoDialog::CTeam_Click() {
    Traced("CTeam_Click", QString(), [&] {
        if (CTeam->currentIndex() < 0) return;
        ClearTeamData();
        LoadTeamData(static_cast<qint16>(CTeam->currentData().toInt()));
    });
}

bool TeamInfoDialog::CheckCritical() {
    return Traced("CheckCritical", QString(), [&] {
        const auto missing = EditorMissingField(pages->record());
        if (!missing) return true;
        prompts().message(QStringLiteral("Missing Data"), EditorMissingText(*missing),
                          MsgIcon::Critical, MsgButtons::Ok, this);
        return false;
    });
}

void TeamInfoDialog::OKButton_Click() {
    Traced("OKButton_Click", QString(), [&] {
        if (!CheckCritical()) return;
        TeamRecord r = pages->record();
        // The line-up can show at most 4 periods and 11 players on the field.
        if (const auto problem = GameDataProblem(TeamForm::Editor, r)) {
            prompts().message(QStringLiteral("Invalid Data"), *problem, MsgIcon::Critical,
                              MsgButtons::Ok, this);
            return;
        }
        if (shownTeamNo_ <= 0) return;  // no team shown: nothing to save into
        r.teamNo = shownTeamNo_;
        r.visible = chkShowTeam->isChecked();
        SaveTeamRecord(TeamForm::Editor, r);
        // The list shows the saved caption (a copy's new season, a new name),
        // in its place in name order; the coach stays on the page in use.
        const int page = TeamConfigTab->currentIndex();
        GenTeamList(shownTeamNo_);
        TeamConfigTab->setCurrentIndex(page);
        RefreshMainWindowTeams(mainTeamNo_);
    });
}

void TeamInfoDialog::TeamAdd_Click() {
    Traced("TeamAdd_Click", QString(), [&] {
        // A finished wizard refills this window's list with the new team.
        RunNewTeamWizard(this, mainTeamNo_);
    });
}

void TeamInfoDialog::TeamCopy_Click() {
    Traced("TeamCopy_Click", QString(), [&] {
        if (CTeam->currentIndex() < 0) return;
        const QString caption = CTeam->currentText();
        if (prompts().message(QStringLiteral("Copy Team"),
                              QStringLiteral("Are you sure you want to make a copy of ") + caption +
                                  QStringLiteral("?"),
                              MsgIcon::None, MsgButtons::YesNo, this) != MsgAnswer::Yes)
            return;
        const qint16 newTeamNo = GenTeamNo();
        if (newTeamNo <= 0) return;
        const qint16 source = static_cast<qint16>(CTeam->currentData().toInt());
        // A failed copy has been reported; the team shown stays as it was.
        if (!CopyTeam(source, newTeamNo)) return;
        GenTeamList(newTeamNo);
        prompts().message(QStringLiteral("Team Copied"),
                          caption + QStringLiteral(" has been copied.\rThe team shown is the new "
                                                   "team. Make changes as needed."),
                          MsgIcon::None, MsgButtons::Ok, this);
    });
}

void TeamInfoDialog::TeamDelete_Click() {
    Traced("TeamDelete_Click", QString(), [&] {
        const int selected = CTeam->currentIndex();
        if (selected < 0) return;
        // The team to show afterwards: the next entry, or the one before the
        // last; none when this is the only team.
        qint16 showNext = 0;
        if (CTeam->count() > 1) {
            const int neighbour = selected == CTeam->count() - 1 ? selected - 1 : selected + 1;
            showNext = static_cast<qint16>(CTeam->itemData(neighbour).toInt());
        }
        const qint16 teamNo = shownTeamNo_;
        if (teamNo <= 0) return;
        // Everything of the team goes with it, so the coach is asked first.
        if (prompts().message(QStringLiteral("Delete Team"),
                              DeleteTeamQuestion(CTeam->currentText()), MsgIcon::Question,
                              MsgButtons::YesNo, this, MsgDefault::No) != MsgAnswer::Yes)
            return;
        const QStringList left = DeleteTeamRows(teamNo);
        GenTeamList(showNext);
        if (showNext == 0) ClearTeamData();
        if (teamNo == mainTeamNo_) {
            // The main window showed the team: it moves on with the editor
            // to the team shown next, or shows no team when none is left.
            mainTeamNo_ = showNext;
            MainView* main = TheMainView();
            if (!RefreshMainWindowTeams(showNext) && main) {
                main->LoadTeam(0);
                mainTeamNo_ = 0;
            }
        } else if (MainView* main = TheMainView()) {
            main->SetTeamTabs();
        }
        // The team is gone; a note file left behind would pass to the next
        // team given its number, so the coach is told which.
        if (!left.isEmpty())
            prompts().message(QStringLiteral("Delete Team"),
                              QStringLiteral("The team was deleted, but these game note files "
                                             "could not be removed:\r") +
                                  left.join(QLatin1Char('\r')) +
                                  QStringLiteral("\rPlease delete them yourself."),
                              MsgIcon::Warning, MsgButtons::Ok, this);
    });
}

void TeamInfoDialog::CloseBtn_Click() {
    Traced("CloseBtn_Click", QString(), [&] { close(); });
}

void TeamInfoDialog::txtTeamAmount_LostFocus() {
    Traced("txtTeamAmount_LostFocus", QString(), [&] {
        QLineEdit* box = pages->txtTeamAmount;
        if (const auto v = ParseCurrency(box->text())) box->setText(FormatCurrency(*v));
    });
}

bool TeamInfoDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pages->txtTeamAmount && event->type() == QEvent::FocusOut)
        txtTeamAmount_LostFocus();
    return QDialog::eventFilter(watched, event);
}

void TeamInfoDialog::Open(const OpenedFor& opened, QWidget* parent) {
    TeamInfoDialog editor(opened, parent);
    editor.exec();
}

}  // namespace corvane
