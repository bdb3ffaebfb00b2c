#pragma once
// Opening the main window on a fixture database the way the start-up does:
// register the commands' windows, create it, build the status panels, fill the tree, select and
// load the last used team.
#include <QCoreApplication>
#include <QEvent>
#include <QTreeWidgetItem>

#include "app/registrations.h"
#include "foundation/database/settings.h"
#include "foundation/database/treekeys.h"
#include "foundation/state.h"
#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/mainwindow.h"

namespace corvane::test {

inline MainWindow* OpenMainForm(qint16 teamNo = 1) {
    App.SettingsKeyPath = QLatin1String(DefaultSettingsKeyPath);
    CreateRegKey(App.SettingsKeyPath);
    RegisterAllCommands();
    MainWindow* f = MainWindow::instance();
    f->ConfigureMainStatus();
    f->SetTeamTabs();
    f->ChooseTeam(teamNo);
    if (f->NodeExists(TeamNodeKey(teamNo))) f->SelectNode(TeamNodeKey(teamNo));
    f->LoadTeam(teamNo);
    return f;
}

inline void CloseMainForm() {
    if (MainWindow::exists()) MainWindow::instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Makes the node visible, so that a click can reach it, and answers a
// point on it.
inline QPoint NodePoint(MainWindow* f, const QString& key) {
    QTreeWidgetItem* item = f->TeamTree()->Item(key);
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
    f->TeamTree()->scrollToItem(item);
    // Near the start of the node's text: a long node is wider than the tree.
    const QRect r = f->TeamTree()->visualItemRect(item);
    return QPoint(r.left() + qMin(r.width() / 2, 24), r.center().y());
}

}  // namespace corvane::test
