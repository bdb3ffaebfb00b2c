#pragma once
// A stand-in main window for the team windows' tests: its tree holds one
// node per visible team, captioned as the real tree captions it, and it
// counts what the team windows ask of it.
#include <QMap>
#include <QSqlQuery>

#include "foundation/database/dataaccess.h"
#include "quietmainview.h"
#include "teams/teamrecord.h"

namespace corvane::test {

class FakeMainView : public QuietMainView {
public:
    QMap<QString, QString> tree;  // key -> text
    QString selected;
    int rebuilds = 0;
    QList<qint16> loads;
    qint16 chosenTeam = 0;  // the team the window shows, as LoadTeam leaves it

    std::optional<TreeNode> Node(const QString& key) const override {
        const QString k = key.isEmpty() ? selected : key;
        if (!tree.contains(k)) return std::nullopt;
        return TreeNode{k, tree.value(k)};
    }
    bool NodeExists(const QString& key) const { return tree.contains(key); }
    QString NodeText(const QString& key) const { return tree.value(key); }
    void SetNodeText(const QString& key, const QString& text) override { tree[key] = text; }
    void SelectNode(const QString& key) { selected = key; }
    bool SetTeamTabs(const QString& selectKey = QString()) override {
        ++rebuilds;
        tree.clear();
        selected.clear();
        QSqlQuery q = Exec(
            "SELECT TeamNo, TeamName, AgeDivision, Sex, Season FROM Teams "
            "WHERE Visible = 1 ORDER BY StartDate");
        while (q.next())
            tree["Team" + q.value(0).toString()] =
                TeamCaption(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString());
        if (selectKey.isEmpty() || !tree.contains(selectKey)) return false;
        selected = selectKey;
        return true;
    }
    void LoadTeam(qint16 lcTeamNo) override {
        loads << lcTeamNo;
        chosenTeam = lcTeamNo;
    }
};

}  // namespace corvane::test
