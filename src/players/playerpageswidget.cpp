/*
 * Builds three stacked pages of edit controls, one for the player and one for each parent, and
 * copies a player record into them and back out. The builders run first, in the constructor,
 * because the rest of the class works through the pointers they assign. Filling and reading mirror
 * each other field by field, with the parents' halves handled by a shared pair of methods. Between
 * the two, an event filter reacts to focus changes: it remembers the last name on entry and
 * carries a change over to the parents' boxes on exit. Nothing here reads or writes the database.
 */
#include "players/playerpageswidget.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include "foundation/database/schema.h"
#include "foundation/qtformwidgets.h"
#include "foundation/trace.h"
#include "players/namerules.h"

namespace corvane {

namespace {

// A twip length as pixels on a 96-dpi screen.
constexpr int px(int twips) {
    // An inch is 1440 twips, so a pixel at 96 dpi is 15 of them. The division drops the remainder:
    // 1215 gives 81 pixels, 700 gives 46.
    return twips / 15;
}

// A box for one of the player's text columns, at least widthTwips wide.
QLineEdit* box(QWidget* parent, const QString& name, const QString& column, int widthTwips) {
    // The text width is looked up under the Player table, so the column must be one of that
    // table's names; the parents' columns live there too.
    QLineEdit* e = NamedEdit(parent, name, TextWidth(QStringLiteral("Player"), column));
    e->setMinimumWidth(px(widthTwips));
    return e;
}

}  // namespace

PlayerPagesWidget::PlayerPagesWidget(QWidget* parent) : QStackedWidget(parent) {
    PlyrDataScreen[0] = buildPlayerPage();
    PlyrDataScreen[1] = buildParentPage(mom, QStringLiteral("Mom"));
    PlyrDataScreen[2] = buildParentPage(dad, QStringLiteral("Dad"));
    // The array index, the digit in the object name and the index in the stack agree: page 1 is
    // the mother's in all three.
    for (int i = 0; i < 3; ++i) {
        PlyrDataScreen[i]->setObjectName(QStringLiteral("PlyrDataScreen%1").arg(i));
        addWidget(PlyrDataScreen[i]);
    }
    // The casts give the list one common element type. The three pointers were assigned by
    // buildPlayerPage(), so this loop has to stay behind the page building; eventFilter() tells
    // the boxes apart by these same pointers.
    for (QWidget* w : {static_cast<QWidget*>(txtPlayerLastName), static_cast<QWidget*>(txtZip),
                       static_cast<QWidget*>(ctlBirthDate)})
        w->installEventFilter(this);
}

// The page is created without a parent; addWidget() in the constructor hands it to the stack.
// Labels go in column 0 of the grid, fields or rows of fields in column 1.
QWidget* PlayerPagesWidget::buildPlayerPage() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->setColumnMinimumWidth(0, px(1215));
    txtJerseyNo = NamedEdit(page, QStringLiteral("txtJerseyNo"), 6);
    txtJerseyNo->setFixedWidth(px(700));
    txtPlayerNickName = box(page, "txtPlayerNickName", "Nickname", 1695);
    txtPlayerLastName = box(page, "txtPlayerLastName", "PlayerLastName", 3255);
    txtPlayerFirstName = box(page, "txtPlayerFirstName", "PlayerFirstName", 3255);
    txtAddress = box(page, "txtAddress", "Address", 3255);
    txtCity = box(page, "txtCity", "City", 1815);
    txtState = box(page, "txtState", "State", 375);
    // Replaces the minimum that box() has just set: 375 twips were 25 pixels, and the box is now
    // held at exactly 40.
    txtState->setFixedWidth(px(600));
    txtZip = box(page, "txtZip", "ZipCode", 855);
    txtZip->setFixedWidth(px(1000));
    ctlBirthDate = new QDateEdit(page);
    ctlBirthDate->setObjectName("ctlBirthDate");
    ctlBirthDate->setCalendarPopup(true);
    // The coach's short date form, with the year in full: a two-digit year
    // would be read into the wrong century.
    QString dateForm = QLocale::system().dateFormat(QLocale::ShortFormat);
    // The test keeps a form that already has four digits from being doubled, since each "yy" in
    // "yyyy" would be replaced. "dd.MM.yy" becomes "dd.MM.yyyy".
    if (!dateForm.contains(QLatin1String("yyyy")))
        dateForm.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    ctlBirthDate->setDisplayFormat(dateForm);
    lblAge = NamedLabel(page, QStringLiteral("lblAge"));
    lblAge->setMinimumWidth(px(495));
    txtPhone = box(page, "txtPhone", "PhoneNo", 2655);
    txtAltPhone = box(page, "txtAltPhone", "AltNo", 2655);
    txtEmail = box(page, "txtEmail", "Email", 2655);

    auto* jerseyRow = new QHBoxLayout;
    jerseyRow->addWidget(txtJerseyNo);
    jerseyRow->addSpacing(px(100));
    jerseyRow->addWidget(NamedLabel(page, {}, QStringLiteral("Nickname:")));
    jerseyRow->addWidget(txtPlayerNickName, 1);
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(txtCity, 1);
    cityRow->addWidget(txtState);
    cityRow->addWidget(txtZip);
    auto* birthRow = new QHBoxLayout;
    birthRow->addWidget(ctlBirthDate);
    birthRow->addSpacing(px(220));
    birthRow->addWidget(NamedLabel(page, {}, QStringLiteral("Age:")));
    birthRow->addWidget(lblAge);
    birthRow->addStretch(1);

    int row = 0;
    // Places one labelled line. Exactly one of l and w is expected, and the other is null. The row
    // counter is captured by reference, so the order of the calls is the order on the page.
    auto add = [&](const QString& label, QLayout* l, QWidget* w) {
        g->addWidget(NamedLabel(page, {}, label), row, 0);
        if (l)
            g->addLayout(l, row, 1);
        else
            g->addWidget(w, row, 1);
        ++row;
    };
    add(QStringLiteral("Jersey Number:"), jerseyRow, nullptr);
    add(QStringLiteral("Last Name:"), nullptr, txtPlayerLastName);
    add(QStringLiteral("First Name:"), nullptr, txtPlayerFirstName);
    add(QStringLiteral("Address:"), nullptr, txtAddress);
    add(QStringLiteral("City, State, Zip"), cityRow, nullptr);
    add(QStringLiteral("Birth Date:"), birthRow, nullptr);
    add(QStringLiteral("Phone Number:"), nullptr, txtPhone);
    add(QStringLiteral("Alt Phone No.:"), nullptr, txtAltPhone);
    add(QStringLiteral("E-Mail:"), nullptr, txtEmail);

    Position = new QGroupBox(QStringLiteral("Player Position"), page);
    Position->setObjectName("Position");
    auto* pg = new QGridLayout(Position);
    // Grid row and column for each position index, filling downwards: index 1 (Half Back) sits
    // below index 0, index 4 (Goalie) stands alone in the third column. The index itself must keep
    // its meaning, as it also selects the entry in the record's positions. If PositionCount grew
    // without new pairs here, the extra boxes would all land at 0, 0.
    const int places[PositionCount][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}};
    for (int i = 0; i < PositionCount; ++i) {
        ChkPos[i] = new QCheckBox(PositionCaption(i), Position);
        ChkPos[i]->setObjectName(QStringLiteral("ChkPos%1").arg(i));
        pg->addWidget(ChkPos[i], places[i][0], places[i][1]);
    }
    // The group spans both columns in row 9, after the nine lines above. The empty row 10 then
    // takes the spare height, which keeps the fields together at the top.
    g->addWidget(Position, row++, 0, 1, 2);
    g->setRowStretch(row, 1);
    return page;
}

// The prefix serves twice, for the object name and for the column name: "Mom" and "LastName" give
// "MomLastName" for both. The pointers in c are assigned here, so c cannot be used for setting or
// reading before this has run.
QWidget* PlayerPagesWidget::buildParentPage(ParentControls& c, const QString& prefix) {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->setColumnMinimumWidth(0, px(1215));
    c.LastName = box(page, prefix + "LastName", prefix + "LastName", 3255);
    c.FirstName = box(page, prefix + "FirstName", prefix + "FirstName", 3255);
    c.SameAdd = new QCheckBox(QStringLiteral("Address same as player"), page);
    c.SameAdd->setObjectName("chk" + prefix + "SameAdd");
    c.Address = box(page, prefix + "Address", prefix + "Address", 3255);
    c.City = box(page, prefix + "City", prefix + "City", 1815);
    c.State = box(page, prefix + "State", prefix + "State", 375);
    c.State->setFixedWidth(px(600));
    c.Zip = box(page, prefix + "Zip", prefix + "Zip", 855);
    c.Zip->setFixedWidth(px(1000));
    c.Phone = box(page, prefix + "Phone", prefix + "Phone", 2655);
    c.AltPhone = box(page, prefix + "AltPhone", prefix + "AltPhone", 2655);
    c.Email = box(page, prefix + "Email", prefix + "Email", 2655);
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(c.City, 1);
    cityRow->addWidget(c.State);
    cityRow->addWidget(c.Zip);
    int row = 0;
    auto add = [&](const QString& label, QLayout* l, QWidget* w) {
        // The tick box carries its own caption, so its empty label leaves column 0 free in that
        // row.
        if (!label.isEmpty()) g->addWidget(NamedLabel(page, {}, label), row, 0);
        if (l)
            g->addLayout(l, row, 1);
        else
            g->addWidget(w, row, 1);
        ++row;
    };
    // The parent's pages start a row lower than the player's, as designed.
    g->setRowMinimumHeight(row++, px(240));
    add(QStringLiteral("Last Name:"), nullptr, c.LastName);
    add(QStringLiteral("First Name:"), nullptr, c.FirstName);
    add(QString(), nullptr, c.SameAdd);
    add(QStringLiteral("Address:"), nullptr, c.Address);
    add(QStringLiteral("City, State, Zip"), cityRow, nullptr);
    add(QStringLiteral("Phone Number:"), nullptr, c.Phone);
    add(QStringLiteral("Alt Phone No.:"), nullptr, c.AltPhone);
    add(QStringLiteral("E-Mail:"), nullptr, c.Email);
    g->setRowStretch(row, 1);
    return page;
}

void PlayerPagesWidget::setParentData(ParentControls& c, const ParentData& p) {
    c.LastName->setText(p.lastName);
    c.FirstName->setText(p.firstName);
    c.SameAdd->setChecked(p.sameAdd);
    // Same order as addressBoxes(): address, city, state, zip, phone. The two are paired by index,
    // so a change to one order must be made in the other.
    const std::array<QString, 5> texts{p.address, p.city, p.state, p.zip, p.phone};
    const auto boxes = c.addressBoxes();
    for (int i = 0; i < 5; ++i) {
        boxes[i]->setText(texts[i]);
        boxes[i]->setEnabled(!p.sameAdd);
    }
    c.AltPhone->setText(p.altPhone);
    c.Email->setText(p.email);
}

// Takes what the boxes show, locked or not. While the address is shared, the text read here may
// lag behind the player's own page; StoredParent() puts the player's current address in its place
// when the record is saved.
ParentData PlayerPagesWidget::parentData(const ParentControls& c) const {
    ParentData p;
    p.lastName = c.LastName->text();
    p.firstName = c.FirstName->text();
    p.sameAdd = c.SameAdd->isChecked();
    p.address = c.Address->text();
    p.city = c.City->text();
    p.state = c.State->text();
    p.zip = c.Zip->text();
    p.phone = c.Phone->text();
    p.altPhone = c.AltPhone->text();
    p.email = c.Email->text();
    return p;
}

// Setting the texts sends no focus events, so the parents' last names come from the record and are
// not carried over from the player's. The age label is left alone; showAge() works it out from the
// date box.
void PlayerPagesWidget::setRecord(const PlayerRecord& r) {
    txtJerseyNo->setText(r.jerseyNo);
    txtEmail->setText(r.email);
    txtPlayerLastName->setText(r.lastName);
    txtPlayerFirstName->setText(r.firstName);
    txtPlayerNickName->setText(r.nickname);
    txtAddress->setText(r.address);
    txtCity->setText(r.city);
    txtState->setText(r.state);
    txtZip->setText(r.zip);
    // A date edit ignores an invalid date and would go on showing the previous player's, so the
    // record needs a valid one. ClearedPlayerRecord() supplies today's for that case.
    ctlBirthDate->setDate(r.birthDate);
    txtPhone->setText(r.phone);
    txtAltPhone->setText(r.altPhone);
    for (int i = 0; i < PositionCount; ++i) ChkPos[i]->setChecked(r.positions[i]);
    setParentData(mom, r.mom);
    setParentData(dad, r.dad);
    // A text longer than its box shows from its start.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->setCursorPosition(0);
}

// The texts are returned as typed; trimming, line breaks and widths are dealt with in
// SavePlayerRecord(). The caller must add the player's number before saving, as
// PlayerRecordProblem() checks it first.
PlayerRecord PlayerPagesWidget::record() const {
    PlayerRecord r;
    r.jerseyNo = txtJerseyNo->text();
    r.email = txtEmail->text();
    r.lastName = txtPlayerLastName->text();
    r.firstName = txtPlayerFirstName->text();
    r.nickname = txtPlayerNickName->text();
    r.address = txtAddress->text();
    r.city = txtCity->text();
    r.state = txtState->text();
    r.zip = txtZip->text();
    r.birthDate = ctlBirthDate->date();
    r.phone = txtPhone->text();
    r.altPhone = txtAltPhone->text();
    for (int i = 0; i < PositionCount; ++i) r.positions[i] = ChkPos[i]->isChecked();
    r.mom = parentData(mom);
    r.dad = parentData(dad);
    return r;
}

// Works from the date in the box, not from a stored record, and runs when the box loses the focus,
// so the label does not follow each keystroke.
void PlayerPagesWidget::showAge() {
    lblAge->setText(QString::number(CalculateAge(ctlBirthDate->date())));
}

// --- Focus behaviour ---------------------------------------------------------

bool PlayerPagesWidget::eventFilter(QObject* watched, QEvent* event) {
    // The filter only looks on. Every event goes to the base class at the end, because the boxes
    // still need their focus events to draw the cursor and accept typing.
    const bool in = event->type() == QEvent::FocusIn;
    const bool out = event->type() == QEvent::FocusOut;
    if (watched == txtPlayerLastName && in) {
        Traced("txtPlayerLastName_GotFocus", QString(),
               [&] { OldLastName = txtPlayerLastName->text(); });
    } else if (watched == txtPlayerLastName && out) {
        // CarryLastName() works on a record, so a temporary one is filled with just the two
        // parents' last names and read back afterwards.
        Traced("txtPlayerLastName_LostFocus", QString(), [&] {
            PlayerRecord r;
            r.mom.lastName = mom.LastName->text();
            r.dad.lastName = dad.LastName->text();
            CarryLastName(r, OldLastName, txtPlayerLastName->text());
            mom.LastName->setText(r.mom.lastName);
            dad.LastName->setText(r.dad.lastName);
        });
    } else if (watched == txtZip && in) {
        Traced("txtZip_GotFocus", QString(), [&] {
            // After the focus has settled, so a click does not undo the selection.
            QMetaObject::invokeMethod(
                txtZip, [this] { txtZip->selectAll(); }, Qt::QueuedConnection);
        });
    } else if (watched == ctlBirthDate && out) {
        Traced("ctlBirthDate_LostFocus", QString(), [&] { showAge(); });
    }
    return QStackedWidget::eventFilter(watched, event);
}

}  // namespace corvane
