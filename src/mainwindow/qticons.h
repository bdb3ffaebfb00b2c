#pragma once
// The tree's picture list FolderImages, drawn by the program.
#include <QHash>
#include <QIcon>
#include <QString>

namespace corvane {

// Keys "1" closed folder, "2" open folder, "3" information mark, "won",
// "lost", "tied", "nyp", "Clock", "Scoreboard"; 16 x 16.
const QHash<QString, QIcon>& FolderImages();

}  // namespace corvane
