/*
 * Turns the command table into menus, pop-up menus and a toolbar, and keeps every bound action's
 * enabled state in step with what was asked and what can run. Building fills the shared hashes:
 * names to actions, actions to their Bound record, entries to the submenu or button that holds
 * them. Later requests go through want(), which stores the wish, to apply(), which works out the
 * real state and passes a change up to the holder. A triggered action goes to run(), which asks
 * for the selection at that moment. A change of the registered openers comes back in through
 * applyAvailability().
 */
#include "mainwindow/qtcommands.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "commands/commandregistry.h"
#include "foundation/qtresources.h"
#include "foundation/trace.h"
#include "mainwindow/commandrunner.h"
#include "mainwindow/helpbrowser.h"

namespace corvane {

CommandSet::CommandSet(QMainWindow* window, SelectionSource selection)
    : QObject(window), window_(window), selection_(std::move(selection)) {
    setObjectName(QStringLiteral("CommandSet"));
    InitProgramResources();
    buildMenus(window);
    buildToolBar(window);
    // bind() settles an entry before its holder is recorded, so an entry greyed there has not
    // reached its submenu or button. This pass catches up once all menus are filled.
    applyContainers();
    watch_ = WatchOpeners([this] { applyAvailability(); });
}

CommandSet::~CommandSet() {
    // The watcher's callback captures this, so it must be gone before the object is.
    UnwatchOpeners(watch_);
}

QAction* CommandSet::bind(QAction* action, const Command& command, EnableGroup group,
                          const QString& params) {
    // The action's present state becomes the first wish, which for a newly made action is enabled.
    bound_.insert(action, Bound{command, group, params, action->isEnabled()});
    connect(action, &QAction::triggered, this, [this, action] { run(action); });
    // Whoever switches it, it stays off while nothing is registered to run.
    connect(action, &QAction::enabledChanged, this, [this, action](bool on) {
        // Changes made by apply() are not wishes. Without this test, greying an action for want of
        // an opener would store wanted = false, and registering the opener later would not enable
        // it. A setEnabled from elsewhere does get through and counts as a request.
        if (applying_) return;
        const auto it = bound_.find(action);
        if (it == bound_.end()) return;
        it->wanted = on;
        if (on && !CommandAvailable(it->command)) apply(action, *it);
        if (QAction* holder = holder_.value(action)) apply(holder, bound_.value(holder));
    });
    apply(action, bound_.value(action));
    return action;
}

// An action is on when it is wanted, its command is available and, for a container, at least one
// entry is usable. A change climbs from entry to submenu to the submenu around it; it ends below
// the top-level menus, which are never recorded as holders.
void CommandSet::apply(QAction* action, const Bound& b) {
    const bool on = b.wanted && CommandAvailable(b.command) &&
                    (!containers_.contains(action) || anyEntryEnabled(action));
    // Stopping when nothing changed also ends the climb, since the holder then has nothing new to
    // take in.
    if (action->isEnabled() == on) return;
    applying_ = true;
    action->setEnabled(on);
    applying_ = false;
    // The submenu or button that holds it may change with it.
    if (QAction* holder = holder_.value(action)) apply(holder, bound_.value(holder));
}

void CommandSet::holds(QAction* container, QMenu* menu) {
    containers_.insert(container, menu);
    // A record already there is kept: buildMenus may have stored the submenu's group, and bind()
    // the Print button's command.
    if (!bound_.contains(container)) bound_.insert(container, Bound{});
}

bool CommandSet::anyEntryEnabled(QAction* container) const {
    const QMenu* menu = containers_.value(container);
    if (!menu) return true;
    // Separators are skipped because they are enabled actions themselves; one of them would keep a
    // menu of greyed entries alive.
    for (const QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible() && a->isEnabled()) return true;
    return false;
}

void CommandSet::applyContainers() {
    // Innermost first: a submenu's state is an entry of the one around it,
    // which apply() passes on by itself.
    for (auto it = containers_.cbegin(); it != containers_.cend(); ++it)
        apply(it.key(), bound_.value(it.key()));
}

// The wish is stored even when the command cannot run now, so applyAvailability() can honour it
// later. Actions without a record, such as separators, are switched directly.
void CommandSet::want(QAction* action, bool on) {
    const auto it = bound_.find(action);
    if (it == bound_.end()) {
        action->setEnabled(on);
        return;
    }
    it->wanted = on;
    apply(action, *it);
}

void CommandSet::applyAvailability() {
    for (auto it = bound_.cbegin(); it != bound_.cend(); ++it) apply(it.key(), *it);
    applyContainers();
}

void CommandSet::buildMenus(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    for (const MenuSpec& menu : CommandMenus()) {
        auto* top = new QMenu(menu.caption, window);
        top->setObjectName(menu.name);
        top->menuAction()->setObjectName(menu.name);
        menus_.insert(menu.name, top);
        actions_.insert(menu.name, top->menuAction());
        if (!menu.popup) bar->addMenu(top);

        QList<QMenu*> levels{top};  // the menu at each depth
        for (const MenuItem& it : menu.items) {
            // levels[d] is the menu that takes items of depth d. After a submenu at depth 0 the
            // list holds two menus, so a depth 1 item lands in the submenu; the next depth 0 item
            // cuts the list back to one and lands in the top menu. An item may go one level deeper
            // only right after a Submenu item, as resizing further would add null menus.
            levels.resize(it.depth + 1);
            QMenu* parent = levels[it.depth];
            QAction* a = nullptr;
            switch (it.kind) {
                case ItemKind::Separator:
                    a = parent->addSeparator();
                    break;
                case ItemKind::Submenu: {
                    auto* sub = parent->addMenu(it.caption);
                    sub->setObjectName(it.name);
                    menus_.insert(it.name, sub);
                    levels.append(sub);
                    a = sub->menuAction();
                    // A submenu has no command of its own; the record lets setGroupEnabled() find
                    // it by group.
                    if (it.group != EnableGroup::Always) bound_.insert(a, Bound{{}, it.group, {}});
                    holds(a, sub);
                    break;
                }
                case ItemKind::Command:
                    a = parent->addAction(it.caption);
                    bind(a, it.command, it.group, {});
                    break;
            }
            a->setObjectName(it.name);
            if (parent != top && !a->isSeparator()) holder_.insert(a, parent->menuAction());
            // This has to follow bind(), which would otherwise record the action as wanted. Going
            // through want() also keeps it off when an opener is registered later.
            if (it.startsDisabled) want(a, false);
            actions_.insert(it.name, a);
        }
    }
}

void CommandSet::buildToolBar(QMainWindow* window) {
    toolBar_ = new QToolBar(window);
    toolBar_->setObjectName(QStringLiteral("MainTB"));
    toolBar_->setWindowTitle(QStringLiteral("Toolbar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(32, 32));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    window->addToolBar(Qt::TopToolBarArea, toolBar_);

    for (const ToolButtonSpec& button : ToolbarButtons()) {
        if (button.style == ButtonStyle::Separator) {
            toolBar_->addSeparator();
            continue;
        }
        auto* a = new QAction(QIcon(ToolbarPicturePath(button.picture)), button.toolTip, toolBar_);
        a->setObjectName(ToolbarActionName(button.key));
        a->setToolTip(button.toolTip);
        a->setData(button.key);
        // The trace parameters are stored with the command, and run() passes them on each time the
        // button is chosen.
        bind(a, button.command, button.group, TraceParams({{"Button", button.key}}));
        actions_.insert(a->objectName(), a);
        if (button.style == ButtonStyle::Button) {
            toolBar_->addAction(a);
            continue;
        }
        // The drop-down button: its face runs the button's own (empty)
        // command, its list the printouts.
        auto* list = new QMenu(window);
        list->setObjectName(QStringLiteral("MainTB_PrintMenu"));
        menus_.insert(list->objectName(), list);
        for (const DropDownEntry& e : PrintEntries()) {
            if (e.text == QLatin1String("-")) {
                list->addSeparator();
                continue;
            }
            QAction* ea = list->addAction(e.text);
            ea->setObjectName(PrintEntryActionName(e.key));
            ea->setData(e.key);
            bind(ea, e.command, e.group, TraceParams({{"ButtonMenu", e.key}}));
            actions_.insert(ea->objectName(), ea);
            // Entries name the button's action as their holder, so the Print button greys with its
            // last usable entry and comes back with the first.
            holder_.insert(ea, a);
        }
        holds(a, list);
        printButton_ = new QToolButton(toolBar_);
        printButton_->setObjectName(QStringLiteral("MainTB_PrintButton"));
        // The button follows its default action's enabled state, so apply() needs to switch only
        // the action.
        printButton_->setDefaultAction(a);
        printButton_->setMenu(list);
        // This mode separates the face, which triggers the default action, from the arrow, which
        // opens the list.
        printButton_->setPopupMode(QToolButton::MenuButtonPopup);
        printButton_->setIconSize(QSize(32, 32));
        printButton_->setToolButtonStyle(Qt::ToolButtonIconOnly);
        toolBar_->addWidget(printButton_);
    }
}

QAction* CommandSet::action(const QString& name) const {
    return actions_.value(name);
}
QAction* CommandSet::button(const QString& key) const {
    return actions_.value(ToolbarActionName(key));
}
QAction* CommandSet::printEntry(const QString& key) const {
    return actions_.value(PrintEntryActionName(key));
}
QMenu* CommandSet::menu(const QString& name) const {
    return menus_.value(name);
}

void CommandSet::setGroupEnabled(EnableGroup group, bool on) {
    // Recorded before any switching, so groupRequested() reports the request even if no action
    // could follow it.
    requested_.insert(group, on);
    // want() changes records in place and adds none, which keeps this iterator valid; nothing
    // called from the loop may insert into bound_.
    for (auto it = bound_.cbegin(); it != bound_.cend(); ++it) {
        if (it->group != group) continue;
        if (group == EnableGroup::FeesManaged)
            it.key()->setVisible(on);
        else
            want(it.key(), on);
    }
    // Shown or hidden entries change what their submenus hold.
    if (group == EnableGroup::FeesManaged) applyContainers();
}

std::optional<bool> CommandSet::groupRequested(EnableGroup group) const {
    const auto it = requested_.constFind(group);
    if (it == requested_.cend()) return std::nullopt;
    return *it;
}

// A key starting with G shows TreeGameTourny only when the parent's key starts with R; other keys
// that get this menu always show it. Only the G case asks gameHasResult, and an empty function
// counts as no result; other keys leave the send-results items as they were.
QMenu* CommandSet::prepareTreePopup(const QString& nodeKey, const QString& parentKey,
                                    const std::function<bool()>& gameHasResult) {
    const QString name = TreePopupFor(nodeKey);
    if (name.isEmpty()) return nullptr;
    if (name == QLatin1String("TreeGameMnu")) {
        if (nodeKey.startsWith(QLatin1Char('G'))) {
            action("TreeGameTourny")->setVisible(parentKey.startsWith(QLatin1Char('R')));
            const bool result = gameHasResult && gameHasResult();
            want(action("GameSendResults"), result);
            want(action("mGameSendResults"), result);
        } else {
            action("TreeGameTourny")->setVisible(true);
        }
    }
    return menu(name);
}

void CommandSet::run(QAction* action) {
    const auto it = bound_.constFind(action);
    if (it == bound_.cend()) return;
    // The selection is read now rather than when the menus were built; without a source the
    // command runs on a default OpenedFor.
    RunCommand(it->command, window_, selection_ ? selection_() : OpenedFor{}, &HelpBrowser::Open,
               it->params);
}

}  // namespace corvane
