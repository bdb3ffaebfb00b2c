#pragma once
// The tree of teams the game tests paint on: the main window's own tree
// control, filled by the main window's own builders. Building it scores the
// games it adds, as the tree does: a test that wants the scoring itself to
// paint builds the tree before it enters the statistics.
#include <QSignalSpy>
#include <QStringList>

#include "foundation/database/treekeys.h"
#include "mainwindow/keyedtreewidget.h"
#include "mainwindow/qttreepaint.h"

namespace corvane::test {

// Every visible team with its whole branch, as the main window builds it.
inline void BuildTeamTree(KeyedTreeWidget& tree) {
    tree.SetKeyOwner(OwningTeamKey);
    SetTeamTabs(tree);
    tree.Keys();  // every branch added now, not when first asked for
}

// The nodes whose text or picture the tree shows anew, in the order they
// changed, as long as the object lives.
class NodeWrites {
public:
    explicit NodeWrites(KeyedTreeWidget& tree) : spy_(&tree, &QTreeWidget::itemChanged) {}
    QStringList keys() const {
        QStringList out;
        for (const QList<QVariant>& signal : spy_)
            out << KeyedTreeWidget::KeyOf(signal.at(0).value<QTreeWidgetItem*>());
        return out;
    }
    void clear() { spy_.clear(); }

private:
    QSignalSpy spy_;
};

}  // namespace corvane::test
