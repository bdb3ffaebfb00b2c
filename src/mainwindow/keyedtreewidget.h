#pragma once
// The tree of teams: a QTreeWidget whose nodes are found by unique keys,
// with a tag and a picture key per node. A click on a node reports it after
// it has become the selected node; a right press on a node first makes it
// the selected node and reports it as clicked, then reports the button; a
// right press beside every node leaves the selection alone. In-place editing
// reports its start and its confirmed end.
#include <QHash>
#include <QTreeWidget>
#include <functional>

#include "mainwindow/treenodes.h"

namespace corvane {

class KeyedTreeWidget : public QTreeWidget, public TreeNodes {
    Q_OBJECT
public:
    explicit KeyedTreeWidget(QWidget* parent = nullptr);

    void Clear() override;
    void AddNode(const QString& parentKey, const QString& key, const QString& text,
                 const QString& image, const QString& selectedImage = QString()) override;
    void RemoveChildren(const QString& key) override;
    bool Exists(const QString& key) const override;
    int ChildCount(const QString& key) const override;
    QString ParentKey(const QString& key) const override;
    QString Text(const QString& key) const override;
    void SetText(const QString& key, const QString& text) override;
    QVariant Tag(const QString& key) const override;
    void SetTag(const QString& key, const QVariant& tag) override;
    QString Image(const QString& key) const override;
    void SetImage(const QString& key, const QString& image) override;
    QString SelectedKey() const override;
    void Select(const QString& key) override;
    void DeferChildren(const QString& key, std::function<void()> build) override;

    // Names the node whose deferred children would hold a key the tree does
    // not hold yet (for the tree of teams: the key's team node).
    void SetKeyOwner(std::function<QString(const QString&)> owner);
    // The most characters an in-place edit of the node may hold (0: no limit).
    void SetLabelWidth(std::function<int(const QString& key)> width);
    int LabelWidth(const QString& key) const { return labelWidth_ ? labelWidth_(key) : 0; }
    // The width in pixels that the widest node shown needs, indentation and
    // picture included.
    int CaptionWidth() const { return sizeHintForColumn(0); }
    // The same for the top-level nodes alone.
    int TeamCaptionWidth() const;
    // Whether the node's children are still to be built.
    bool Deferred(const QString& key) const { return deferred_.contains(key); }
    // Every key in tree order, top to bottom, deferred children included.
    QStringList Keys() const;
    QTreeWidgetItem* Item(const QString& key) const;
    static QString KeyOf(const QTreeWidgetItem* item);

signals:
    void nodeClicked(const QString& key);
    // The keyboard (arrows, Home/End, the page keys, a typed letter) moved
    // the highlight to the node.
    void nodeReached(const QString& key);
    // button: 1 left, 2 right, 4 middle, as a set; x and y in pixels.
    void mouseDown(int button, int shift, int x, int y);
    void beforeLabelEdit(const QString& key);
    void afterLabelEdit(const QString& key, const QString& newText);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The node of the key, building the deferred children that hold it.
    QTreeWidgetItem* Find(const QString& key) const;
    QTreeWidgetItem* Need(const QString& key) const;
    // Adds the node's deferred children now; false when it had none waiting.
    bool BuildDeferred(const QString& key);
    void Forget(QTreeWidgetItem* item);
    void ShowIcon(QTreeWidgetItem* item, bool selected);
    QHash<QString, QTreeWidgetItem*> nodes_;
    QHash<QString, std::function<void()>> deferred_;
    std::function<QString(const QString&)> owner_;
    std::function<int(const QString&)> labelWidth_;
};

// The mouse button set and shift state of a Qt event, as the older form kept
// them (1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt).
int ButtonSet(Qt::MouseButtons buttons);
int ShiftState(Qt::KeyboardModifiers mods);

}  // namespace corvane
