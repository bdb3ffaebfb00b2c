#pragma once
// The tree of teams as the tree builders and the selection use it: nodes
// found by a unique key, each with a text, a tag, a picture (a key of the
// tree's picture list) and a picture when selected. The main window's tree
// control implements it.
#include <QString>
#include <QVariant>
#include <functional>

namespace corvane {

// Picture keys of the tree's picture list. "1" closed folder, "2" open
// folder, "3" information mark; the rest are named.
namespace TreeImage {
inline constexpr const char* Folder = "1";
inline constexpr const char* OpenFolder = "2";
inline constexpr const char* Info = "3";
inline constexpr const char* Won = "won";
inline constexpr const char* Lost = "lost";
inline constexpr const char* Tied = "tied";
inline constexpr const char* NotYetPlayed = "nyp";
inline constexpr const char* Clock = "Clock";
inline constexpr const char* Scoreboard = "Scoreboard";
}  // namespace TreeImage

class TreeNodes {
public:
    virtual ~TreeNodes() = default;
    virtual void Clear() = 0;
    // Adds the node as the last child of parentKey (a root node when it is
    // empty). A key already in the tree, or a parent that is not, raises
    // CvError; a new node starts collapsed.
    virtual void AddNode(const QString& parentKey, const QString& key, const QString& text,
                         const QString& image, const QString& selectedImage = QString()) = 0;
    // The node's children are added by build when they are first needed:
    // when the node is expanded, or a key under it is asked for. Until then
    // the node shows that it can be expanded. A tree that cannot wait builds
    // them at once.
    virtual void DeferChildren(const QString& key, std::function<void()> build) {
        Q_UNUSED(key);
        build();
    }
    // Removes the node's children, each with its subtree; the node stays.
    virtual void RemoveChildren(const QString& key) = 0;
    virtual bool Exists(const QString& key) const = 0;
    // These raise CvError for a key the tree does not hold.
    virtual int ChildCount(const QString& key) const = 0;
    virtual QString ParentKey(const QString& key) const = 0;  // empty for a root
    virtual QString Text(const QString& key) const = 0;
    virtual void SetText(const QString& key, const QString& text) = 0;
    virtual QVariant Tag(const QString& key) const = 0;
    virtual void SetTag(const QString& key, const QVariant& tag) = 0;
    virtual QString Image(const QString& key) const = 0;
    virtual void SetImage(const QString& key, const QString& image) = 0;
    // Empty when no node is selected. Selecting raises no click.
    virtual QString SelectedKey() const = 0;
    virtual void Select(const QString& key) = 0;
};

}  // namespace corvane
