/*
 * Shows the HTML pages built into the program's resources in one top-level window. Open gets the
 * window through SingleInstance, making it if needed, and loads the page asked for; the buttons
 * then switch pages, and the text view keeps the history behind Back and Forward. A search reads
 * the pages from the resources, strips each to plain text and puts the matches on a page of links
 * written on the spot.
 */
#include "mainwindow/helpbrowser.h"
#include "foundation/qtresources.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/qtformwidgets.h"
#include "foundation/qtplacement.h"
#include "foundation/qtsingleinstance.h"
#include "mainwindow/qtcommands.h"

namespace corvane {

QUrl HelpBrowser::ContentsPage() {
    return QUrl(QStringLiteral("qrc:/help/index.html"));
}
QUrl HelpBrowser::IndexPage() {
    return QUrl(QStringLiteral("qrc:/help/keywords.html"));
}

HelpBrowser* HelpBrowser::existing() {
    return SingleInstance<HelpBrowser>::existing();
}

HelpBrowser::HelpBrowser() : QWidget(nullptr) {
    // The pages and their links are qrc addresses, so the resources must be registered before the
    // first setSource below.
    InitProgramResources();
    setObjectName(QStringLiteral("HelpBrowser"));
    // Closing destroys the window, so a pointer from Open or existing must not be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Corvane Help"));

    auto* contents =
        NamedButton(this, QStringLiteral("ContentsButton"), QStringLiteral("Contents"));
    auto* index = NamedButton(this, QStringLiteral("IndexButton"), QStringLiteral("Index"));
    auto* back = NamedButton(this, QStringLiteral("BackButton"), QStringLiteral("Back"));
    auto* forward = NamedButton(this, QStringLiteral("ForwardButton"), QStringLiteral("Forward"));
    search_ = NamedEdit(this, QStringLiteral("SearchField"));
    search_->setPlaceholderText(QStringLiteral("Search the help"));
    search_->setClearButtonEnabled(true);
    auto* find = NamedButton(this, QStringLiteral("SearchButton"), QStringLiteral("Search"));

    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("HelpText"));
    text_->setOpenLinks(true);
    // Links to other help pages are followed in this view; external ones are not passed to the
    // desktop's browser.
    text_->setOpenExternalLinks(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(contents);
    bar->addWidget(index);
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addSpacing(12);
    bar->addWidget(search_, 1);
    bar->addWidget(find);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(text_, 1);

    // A fresh view has no history; from here on the two signals switch the buttons.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(text_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(text_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    connect(back, &QPushButton::clicked, text_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, text_, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { text_->setSource(ContentsPage()); });
    connect(index, &QPushButton::clicked, this, [this] { text_->setSource(IndexPage()); });
    auto runSearch = [this] { search(search_->text()); };
    connect(search_, &QLineEdit::returnPressed, this, runSearch);
    connect(find, &QPushButton::clicked, this, runSearch);

    text_->setSource(ContentsPage());
    resize(720, 560);
}

HelpBrowser* HelpBrowser::Open(Effect page) {
    // HelpSearch starts from the contents page too; the search field is made ready further down.
    const QUrl source = page == Effect::HelpIndex ? IndexPage() : ContentsPage();
    HelpBrowser* w = SingleInstance<HelpBrowser>::showOne(
        [&] {
            auto* made = new HelpBrowser;
            // A new help window opens whole on the screen, over the main window.
            PlaceOnScreen(made, QApplication::activeWindow());
            made->text_->setSource(source);
            return made;
        },
        [&](HelpBrowser* shown) { shown->text_->setSource(source); });
    if (page == Effect::HelpSearch) {
        w->search_->setFocus();
        // With the former words selected, typing replaces them.
        w->search_->selectAll();
    }
    return w;
}

void HelpBrowser::search(const QString& words) {
    // Runs of blanks collapse, so a blank entry gives no words and the page shown stays.
    const QStringList wanted = words.simplified().split(' ', Qt::SkipEmptyParts);
    if (wanted.isEmpty()) return;
    QString list;
    const QStringList pages =
        QDir(QStringLiteral(":/help")).entryList({"*.html"}, QDir::Files, QDir::Name);
    for (const QString& page : pages) {
        QFile f(QStringLiteral(":/help/") + page);
        if (!f.open(QIODevice::ReadOnly)) continue;
        QTextDocument doc;
        // Parsing the page first keeps tag names and attributes out of the match and gives the
        // title for the link.
        doc.setHtml(QString::fromUtf8(f.readAll()));
        const QString plain = doc.toPlainText();
        bool all = true;
        // Each word may stand anywhere in the page, also inside a longer word, in upper or lower
        // case: goal also finds Goals.
        for (const QString& w : wanted) all = all && plain.contains(w, Qt::CaseInsensitive);
        // The index page is left out even when it holds the words.
        if (!all || page == QLatin1String("keywords.html")) continue;
        // Both values go in with one arg call, so a percent sign and digit in a title are not
        // taken for a placeholder.
        list += QStringLiteral("<li><a href=\"qrc:/help/%1\">%2</a></li>")
                    .arg(page, doc.metaInformation(QTextDocument::DocumentTitle).toHtmlEscaped());
    }
    // Escaped, so that angle brackets typed into the field show up as text and do not become tags.
    QString html = QStringLiteral("<html><head><title>Search</title></head><body><h1>Search: ") +
                   words.simplified().toHtmlEscaped() + QStringLiteral("</h1>");
    html += list.isEmpty() ? QStringLiteral("<p>No help page holds these words.</p>")
                           : QStringLiteral("<ul>") + list + QStringLiteral("</ul>");
    html += QStringLiteral("<p><a href=\"qrc:/help/index.html\">Contents</a></p></body></html>");
    text_->setHtml(html);
}

}  // namespace corvane
