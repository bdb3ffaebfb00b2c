/*
 * Edits one team note in a single modeless window and stores it. The constructor builds the form
 * and takes the empty fields as the baseline; showNote fills in a stored note and takes a new
 * baseline. Changes are found by comparing the live fields with that baseline, so code that loads
 * or saves a note has to call markShown once the fields are final. Save and Cancel both end in
 * close(), which QDialog passes to reject(), where unsaved changes are asked about.
 */
#include "messages/noteeditorwindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/commandtable.h"
#include "foundation/database/dataaccess.h"
#include "foundation/database/schema.h"
#include "foundation/dirtywindow.h"
#include "foundation/qtformwidgets.h"
#include "foundation/qtsingleinstance.h"
#include "foundation/trace.h"
#include "messages/notelistwindow.h"

namespace corvane {

NoteEditorWindow::NoteEditorWindow(const OpenedFor& openedFor, QWidget* parent)
    : QDialog(parent), opened_(openedFor) {
    setObjectName("frmGameNotes");
    setWindowTitle(QStringLiteral("Notes to Players"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    lblNoteNo = NamedLabel(this, "lblNoteNo");
    subjectCaption = NamedLabel(this, "Label1", QStringLiteral("Subject:"));
    txtSubject = new QLineEdit(this);
    txtSubject->setObjectName("txtSubject");
    txtSubject->setMaxLength(TextWidth("TeamNotes", "Subject"));
    lblCount = NamedLabel(this, "lblCount", QStringLiteral("0"));
    lblCount->setToolTip(QStringLiteral("Number of Characters in the TextBox"));
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for six digits from the start, so the layout does not shift as the count grows.
    lblCount->setMinimumWidth(lblCount->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    noteCaption = NamedLabel(this, "Label2", QStringLiteral("Note"));
    txtNote = new QPlainTextEdit(this);
    txtNote->setObjectName("txtNote");
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the check box instead of putting a tab character into the note.
    txtNote->setTabChangesFocus(true);
    chkEmail = new QCheckBox(QStringLiteral("E-mail Message"), this);
    chkEmail->setObjectName("chkEmail");
    chkEmail->setChecked(true);
    OKButton = new QPushButton(QStringLiteral("Save"), this);
    OKButton->setObjectName("OKButton");
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName("CancelButton");
    // QDialog makes its buttons auto-default; without this, Enter in the subject field would press
    // one of them.
    for (QPushButton* b : {OKButton, CancelButton}) b->setAutoDefault(false);
    Image1 = NamedLabel(this, "Image1");
    Image1->setPixmap(QIcon(ToolbarPicturePath(13)).pixmap(96, 96));
    Image1->setAlignment(Qt::AlignCenter);

    // Left: the note number, the picture and the e-mail mark; right: subject
    // with the count, and the note; buttons below.
    auto* left = new QVBoxLayout;
    left->addWidget(lblNoteNo);
    left->addWidget(Image1);
    left->addStretch();
    left->addWidget(chkEmail);
    auto* subjectRow = new QHBoxLayout;
    subjectRow->addWidget(subjectCaption);
    subjectRow->addStretch();
    subjectRow->addWidget(lblCount);
    auto* right = new QVBoxLayout;
    right->addLayout(subjectRow);
    right->addWidget(txtSubject);
    right->addWidget(noteCaption);
    right->addWidget(txtNote, 1);
    auto* fields = new QHBoxLayout;
    fields->addLayout(left);
    fields->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    buttons->addSpacing(60);
    buttons->addWidget(OKButton);
    buttons->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(fields, 1);
    v->addLayout(buttons);
    resize(428, 280);  // 6420 by 4200 twips

    setTabOrder(txtSubject, txtNote);
    setTabOrder(txtNote, chkEmail);
    setTabOrder(chkEmail, CancelButton);
    setTabOrder(CancelButton, OKButton);

    connect(txtNote, &QPlainTextEdit::textChanged, this, [this] { txtNote_Change(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    // Runs last because it uses the widgets made above.
    Form_Load();
}

NoteEditorWindow::~NoteEditorWindow() {
    SingleInstance<NoteEditorWindow>::release(this);
}

NoteEditorWindow* NoteEditorWindow::existing() {
    return SingleInstance<NoteEditorWindow>::existing();
}

// Both arguments count only when a new editor is made. An open one keeps its team, text and
// parent; showNote is what moves it to another team.
NoteEditorWindow* NoteEditorWindow::load(const OpenedFor& openedFor, QWidget* parent) {
    if (!existing())
        SingleInstance<NoteEditorWindow>::adopt(new NoteEditorWindow(openedFor, parent));
    return existing();
}

void NoteEditorWindow::Form_Load() {
    Traced("Form_Load", QString(), [&] {
        txtNote->clear();
        lblCount->setText(QString::number(NoteCharCount(txtNote->toPlainText())));
        txtSubject->setFocus();
    });
    // Outside the traced block and after it, so the baseline is what the fields really hold by
    // then.
    markShown();
}

NoteEditorWindow::Shown NoteEditorWindow::fields() const {
    return {txtSubject->text(), txtNote->toPlainText(), chkEmail->isChecked()};
}

// The baseline is read back from the widgets, not from the note, so anything a widget alters on
// the way in, such as a subject cut to its maximum length, does not count as a change by the
// coach.
void NoteEditorWindow::markShown() {
    shown_ = fields();
}

// Compares values and keeps no dirty flag: typing a letter and deleting it again leaves the note
// unchanged.
bool NoteEditorWindow::isChanged() const {
    return fields() != shown_;
}

bool NoteEditorWindow::mayDropChanges() {
    if (!isChanged()) return true;
    const QString subject = txtSubject->text().trimmed();
    const MsgAnswer a =
        AskToSaveChanges(this, subject.isEmpty() ? QStringLiteral("this note")
                                                 : QStringLiteral("the note \"%1\"").arg(subject));
    // Past this line, No returns true without saving, while Yes returns what save() gives.
    if (a == MsgAnswer::Cancel) return false;
    // A save that failed has been reported; the window keeps what was typed.
    return a != MsgAnswer::Yes || save();
}

// The number label is the only record of which note is open. It is empty for a note not yet saved,
// and the noteId > 0 test keeps the 0 of an empty list row from matching.
bool NoteEditorWindow::holds(qint16 teamNo, qint32 noteId) const {
    return opened_.TeamNo == teamNo && noteId > 0 && lblNoteNo->text() == QString::number(noteId);
}

// When changes are to be kept, the dialog stays visible, and QDialog then ignores the close event
// that led here.
void NoteEditorWindow::reject() {
    if (mayDropChanges()) QDialog::reject();
}

// Overwrites the fields without asking, so callers run mayDropChanges first. The team is switched
// together with the text because save() stores under opened_. The count needs no call here:
// setPlainText fires textChanged.
void NoteEditorWindow::showNote(const OpenedFor& openedFor, const TeamNote& note) {
    opened_ = openedFor;
    lblNoteNo->setText(QString::number(note.NoteID));
    txtSubject->setText(note.Subject);
    txtNote->setPlainText(ToEditorText(note.Note));
    chkEmail->setChecked(note.IsEmail);
    markShown();
}

void NoteEditorWindow::txtNote_Change() {
    Traced("txtNote_Change", QString(),
           [&] { lblCount->setText(QString::number(NoteCharCount(txtNote->toPlainText()))); });
}

void NoteEditorWindow::OKButton_Click() {
    // save() has just taken a new baseline, so this close asks nothing.
    if (save()) close();
}

bool NoteEditorWindow::save() {
    // Set only as the last step of the block, so it stays false if an error cuts the block short.
    bool saved = false;
    Traced("OKButton_Click", QString(), [&] {
        // The edited note's number goes through a 16-bit value, as it always
        // has: a number past 32767 is refused before anything is stored.
        const qint32 replaced =
            lblNoteNo->text().isEmpty() ? 0 : CheckedInt16(lblNoteNo->text().toLongLong());
        // A replaced number of 0 means a new note. The returned number goes into the label, so a
        // later save from this window replaces the note just stored, not the earlier one.
        const qint32 id = SaveTeamNote(opened_.TeamNo, replaced, txtSubject->text(),
                                       ToStoredText(txtNote->toPlainText()), chkEmail->isChecked());
        // The list shows the new note at once when it is open on this team.
        lblNoteNo->setText(QString::number(id));
        // Reached only after the store succeeded; after a failure the old baseline stands and the
        // note still counts as changed.
        markShown();
        saved = true;
    });
    if (!saved) return false;  // reported; the editor stays open with what was typed
    NoteListWindow* list = NoteListWindow::existing();
    // A list open on another team is left alone, since this note is not among its rows.
    if (list && list->openedFor().TeamNo == opened_.TeamNo) list->FillNoteList();
    return true;
}

void NoteEditorWindow::CancelButton_Click() {
    close();
}

}  // namespace corvane
