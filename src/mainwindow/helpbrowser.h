#pragma once
// The help window: the help pages shipped with the program, with their
// contents page, an index of topics and a search over every page. One
// window for the whole program, belonging to no other window.
#include <QWidget>

#include "commands/commandtable.h"

class QLineEdit;
class QTextBrowser;
class QUrl;

namespace corvane {

class HelpBrowser : public QWidget {
    Q_OBJECT
public:
    // Shows the help window (made on first use) on the contents page
    // (HelpContents), the index (HelpIndex), or with the search field ready
    // (HelpSearch), and gives it.
    static HelpBrowser* Open(Effect page);
    // The open help window, or nullptr.
    static HelpBrowser* existing();

    static QUrl ContentsPage();
    static QUrl IndexPage();

    QTextBrowser* text() const { return text_; }
    QLineEdit* searchField() const { return search_; }
    // Lists the pages that hold every word of words, as a page of links.
    void search(const QString& words);

private:
    HelpBrowser();
    QTextBrowser* text_;
    QLineEdit* search_;
};

}  // namespace corvane
