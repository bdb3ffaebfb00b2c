#pragma once
// The main window's picture lists, drawn by the program: the tree's
// FolderImages by key and the toolbar's pictures by button key.
#include <QHash>
#include <QIcon>
#include <QString>

namespace corvane {

// Keys "1" closed folder, "2" open folder, "3" information mark, "won",
// "lost", "tied", "nyp", "Clock", "Scoreboard"; 16 x 16.
const QHash<QString, QIcon>& FolderImages();
// A 32 x 32 picture for a toolbar button's key.
QIcon ToolbarImage(const QString& key);

}  // namespace corvane
