/*
 * Extends the Qt tree so that nodes are addressed by string key. nodes_ maps each key to its item,
 * and AddNode, RemoveChildren and Clear keep that map in step with the items. A branch can be
 * registered with DeferChildren and is built later, when it is expanded or when a call needs its
 * nodes; Find learns from the key owner function which branch that is. Clicks, keyboard moves and
 * label edits go out as signals that carry the key, not the item.
 */
#include "mainwindow/keyedtreewidget.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>

#include "foundation/database/treekeys.h"
#include "foundation/errors.h"
#include "mainwindow/qticons.h"

namespace corvane {

namespace {

// Roles of their own let the edit delegate read the key through a model index, without knowing the
// item class.
constexpr int KeyRole = Qt::UserRole;
constexpr int TagRole = Qt::UserRole + 1;
constexpr int ImageRole = Qt::UserRole + 2;
constexpr int SelectedImageRole = Qt::UserRole + 3;

// A node keeps its key, tag and picture keys as members and draws its icon
// from the picture list when asked: a rebuild fills thousands of nodes.
class KeyedItem : public QTreeWidgetItem {
public:
    KeyedItem(const QString& key, const QString& text, const QString& image,
              const QString& selectedImage)
        : key_(key), image_(image), selectedImage_(selectedImage) {
        // Label editing needs this flag; Qt does not set it on new items.
        setFlags(flags() | Qt::ItemIsEditable);
        setText(0, text);
    }
    QVariant data(int column, int role) const override {
        if (column == 0) {
            switch (role) {
                case KeyRole:
                    return key_;
                case TagRole:
                    return tag_;
                case ImageRole:
                    return image_;
                case SelectedImageRole:
                    return selectedImage_;
                case Qt::DecorationRole:
                    // The selected picture is used only when the node has one; otherwise the plain
                    // picture stays in both states.
                    return FolderImages().value(
                        selected_ && !selectedImage_.isEmpty() ? selectedImage_ : image_);
                default:
                    break;
            }
        }
        return QTreeWidgetItem::data(column, role);
    }
    // Key and tag are not drawn, so changing them tells no view; a new picture does. Writing
    // KeyRole does not update nodes_, so the key of a node in the tree must stay as AddNode set
    // it.
    void setData(int column, int role, const QVariant& value) override {
        if (column == 0) {
            switch (role) {
                case KeyRole:
                    key_ = value.toString();
                    return;
                case TagRole:
                    tag_ = value;
                    return;
                case ImageRole:
                    image_ = value.toString();
                    emitDataChanged();
                    return;
                case SelectedImageRole:
                    selectedImage_ = value.toString();
                    emitDataChanged();
                    return;
                default:
                    break;
            }
        }
        QTreeWidgetItem::setData(column, role, value);
    }
    void showSelected(bool selected) {
        if (selected_ == selected) return;
        selected_ = selected;
        emitDataChanged();
    }

private:
    QString key_, image_, selectedImage_;
    QVariant tag_;
    bool selected_ = false;
};

// Reports the start of an edit and its confirmed end to the tree.
class LabelEditDelegate : public QStyledItemDelegate {
public:
    explicit LabelEditDelegate(KeyedTreeWidget* tree) : QStyledItemDelegate(tree), tree_(tree) {}
    // The signal goes out before the editor exists. A label width of zero or less leaves the
    // editor's own limit in place.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QString key = index.data(KeyRole).toString();
        emit tree_->beforeLabelEdit(key);
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const int width = tree_->LabelWidth(key);
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && width > 0)
            line->setMaxLength(width);
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // The key is taken first and the text read back after the write, so listeners find the new
        // caption already in the tree. An edit given up with Escape does not come here, so
        // beforeLabelEdit can go without an afterLabelEdit.
        const QString key = index.data(KeyRole).toString();
        QStyledItemDelegate::setModelData(editor, model, index);
        emit tree_->afterLabelEdit(key, index.data(Qt::DisplayRole).toString());
    }

private:
    KeyedTreeWidget* tree_;
};

}  // namespace

// The buttons add up as bits: left and right together give 3.
int ButtonSet(Qt::MouseButtons buttons) {
    int b = 0;
    if (buttons & Qt::LeftButton) b |= 1;
    if (buttons & Qt::RightButton) b |= 2;
    if (buttons & Qt::MiddleButton) b |= 4;
    return b;
}

// The same scheme for the modifier keys: Shift with Alt gives 5.
int ShiftState(Qt::KeyboardModifiers mods) {
    int s = 0;
    if (mods & Qt::ShiftModifier) s |= 1;
    if (mods & Qt::ControlModifier) s |= 2;
    if (mods & Qt::AltModifier) s |= 4;
    return s;
}

KeyedTreeWidget::KeyedTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the platform's edit key starts an edit; a double click does not.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setContextMenuPolicy(Qt::NoContextMenu);
    // A node wider than the tree shows its whole text, reached with the
    // horizontal scroll bar, not cut short.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setItemDelegate(new LabelEditDelegate(this));
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { emit nodeClicked(KeyOf(item)); });
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { BuildDeferred(KeyOf(item)); });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
                if (before) ShowIcon(before, false);
                if (now) ShowIcon(now, true);
            });
}

void KeyedTreeWidget::SetLabelWidth(std::function<int(const QString&)> width) {
    labelWidth_ = std::move(width);
}

QString KeyedTreeWidget::KeyOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, KeyRole).toString() : QString();
}

QTreeWidgetItem* KeyedTreeWidget::Item(const QString& key) const {
    return Find(key);
}

// Tries the map first, then asks owner_ which branch the key belongs to, builds that one if it is
// still due and looks again. A key found neither way gives nullptr, which Need turns into an
// error.
QTreeWidgetItem* KeyedTreeWidget::Find(const QString& key) const {
    if (QTreeWidgetItem* item = nodes_.value(key)) return item;
    if (deferred_.isEmpty() || !owner_) return nullptr;
    // Asking for a node is a need of the branch that holds it. Lookups stay
    // const to their callers; building the branch only adds what was due.
    const QString owner = owner_(key);
    if (owner.isEmpty() || owner == key) return nullptr;
    if (!const_cast<KeyedTreeWidget*>(this)->BuildDeferred(owner)) return nullptr;
    return nodes_.value(key);
}

QTreeWidgetItem* KeyedTreeWidget::Need(const QString& key) const {
    QTreeWidgetItem* item = Find(key);
    if (!item) CV_RAISE(Err::ElementNotFound, QStringLiteral("Element not found"));
    return item;
}

void KeyedTreeWidget::SetKeyOwner(std::function<QString(const QString&)> owner) {
    owner_ = std::move(owner);
}

// The node must exist already. A second call for the same key replaces the earlier build. The
// indicator is forced on because a node without children would otherwise offer nothing to expand.
void KeyedTreeWidget::DeferChildren(const QString& key, std::function<void()> build) {
    QTreeWidgetItem* item = Need(key);
    deferred_.insert(key, std::move(build));
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

// Answers whether something was due. A build that adds children through AddNode comes back here
// for the same key; with the entry already gone, that inner call returns false and the recursion
// ends.
bool KeyedTreeWidget::BuildDeferred(const QString& key) {
    const auto it = deferred_.find(key);
    if (it == deferred_.end()) return false;
    // Taken out first: the build looks its own new nodes up.
    const std::function<void()> build = std::move(it.value());
    deferred_.erase(it);
    if (QTreeWidgetItem* item = nodes_.value(key))
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    build();
    return true;
}

// The tables go first, so that a lookup made while the items are being deleted cannot return a
// dead pointer.
void KeyedTreeWidget::Clear() {
    deferred_.clear();
    nodes_.clear();
    clear();
    setCurrentItem(nullptr);
}

// An empty parentKey makes a top-level node. The key is tested twice because finding the parent or
// building its due children may itself add a node with this key.
void KeyedTreeWidget::AddNode(const QString& parentKey, const QString& key, const QString& text,
                              const QString& image, const QString& selectedImage) {
    if (nodes_.contains(key)) RaiseKeyNotUnique();
    QTreeWidgetItem* parent = parentKey.isEmpty() ? nullptr : Need(parentKey);
    // A child joins after the children that were still due, as it would
    // have had they been built at once.
    if (parent) BuildDeferred(parentKey);
    if (nodes_.contains(key)) RaiseKeyNotUnique();
    // Filled in before it joins the tree, so that the view hears of it once.
    auto* item = new KeyedItem(key, text, image, selectedImage);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    nodes_.insert(key, item);
}

// Only drops keys from the map, children before parents. It must run while the items still exist,
// since the keys are read from them.
void KeyedTreeWidget::Forget(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) Forget(item->child(i));
    nodes_.remove(KeyOf(item));
}

void KeyedTreeWidget::RemoveChildren(const QString& key) {
    QTreeWidgetItem* node = Need(key);
    // Children still due are removed before they were ever built.
    if (deferred_.remove(key))
        node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // The first child is taken until none is left, as each removal shifts the rest. The current
    // item is cleared while the child still exists; takeChild then hands over ownership, so the
    // delete frees the whole subtree.
    while (node->childCount() > 0) {
        QTreeWidgetItem* child = node->child(0);
        Forget(child);
        if (currentItem() && (currentItem() == child || child->isSelected()))
            setCurrentItem(nullptr);
        delete node->takeChild(0);
    }
    // A selected descendant went with its subtree.
    if (!currentItem() || !nodes_.contains(KeyOf(currentItem()))) setCurrentItem(nullptr);
}

bool KeyedTreeWidget::Exists(const QString& key) const {
    return Find(key) != nullptr;
}
// Due children are built first; otherwise a branch not yet expanded would count as empty.
int KeyedTreeWidget::ChildCount(const QString& key) const {
    QTreeWidgetItem* item = Need(key);
    const_cast<KeyedTreeWidget*>(this)->BuildDeferred(key);
    return item->childCount();
}
QString KeyedTreeWidget::ParentKey(const QString& key) const {
    return KeyOf(Need(key)->parent());
}
QString KeyedTreeWidget::Text(const QString& key) const {
    return Need(key)->text(0);
}
void KeyedTreeWidget::SetText(const QString& key, const QString& text) {
    Need(key)->setText(0, text);
}
QVariant KeyedTreeWidget::Tag(const QString& key) const {
    return Need(key)->data(0, TagRole);
}
void KeyedTreeWidget::SetTag(const QString& key, const QVariant& tag) {
    Need(key)->setData(0, TagRole, tag);
}
QString KeyedTreeWidget::Image(const QString& key) const {
    return Need(key)->data(0, ImageRole).toString();
}
void KeyedTreeWidget::SetImage(const QString& key, const QString& image) {
    QTreeWidgetItem* item = Need(key);
    item->setData(0, ImageRole, image);
    ShowIcon(item, item == currentItem());
}

// The cast rests on AddNode making each node a KeyedItem; an item of another class put into the
// tree would break it.
void KeyedTreeWidget::ShowIcon(QTreeWidgetItem* item, bool selected) {
    static_cast<KeyedItem*>(item)->showSelected(selected);
}

// An item can be current in Qt without being selected, in which case nothing counts as chosen.
QString KeyedTreeWidget::SelectedKey() const {
    QTreeWidgetItem* item = currentItem();
    return item && item->isSelected() ? KeyOf(item) : QString();
}

// Makes the node both current and selected, the state SelectedKey asks for, without sending
// nodeClicked.
void KeyedTreeWidget::Select(const QString& key) {
    QTreeWidgetItem* item = Need(key);
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

// The widest top-level row plus one indentation step when the root is decorated: 120 with an
// indentation of 20 gives 140. Deeper nodes are not measured, and an empty tree gives 0.
int KeyedTreeWidget::TeamCaptionWidth() const {
    int widest = 0;
    for (int i = 0; i < topLevelItemCount(); ++i)
        widest = std::max(widest, sizeHintForIndex(indexFromItem(topLevelItem(i))).width());
    return widest > 0 ? widest + (rootIsDecorated() ? indentation() : 0) : 0;
}

// Builds each branch still due, then lists the keys depth first, a parent before its children. The
// loop takes the first entry anew each time because a build changes deferred_ and may add to it.
QStringList KeyedTreeWidget::Keys() const {
    auto* self = const_cast<KeyedTreeWidget*>(this);
    while (!deferred_.isEmpty()) self->BuildDeferred(deferred_.constBegin().key());
    QStringList keys;
    for (QTreeWidgetItemIterator it(const_cast<KeyedTreeWidget*>(this)); *it; ++it)
        keys << KeyOf(*it);
    return keys;
}

// The base class moves the current item first; comparing before and after tells a move from other
// keys. Nothing is reported while a label is being edited.
void KeyedTreeWidget::keyPressEvent(QKeyEvent* event) {
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* now = currentItem();
    if (now && now != before && state() != EditingState) emit nodeReached(KeyOf(now));
}

void KeyedTreeWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Other buttons take Qt's normal way, where nodeClicked follows from itemClicked. A right
    // press does not reach the base class; on empty ground or on the node already chosen it only
    // sends mouseDown.
    if (event->button() != Qt::RightButton) {
        QTreeWidget::mousePressEvent(event);
    } else if (QTreeWidgetItem* item = itemAt(p);
               item && !(item == currentItem() && item->isSelected())) {
        // A right press chooses the node under the pointer first, as a click
        // would, so that its pop-up acts on that node and not on the one
        // chosen before. The node already chosen is not chosen again.
        setCurrentItem(item);
        item->setSelected(true);
        emit nodeClicked(KeyOf(item));
    }
    emit mouseDown(ButtonSet(event->button()), ShiftState(event->modifiers()), p.x(), p.y());
}

}  // namespace corvane
