#include "mainwindow/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMovie>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <algorithm>
#include <functional>

#include "commands/commandregistry.h"
#include "foundation/database/settings.h"
#include "foundation/database/treekeys.h"
#include "foundation/dirtywindow.h"
#include "foundation/print/printersurface.h"
#include "foundation/prompts.h"
#include "foundation/trace.h"
#include "foundation/update/updatecheck.h"
#include "game/gamefuncs.h"
#include "game/record.h"
#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/qtcommands.h"
#include "mainwindow/qtstatuspanel.h"
#include "mainwindow/teamload.h"

namespace corvane {

// A splitter bar: reports pointer moves while a button is held, in twips
// from its own top-left corner.
class SplitterBar : public QWidget {
public:
    SplitterBar(Qt::CursorShape shape, QWidget* parent) : QWidget(parent) {
        setCursor(shape);
        setAttribute(Qt::WA_StyledBackground);
    }
    std::function<void(int button, int shift, int x, int y)> moved;

protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        if (moved) {
            const QPoint p = e->position().toPoint();
            moved(ButtonSet(e->buttons()), ShiftState(e->modifiers()), p.x(), p.y());
        }
    }
};

QPointer<MainWindow> MainWindow::instance_;

MainWindow* MainWindow::instance() {
    if (!instance_) {
        instance_ = new MainWindow;
        instance_->Form_Load();
    }
    return instance_;
}

bool MainWindow::exists() {
    return !instance_.isNull();
}

MainWindow::MainWindow() {
    setObjectName(QStringLiteral("MainForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Corvane"));
    BuildControls();
    commands_ = new CommandSet(this, [this] { return selection(); });
    // Once the updater has started, the program ends through the close
    // routine, so every window goes as on "Exit".
    UpdateCheck::EndProgram = [] {
        if (instance_)
            instance_->close();
        else
            QCoreApplication::quit();
    };
    // The printer dialog opens over the main window.
    InstallQtPrintBackend().mainWindow = this;
    // A player chosen in the line-up window becomes the chosen player here.
    RegisterOpener(Effect::LineupPlayerTaken,
                   [window = QPointer<MainWindow>(this)](const CommandCall& c) {
                       if (window) window->chosen_.PlayerNo = c.selection.PlayerNo;
                   });
    SetMainView(this);
}

MainWindow::~MainWindow() {
    if (TheMainView() == this) SetMainView(nullptr);
}

int MainWindow::Px(int twips) const {
    const qreal dpi = screen() ? screen()->logicalDotsPerInchY() : 96.0;
    return qRound(twips * dpi / 1440.0);
}

int MainWindow::Tw(int pixels) const {
    const qreal dpi = screen() ? screen()->logicalDotsPerInchY() : 96.0;
    return qRound(pixels * 1440.0 / dpi);
}

int MainWindow::GridRowHeight() const {
    return Tw(MainGrid_->verticalHeader()->defaultSectionSize());
}

void MainWindow::BuildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    // The design's small dialog font: the twip widths of grid columns and
    // total captions are made for it.
    QFont small = client->font();
    small.setFamilies({QStringLiteral("Arial"), small.family()});
    small.setPointSizeF(8);
    client->setFont(small);

    TeamTree_ = new KeyedTreeWidget(client);
    TeamTree_->setObjectName(QStringLiteral("TeamTree"));
    TeamTree_->SetKeyOwner(OwningTeamKey);
    TeamTree_->SetLabelWidth(TreeLabelWidth);
    connect(TeamTree_, &KeyedTreeWidget::nodeClicked, this, &MainWindow::TeamTree_NodeClick);
    connect(TeamTree_, &KeyedTreeWidget::nodeReached, this, &MainWindow::TeamTree_NodeReached);
    connect(TeamTree_, &KeyedTreeWidget::mouseDown, this, &MainWindow::TeamTree_MouseDown);
    connect(TeamTree_, &KeyedTreeWidget::beforeLabelEdit, this,
            &MainWindow::TeamTree_BeforeLabelEdit);
    connect(TeamTree_, &KeyedTreeWidget::afterLabelEdit, this,
            &MainWindow::TeamTree_AfterLabelEdit);

    VerticalSep_ = new SplitterBar(Qt::SplitHCursor, client);
    VerticalSep_->setObjectName(QStringLiteral("VerticalSep"));
    VerticalSep_->moved = [this](int b, int s, int x, int y) { VerticalSep_MouseMove(b, s, x, y); };
    HorizontalSep_ = new SplitterBar(Qt::SplitVCursor, client);
    HorizontalSep_->setObjectName(QStringLiteral("HorizontalSep"));
    HorizontalSep_->moved = [this](int b, int s, int x, int y) {
        HorizontalSep_MouseMove(b, s, x, y);
    };

    const int rowPx = QFontMetrics(small).height() + 4;
    auto makeGrid = [&](const QString& name, int columns) {
        auto* grid = new QTableWidget(1, columns, client);
        grid->setObjectName(name);
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->verticalHeader()->setDefaultSectionSize(rowPx);
        grid->verticalHeader()->setMinimumSectionSize(1);
        grid->horizontalHeader()->setFixedHeight(rowPx);
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->horizontalHeader()->setMinimumSectionSize(1);
        grid->horizontalHeader()->setHighlightSections(false);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Sized to its columns; a window made narrower than that scrolls.
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        grid->setWordWrap(false);
        grid->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { padding: 0px; }"));
        return grid;
    };
    MainGrid_ = makeGrid(QStringLiteral("MainGrid"), int(MainGridColumns.size()));
    connect(MainGrid_, &QTableWidget::cellClicked, this, [this](int, int) { MainGrid_Click(); });
    connect(MainGrid_, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { MainGrid_DblClick(); });
    connect(MainGrid_, &QTableWidget::cellPressed, this, [this](int, int) {
        MainGrid_MouseDown(1, ShiftState(QApplication::keyboardModifiers()), 0, 0);
    });
    MainGrid_->viewport()->installEventFilter(this);
    PlayerDataGrid_ = makeGrid(QStringLiteral("PlayerDataGrid"), int(PlayerDataColumns.size()));

    lblPlayer_ = new QLabel(client);
    lblPlayer_->setObjectName(QStringLiteral("lblPlayer"));
    QFont bold = lblPlayer_->font();
    bold.setBold(true);
    lblPlayer_->setFont(bold);
    for (int i = 0; i < 8; ++i) {
        Totlbl_[i] = new QLabel(QLatin1String(TotalCaptions[i]), client);
        Totlbl_[i]->setObjectName(QStringLiteral("Totlbl%1").arg(i));
        Totlbl_[i]->setAlignment(Qt::AlignCenter);
        totlablevalue_[i] = new QLabel(client);
        totlablevalue_[i]->setObjectName(QStringLiteral("totlablevalue%1").arg(i));
        totlablevalue_[i]->setAlignment(Qt::AlignCenter);
        totlablevalue_[i]->setFont(bold);
    }
    Label1_ = new QLabel(QStringLiteral("Team Totals:"), client);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setFont(bold);
    MainGif_ = new QLabel(client);
    MainGif_->setObjectName(QStringLiteral("MainGif"));
    MainGif_->setAlignment(Qt::AlignCenter);

    statusBar()->setObjectName(QStringLiteral("MainStatus"));
    statusBar()->setSizeGripEnabled(false);
    // Designed with one panel; ConfigureMainStatus sets it up and adds the rest.
    auto* first = new StatusPanel(statusBar());
    first->setObjectName(QStringLiteral("MainStatusPanel1"));
    statusBar()->addWidget(first);
    panels_ << first;
}

void MainWindow::Form_Load() {
    Traced("Form_Load", QString(), [&] {
        layout_.PlaceTotals();
        for (auto* grid : {MainGrid_, PlayerDataGrid_}) {
            const bool main = grid == MainGrid_;
            const int n = main ? int(MainGridColumns.size()) : int(PlayerDataColumns.size());
            QStringList headers;
            for (int c = 0; c < n; ++c) {
                const GridColumn& col = main ? MainGridColumns[c] : PlayerDataColumns[c];
                headers << QLatin1String(col.header);
            }
            grid->setHorizontalHeaderLabels(headers);
        }
        FitColumnsToHeadings();
        layout_.PlaceUnderToolbar(Tw(MainTB()->sizeHint().height()));
        // Until a team is loaded the window has the size of a team without
        // players, so it opens whole even when no team is chosen.
        SizeForRows(11);
        ShowTeamLogo(GetRegSetting(App.SettingsKeyPath, QStringLiteral("TeamLogo"), QString()));
    });
}

QRect MainWindow::PixelRect(const TwipRect& r) const {
    // Client-area twips are measured from the top of the toolbar; the central
    // widget starts under it.
    const int top = r.top - layout_.MainTB.height;
    return QRect(Px(r.left), Px(top), Px(r.width), Px(r.height));
}

void MainWindow::ApplyLayout() {
    TeamTree_->setGeometry(PixelRect(layout_.TeamTree));
    VerticalSep_->setGeometry(PixelRect(layout_.VerticalSep));
    MainGrid_->setGeometry(PixelRect(layout_.MainGrid));
    HorizontalSep_->setGeometry(PixelRect(layout_.HorizontalSep));
    lblPlayer_->setGeometry(PixelRect(layout_.lblPlayer));
    PlayerDataGrid_->setGeometry(PixelRect(layout_.PlayerDataGrid));
    for (int i = 0; i < 8; ++i) {
        // A caption wider than its place ("Shots on Goal") takes a second
        // line, growing upwards into the gap above the totals, so it is
        // neither cut nor run into its neighbours.
        QLabel* label = Totlbl_[i];
        QRect caption = PixelRect(layout_.Totlbl[i]);
        const bool wide =
            label->fontMetrics().horizontalAdvance(label->text()) + 2 > caption.width();
        label->setWordWrap(wide);
        label->setAlignment(wide ? Qt::AlignHCenter | Qt::AlignBottom : Qt::AlignCenter);
        if (wide)
            caption.setTop(
                qMin(caption.top(), caption.bottom() + 1 - label->heightForWidth(caption.width())));
        label->setGeometry(caption);
        totlablevalue_[i]->setGeometry(PixelRect(layout_.totlablevalue[i]));
    }
    // A grid wider than its columns gives room to its name column, up to
    // twice its width, so that long names are read whole.
    const int extra = qMax(0, Px(layout_.MainGrid.width) - Px(layout_.columnWidthSum));
    if (!mainColumnTwips_.isEmpty()) {
        const int name = Px(mainColumnTwips_[0]);
        MainGrid_->setColumnWidth(0, name + qMin(extra, name));
        const int opponent = Px(dataColumnTwips_[0]);
        PlayerDataGrid_->setColumnWidth(0, opponent + qMin(extra, opponent));
    }
    Label1_->setGeometry(PixelRect(layout_.teamTotalsCaption));
    MainGif_->setGeometry(PixelRect(layout_.MainGif));
    if (logoMovie_) logoMovie_->setScaledSize(QSize());
}

WindowChrome MainWindow::Chrome() const {
    // The window manager's title bar and borders lie outside the window that
    // Qt sizes, and are not known before the window is first shown: the
    // designed outer size is taken as the size inside them, so a team is laid
    // out the same before and after the window appears.
    WindowChrome c;
    c.aboveClient = Tw(menuBar()->sizeHint().height());
    c.belowClient = 0;
    c.statusHeight = Tw(statusBar()->sizeHint().height());
    return c;
}

void MainWindow::FitColumnsToHeadings() {
    // The designed widths are made for a narrower font than most desktops
    // have; a heading is never cut, so a column is widened where its heading
    // needs more.
    auto fit = [this](QTableWidget* grid, const auto& columns, QList<int>& twips) {
        twips.clear();
        const QFontMetrics fm(grid->horizontalHeader()->font());
        const int margin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr,
                                                          grid->horizontalHeader()) +
                           2;
        for (const GridColumn& col : columns) {
            const QString text = QLatin1String(col.header);
            int tw = col.width;
            if (!text.isEmpty()) tw = qMax(tw, Tw(fm.horizontalAdvance(text) + margin) + 15);
            twips << tw;
        }
        for (int c = 0; c < twips.size(); ++c) grid->setColumnWidth(c, Px(twips[c]));
    };
    fit(MainGrid_, MainGridColumns, mainColumnTwips_);
    fit(PlayerDataGrid_, PlayerDataColumns, dataColumnTwips_);
}

bool MainWindow::WidenTreeToCaptions() {
    // The widest caption shown, with the tree's frame and a scroll bar's
    // room, so that no team caption is cut at the opening size.
    // Team captions only: a long opponent's name under an opened team is
    // reached with the tree's scroll bar and never moves the window.
    const int content = TeamTree_->TeamCaptionWidth();
    if (content <= 0) return false;
    const int scroll = TeamTree_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int needed = Tw(content + 2 * TeamTree_->frameWidth() + scroll + 4);
    const int d = qMin(needed, 6000) - layout_.TeamTree.width;
    if (d <= 0) return false;
    layout_.WidenTree(d);
    return true;
}

void MainWindow::SizeForRows(qint16 numOfRows) {
    rowsLaidOut_ = numOfRows;
    WidenTreeToCaptions();
    const int r = GridRowHeight();
    layout_.SetFormSize(numOfRows, r, r, mainColumnTwips_, Chrome());
    ApplyLayout();
    // Made smaller, the window keeps the totals whole and three rows of
    // each grid.
    setMinimumSize(Px(qMax(layout_.MinimumWindowWidth(), layout_.Totlbl[7].right() + 120)),
                   Px(layout_.MinimumWindowHeight(r * 4 + 100)));
    const bool maximised = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    // Once shown, the window keeps its size: another team's players fill
    // the grids it has, and its edges never jump as a team loads.
    if (!maximised && !shownOnce_) {
        QSize want(Px(layout_.windowWidth), Px(layout_.windowHeight));
        // Never larger than the screen the window is on.
        if (QScreen* s = screen()) {
            const QSize room = s->availableGeometry().size() - QSize(16, 48);
            want = want.boundedTo(room).expandedTo(minimumSize());
        }
        resize(want);
    }
    FitToWindow();
}

void MainWindow::FitToWindow() {
    // A side that shows as laid out keeps its twips: converting the pixels
    // back would only add the rounding.
    const int dw = width() == Px(layout_.windowWidth) ? 0 : Tw(width()) - layout_.windowWidth;
    const int dh = height() == Px(layout_.windowHeight) ? 0 : Tw(height()) - layout_.windowHeight;
    if (dw == 0 && dh == 0) return;
    layout_.Stretch(dw, dh);
    ApplyLayout();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FitToWindow();
}

void MainWindow::SetFormSize(qint16 NumOfRows) {
    Traced("SetFormSize", TraceParams({{"NumOfRows", NumOfRows}}), [&] { SizeForRows(NumOfRows); });
}

void MainWindow::HorizontalSep_MouseMove(int button, int, int, int y) {
    if (layout_.MoveHorizontalSep(button, Tw(y))) ApplyLayout();
}

void MainWindow::VerticalSep_MouseMove(int button, int, int x, int) {
    if (layout_.MoveVerticalSep(button, Tw(x))) ApplyLayout();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // Shown without a team (none yet, or the remembered one is gone):
        // no team is chosen, rather than a number nothing stands for.
        if (loadedTeamNo_ == 0) ShowNoTeam();
        if (QScreen* s = screen()) {
            QRect r = frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    }
}

// ---- status bar

void MainWindow::ConfigureMainStatus() {
    Traced("ConfigureMainStatus", QString(), [&] {
        panels_[0]->setText(QStringLiteral("Opponent:"));
        panels_[0]->setFixedWidth(Px(2880));
        struct Panel {
            const char* tip;
            const char* text;
            int width;
        };
        const Panel added[] = {{"Score of Selected Game", "Score:", 2160},
                               {"Win/Loss Record", "Record: 0 - 0 - 0", 2160},
                               {"Point Total for Standings", "Point Total: 0", 0},
                               {"Player Count", "Players: ", 0}};
        for (const Panel& p : added) {
            auto* label = new StatusPanel(QLatin1String(p.text), statusBar());
            label->setObjectName(QStringLiteral("MainStatusPanel%1").arg(panels_.size() + 1));
            label->setToolTip(QLatin1String(p.tip));
            if (p.width)
                label->setFixedWidth(Px(p.width));
            else
                label->setMinimumWidth(Px(1440));
            statusBar()->addWidget(label, p.width ? 0 : 1);
            panels_ << label;
        }
    });
}

void MainWindow::UpdateStatusBar(int lcPanelNo, const QString& lcPanelText) {
    Traced("UpdateStatusBar", TraceParams({{"lcPanelNo", lcPanelNo}, {"lcPanelText", lcPanelText}}),
           [&] {
               if (lcPanelNo < 1 || lcPanelNo > panels_.size())
                   CV_RAISE(Err::IndexOutOfBounds, QStringLiteral("Index out of bounds"));
               panels_[lcPanelNo - 1]->setText(lcPanelText);
           });
}

QString MainWindow::StatusPanelText(int panelNo) const {
    return panelNo >= 1 && panelNo <= panels_.size() ? panels_[panelNo - 1]->text() : QString();
}

int MainWindow::StatusPanelCount() const {
    return int(panels_.size());
}

// ---- logo

void MainWindow::ShowTeamLogo(const QString& path) {
    MainGif_->clear();
    delete logoMovie_;
    logoMovie_ = nullptr;
    if (path.isEmpty()) return;
    auto* movie = new QMovie(path, QByteArray(), this);
    if (movie->isValid()) {
        logoMovie_ = movie;
        MainGif_->setMovie(movie);
        movie->start();
        return;
    }
    delete movie;
    // A picture the movie reader does not take (or no picture at all): the
    // still picture when there is one, else nothing.
    QPixmap still(path);
    if (!still.isNull())
        MainGif_->setPixmap(
            still.scaled(MainGif_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---- grids

void MainWindow::ResetGrid(QTableWidget* grid) {
    grid->setRowCount(1);
    grid->setCurrentCell(0, 0);
    for (int c = 0; c < grid->columnCount(); ++c) {
        auto* item = new QTableWidgetItem;
        if (c == 0) {
            item->setBackground(palette().button());
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            item->setTextAlignment(Qt::AlignCenter);
        }
        grid->setItem(0, c, item);
    }
    if (grid == MainGrid_) grid->item(0, 0)->setData(Qt::UserRole, 0);
    grid->clearSelection();  // the current row is kept, shown once clicked
}

int MainWindow::MainGridRows() const {
    return MainGrid_->rowCount() + 1;
}

int MainWindow::MainGridRowData(int row) const {
    if (row == 0) return 0;
    if (row < 1 || row > MainGrid_->rowCount())
        CV_RAISE(Err::InvalidRow, QStringLiteral("Invalid Row value"));
    QTableWidgetItem* item = MainGrid_->item(row - 1, 0);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

QString MainWindow::MainGridText(int row, int col) const {
    if (row == 0) {
        QTableWidgetItem* h = MainGrid_->horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    QTableWidgetItem* item = MainGrid_->item(row - 1, col);
    return item ? item->text() : QString();
}

QColor MainWindow::MainGridCellColor(int row, int col) const {
    QTableWidgetItem* item = MainGrid_->item(row - 1, col);
    return item ? item->background().color() : QColor();
}

QList<qint16> MainWindow::GridPlayers() const {
    QList<qint16> players;
    for (int row = 1; row < MainGridRows(); ++row) players << qint16(MainGridRowData(row));
    return players;
}

void MainWindow::showGameTable(const GameTable& table) {
    QHash<qint16, const GameTableRow*> byPlayer;
    for (const GameTableRow& r : table.Rows) byPlayer.insert(r.PlayerNo, &r);
    for (int i = 0; i < MainGrid_->rowCount(); ++i) {
        const GameTableRow* r = byPlayer.value(qint16(MainGridRowData(i + 1)));
        if (!r) continue;
        for (int k = 0; k < int(GameTableColumns.size()); ++k) {
            const int col = GameTableColumns[k];
            QTableWidgetItem* item = MainGrid_->item(i, col);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                MainGrid_->setItem(i, col, item);
            }
            if (item->text() != r->Texts.value(k)) item->setText(r->Texts.value(k));
        }
    }
    for (int k = 0; k < table.Totals.size() && k < int(totlablevalue_.size()); ++k)
        totlablevalue_[k]->setText(table.Totals[k]);
}

QString MainWindow::PlayerLabel() const {
    return lblPlayer_->text();
}

void MainWindow::showPlayerHistory(const QString& label, const QList<HistoryLine>& lines) {
    lblPlayer_->setText(label);
    PlayerDataGrid_->setRowCount(qMax(1, int(lines.size())));
    for (int row = 0; row < PlayerDataGrid_->rowCount(); ++row) {
        const HistoryLine line = lines.value(row);
        for (int col = 0; col < PlayerDataGrid_->columnCount(); ++col) {
            if (col == HistorySpacerColumn) continue;
            QTableWidgetItem* item = PlayerDataGrid_->item(row, col);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(col == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                                : Qt::AlignCenter);
                PlayerDataGrid_->setItem(row, col, item);
            }
            item->setText(line.Texts.value(col));
            if (col == 0)
                item->setBackground(line.Separator ? QBrush(HistorySeparatorColor) : QBrush());
        }
    }
}

QString MainWindow::PlayerDataText(int row, int col) const {
    if (row == 0) return PlayerDataGrid_->horizontalHeaderItem(col)->text();
    QTableWidgetItem* item = PlayerDataGrid_->item(row - 1, col);
    return item ? item->text() : QString();
}

QString MainWindow::TeamTotal(int index) const {
    return totlablevalue_.at(index)->text();
}

void MainWindow::showGame(const GameShown& shown) {
    // The commands take the game's opponent with the selection.
    if (shown.OpponentNo) chosen_.OpponentNo = *shown.OpponentNo;
    if (shown.OpponentPanel) UpdateStatusBar(1, *shown.OpponentPanel);
    if (shown.ScorePanel) UpdateStatusBar(2, *shown.ScorePanel);
    if (shown.Commands) EnableGameCommands(shown.Commands->SingleGame, shown.Commands->SendResults);
    showGameTable(shown.Table);
    sayUnreadable(shown.Unreadable);
}

void MainWindow::sayUnreadable(const QStringList& lines) {
    QStringList news;
    for (const QString& line : lines)
        if (!unreadableSaid_.contains(line)) news << line;
    if (news.isEmpty()) return;
    unreadableSaid_ << news;
    prompts().message(QStringLiteral("Unreadable Statistics"),
                      QStringLiteral("Some stored values could not be read. They are left out of "
                                     "what is shown, and a game with an unreadable goal count is "
                                     "shown without its score:\n\n") +
                          news.join(QLatin1Char('\n')),
                      MsgIcon::Warning, MsgButtons::Ok, this);
}

OpenedFor MainWindow::selection() const {
    OpenedFor on = chosen_;
    on.Team = team_;
    on.Team.TeamNo = chosen_.TeamNo;
    return on;
}

void MainWindow::ChooseTeam(qint16 teamNo) {
    chosen_.TeamNo = teamNo;
}

void MainWindow::SelectGame() {
    showGame(corvane::SelectGame(selection(), GridPlayers(), ChosenNodeText(),
                                 [this](const BlockRecord& r) { ShowRecord(r); }));
}

void MainWindow::showChosenGame(const OpenedFor& changed) {
    showGame(ReselectGame(selection(), changed, GridPlayers(), ChosenNodeText(),
                          [this](const BlockRecord& r) { ShowRecord(r); }));
}

void MainWindow::FillPlayerData() {
    const OpenedFor on = selection();
    // The player's name as the player grid shows it.
    QString name;
    for (int row = 1; row < MainGridRows(); ++row)
        if (MainGridRowData(row) == on.PlayerNo) {
            name = MainGridText(row, 0);
            break;
        }
    QStringList unreadable;
    showPlayerHistory(name, PlayerHistory(on, &unreadable));
    sayUnreadable(unreadable);
}

int MainWindow::CurrentGridRow() const {
    const int r = MainGrid_->currentRow();
    return r < 0 ? 0 : r + 1;
}

// ---- team loading

void MainWindow::LoadTeam(qint16 lcTeamNo) {
    if (lcTeamNo == 0) return ShowNoTeam();
    Traced("LoadTeam", TraceParams({{"NumberOfTeam", lcTeamNo}}), [&] {
        chosen_.TeamNo = lcTeamNo;
        SetRegSetting(App.SettingsKeyPath, QStringLiteral("TeamTabNo"), chosen_.TeamNo);
        // The team becomes current only once its settings have been read
        // whole; a bad row leaves the team loaded before in place.
        std::optional<TeamSettings> settings;
        try {
            settings = ReadTeamSettings(chosen_.TeamNo);
        } catch (...) {
            chosen_.TeamNo = loadedTeamNo_;
            throw;
        }
        if (settings) team_ = *settings;
        loadedTeamNo_ = chosen_.TeamNo;
        unreadableSaid_.clear();

        commands_->setGroupEnabled(EnableGroup::FeesManaged, team_.ManageFees);
        commands_->setGroupEnabled(EnableGroup::TournamentPlay, team_.TournamentPlay);
        commands_->setGroupEnabled(EnableGroup::TournamentNode, team_.TournamentPlay);
        commands_->setGroupEnabled(EnableGroup::TeamWebsite, !team_.Website.isEmpty());

        lblPlayer_->clear();
        ResetGrid(MainGrid_);
        ResetGrid(PlayerDataGrid_);
        repaint();

        const QList<PlayerGridRow> rows =
            ReadPlayerRows(chosen_.TeamNo, team_.CutOff, team_.ManageFees);
        UpdateStatusBar(5, QStringLiteral("Player Count: %1").arg(rows.size()));
        SetFormSize(rows.isEmpty() ? 11 : qint16(rows.size()));
        const QBrush face = palette().button();
        for (int i = 0; i < rows.size(); ++i) {
            if (i > 0) {
                MainGrid_->setRowCount(i + 1);
                for (int c = 1; c < MainGrid_->columnCount(); ++c) {
                    auto* cell = new QTableWidgetItem;
                    cell->setTextAlignment(Qt::AlignCenter);
                    MainGrid_->setItem(i, c, cell);
                }
            }
            auto* name = new QTableWidgetItem(rows[i].Text);
            name->setData(Qt::UserRole, int(rows[i].PlayerNo));
            name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            switch (rows[i].Colour) {
                case NameCellColour::Red:
                    name->setBackground(QColor(255, 0, 0));
                    break;
                case NameCellColour::Green:
                    name->setBackground(QColor(0, 255, 0));
                    break;
                case NameCellColour::ButtonFace:
                    name->setBackground(face);
                    break;
            }
            MainGrid_->setItem(i, 0, name);
        }
        MainGrid_->setCurrentCell(0, 1);
        MainGrid_->clearSelection();
        chosen_.GameNo = 0;
        chosen_.PlayerNo = 0;
        DisablePlayerMenus();
        SelectGame();
    });
}

void MainWindow::ShowNoTeam() {
    Traced("ShowNoTeam", QString(), [&] {
        chosen_.TeamNo = 0;
        chosen_.GameNo = 0;
        chosen_.PlayerNo = 0;
        loadedTeamNo_ = 0;
        TeamTree_->setCurrentItem(nullptr);
        commands_->setGroupEnabled(EnableGroup::FeesManaged, false);
        commands_->setGroupEnabled(EnableGroup::TournamentPlay, false);
        commands_->setGroupEnabled(EnableGroup::TournamentNode, false);
        commands_->setGroupEnabled(EnableGroup::TeamWebsite, false);
        lblPlayer_->clear();
        ResetGrid(MainGrid_);
        ResetGrid(PlayerDataGrid_);
        for (QLabel* value : totlablevalue_) value->clear();
        if (panels_.size() >= 5) {
            const QStringList texts{"Opponent:", "Score:", "Record: 0 - 0 - 0", "Point Total: 0",
                                    "Player Count: 0"};
            for (int i = 0; i < 5; ++i) panels_[i]->setText(texts[i]);
        }
        DisablePlayerMenus();
        EnableGameCommands(false, false);
    });
}

// ---- closing

void MainWindow::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // Asked again while a window's question is still open: this close waits.
    if (closing_) {
        Cancel = 1;
        return;
    }
    closing_ = true;
    bool allClosed = false;
    Traced("Form_QueryUnload", TraceParams({{"Cancel", Cancel}, {"UnloadMode", UnloadMode}}),
           [&] { allClosed = CloseOtherWindows(); });
    // A window that stayed, or an error on the way, leaves the windows not
    // yet closed open, this one too.
    if (!allClosed) Cancel = 1;
    closing_ = false;
}

bool MainWindow::CloseOtherWindows() {
    // Each window goes through its own close handling. One that stays on the
    // screen keeps the coach's work (he answered Cancel, or its save failed)
    // and stops the exit there. A hidden window holds nothing he can see.
    // Windows marked as changed are asked first, so that one that stays
    // leaves the unchanged windows open too.
    QList<QWidget*> windows = QApplication::topLevelWidgets();
    std::stable_partition(windows.begin(), windows.end(),
                          [](const QWidget* w) { return IsDirty(w); });
    for (QWidget* w : windows) {
        if (w == this || !w->isWindow() || w->inherits("QMenu")) continue;
        QPointer<QWidget> guard(w);
        if (!w->close() && guard && w->isVisible()) return false;
    }
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    int cancel = 0;
    Form_QueryUnload(cancel, 0);
    if (cancel) {
        event->ignore();
        return;
    }
    SetMainView(nullptr);
    event->accept();
}

}  // namespace corvane
