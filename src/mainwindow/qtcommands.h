#pragma once
// Builds the main window's commands on a QMainWindow from the command table:
// the menu bar (File, Team, Game, Player, Tools, Help), the four pop-up menus
// (kept out of the menu bar), and the toolbar MainTB with the drop-down list
// of its "Print" button. Every item is one QAction named as in the table
// (window->findChild<QAction*>("DataSetupGame")); toolbar buttons and
// drop-down entries are named by ToolbarActionName and PrintEntryActionName.
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "commands/commandtable.h"
#include "foundation/openedfor.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace corvane {

class CommandSet : public QObject {
    Q_OBJECT
public:
    // What the coach has chosen when a command is chosen.
    using SelectionSource = std::function<OpenedFor()>;
    // Builds everything on window, which owns the widgets and this object
    // and is the parent handed to the openers of its commands; each command
    // runs on what selection answers when it is chosen.
    CommandSet(QMainWindow* window, SelectionSource selection);
    ~CommandSet() override;

    // A menu item, submenu or top-level menu by objectName; nullptr if none.
    QAction* action(const QString& name) const;
    QAction* button(const QString& key) const;
    QAction* printEntry(const QString& key) const;
    // A top-level menu, submenu or pop-up menu by objectName.
    QMenu* menu(const QString& name) const;
    QToolBar* toolBar() const { return toolBar_; }
    QToolButton* printButton() const { return printButton_; }

    // Switches every item, button and entry of the group: enables or
    // disables it, or for FeesManaged shows or hides it. A command with no
    // opener registered stays disabled whatever is asked, and is enabled as
    // last asked once one is registered.
    void setGroupEnabled(EnableGroup group, bool on);
    // What setGroupEnabled was last asked for the group, whatever the
    // availability of its commands made of it; nothing before the first ask.
    std::optional<bool> groupRequested(EnableGroup group) const;

    // Before a right click on the tree: readies the pop-up menu for the
    // selected node (key, and its parent's key) and returns it, or nullptr
    // for a detail node. For a game node it hides "Tournament Bracket" and
    // sets both send-results items from gameHasResult (CheckGameStatus); for
    // a round node it shows "Tournament Bracket". The caller pops it up at
    // the pointer.
    QMenu* prepareTreePopup(const QString& nodeKey, const QString& parentKey,
                            const std::function<bool()>& gameHasResult);

    // Runs the command behind an action as if it had been chosen.
    void run(QAction* action);

private:
    struct Bound {
        Command command;
        EnableGroup group = EnableGroup::Always;
        QString params;
        bool wanted = true;  // enabled as last asked, whatever is available
    };
    QAction* bind(QAction* action, const Command& command, EnableGroup group,
                  const QString& params);
    // Asks for the action enabled or not; it is, when its command is available.
    void want(QAction* action, bool on);
    void apply(QAction* action, const Bound& b);
    // A submenu or the Print button with its list: greyed while every entry
    // of its menu is greyed or hidden.
    void holds(QAction* container, QMenu* menu);
    bool anyEntryEnabled(QAction* container) const;
    void applyContainers();
    // After the registered openers changed.
    void applyAvailability();
    void buildMenus(QMainWindow* window);
    void buildToolBar(QMainWindow* window);

    QMainWindow* window_;
    SelectionSource selection_;
    int watch_ = 0;
    bool applying_ = false;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QAction*, Bound> bound_;
    QHash<EnableGroup, bool> requested_;
    QHash<QAction*, QMenu*> containers_;  // submenu or button -> its entries
    QHash<QAction*, QAction*> holder_;    // entry -> the submenu or button
    QToolBar* toolBar_ = nullptr;
    QToolButton* printButton_ = nullptr;
};

}  // namespace corvane
