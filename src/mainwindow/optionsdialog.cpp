/*
 * Shows the program's settings in a modal dialog and, on OK, stores them and applies them to the
 * running program. Loading fills the fields from one settings key and keeps three values beside
 * them: the chosen name format, the logo path and the database path as it was loaded. Clicks and
 * picks change only the fields and these values. OK makes its checks first, then writes the
 * settings, reloads the mail settings and has the main window show its teams and logo again.
 * Cancel closes without writing a setting.
 */
#include "mainwindow/optionsdialog.h"

#include "version.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/database/dataaccess.h"
#include "foundation/database/databasefile.h"
#include "foundation/database/settings.h"
#include "foundation/mainview.h"
#include "foundation/prompts.h"
#include "foundation/state.h"
#include "foundation/trace.h"
#include "teams/teaminfodialog.h"

namespace corvane {

namespace {
// The settings key that loading and saving share: the path set in App, or the default when that
// one is empty. Both must ask here, or OK would write where the next load doesn't read.
QString keyPath() {
    return App.SettingsKeyPath.isEmpty() ? QString::fromLatin1(DefaultSettingsKeyPath)
                                         : App.SettingsKeyPath;
}

// Sets the object name and hands back the same pointer with its own type, so a widget can be
// created, named and stored in one expression. Names need not be unique: the three format buttons
// share one and differ by their "Index" property.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}
}  // namespace

OptionsDialog::OptionsDialog(QWidget* parent, qint16 mainTeamNo)
    : QDialog(parent), mainTeamNo_(mainTeamNo) {
    setObjectName(QStringLiteral("cfgDialog"));
    setWindowTitle(QStringLiteral("Configuration"));
    // CustomizeWindowHint turns off the default title bar hints, so that only the title and the
    // close button asked for here are requested.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    dataFileCaption = named(new QLabel(QStringLiteral("Database file")), "Label1");
    TxtDataFile = named(new QLineEdit, "TxtDataFile");
    dataFileCaption->setBuddy(TxtDataFile);

    frmNameDisplay = named(new QGroupBox(QStringLiteral("Display Names")), "frmNameDisplay");
    auto* nameBox = new QVBoxLayout(frmNameDisplay);
    // The position in this list is the number stored as the "NameOpt" setting: 0 is "Smith, John",
    // 2 is "John S.". Reordering the captions would change what stored values mean.
    const char* captions[3] = {"Smith, John", "Smith, J", "John S."};
    for (int i = 0; i < 3; ++i) {
        NameOpt[i] = named(new QRadioButton(QString::fromLatin1(captions[i])), "NameOpt");
        NameOpt[i]->setProperty("Index", i);
        nameBox->addWidget(NameOpt[i]);
        // toggled fires for the button going off as well as for the one going on, and only the
        // latter carries the new choice. It also fires when Form_Load checks a button, which just
        // stores the same index again.
        connect(NameOpt[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) NameOpt_Click(i);
        });
    }
    nameBox->addStretch();

    EmailFrame = named(new QGroupBox(QStringLiteral("Email Server Information")), "EmailFrame");
    auto* mail = new QVBoxLayout(EmailFrame);
    txtServer = named(new QLineEdit, "txtServer");
    txtUser = named(new QLineEdit, "txtUser");
    txtEmailPassword = named(new QLineEdit, "txtEmailPassword");
    txtRePassword = named(new QLineEdit, "txtRePassword");
    txtEmailPassword->setEchoMode(QLineEdit::Password);
    txtRePassword->setEchoMode(QLineEdit::Password);
    chkDebug = named(new QCheckBox(QStringLiteral("Debug Email")), "chkDebug");
    mail->addWidget(named(new QLabel(QStringLiteral("Server Name")), "Label2"));
    mail->addWidget(txtServer);
    mail->addWidget(named(new QLabel(QStringLiteral("User Name")), "Label4"));
    mail->addWidget(txtUser);
    mail->addWidget(named(new QLabel(QStringLiteral("Password")), "Label5"));
    mail->addWidget(txtEmailPassword);
    mail->addSpacing(12);
    mail->addWidget(txtRePassword);
    mail->addWidget(chkDebug);
    mail->addStretch();

    ConfigGif = named(new QLabel, "ConfigGif");
    // The size is fixed here because showLogo scales the picture to this label while the
    // constructor is still running, before any layout has given it a size.
    ConfigGif->setFixedSize(113, 73);  // 1695 x 1095 twips
    ConfigGif->setAlignment(Qt::AlignCenter);
    ConfigGif->setFrameShape(QFrame::StyledPanel);
    PickGifBtn = named(new QPushButton(QStringLiteral("Pick Logo")), "PickGifBtn");
    connect(PickGifBtn, &QPushButton::clicked, this, [this] { PickGifBtn_Click(); });

    auto* logo = new QVBoxLayout;
    logo->addWidget(named(new QLabel(QStringLiteral("Team Logo Icon")), "Label6"));
    logo->addWidget(ConfigGif, 0, Qt::AlignHCenter);
    logo->addWidget(PickGifBtn, 0, Qt::AlignHCenter);
    logo->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(frmNameDisplay);
    left->addLayout(logo);

    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(dataFileCaption, 0, 0, 1, 2);
    grid->addWidget(TxtDataFile, 1, 0, 1, 2);
    grid->addLayout(left, 2, 0);
    grid->addWidget(EmailFrame, 2, 1);
    grid->setColumnStretch(1, 1);

    OKButton = named(new QPushButton(QStringLiteral("OK")), "OKButton");
    CancelButton = named(new QPushButton(QStringLiteral("Cancel")), "CancelButton");
    // Push buttons in a dialog are auto-default unless told otherwise. With that off, Enter typed
    // in a field triggers neither OK nor Cancel.
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);
    // The dialog closes only when the handler returns true. A failed check returns false and
    // leaves it open for correction.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (OKButton_Click()) accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    buttons->addSpacing(40);
    buttons->addWidget(OKButton);
    buttons->addStretch();

    // Installing the layouts makes the dialog the direct or indirect parent of the widgets created
    // above without one, so they are deleted with it.
    auto* top = new QVBoxLayout(this);
    top->addWidget(panel);
    top->addLayout(buttons);

    // The data file, the left column (names, logo), the e-mail frame, then
    // the buttons from left to right.
    setTabOrder(TxtDataFile, NameOpt[0]);
    // Each call links one pair, so the next must start with the widget the last one ended on. Both
    // widgets must already be in the same window, which is why this follows the layouts.
    setTabOrder(NameOpt[0], NameOpt[1]);
    setTabOrder(NameOpt[1], NameOpt[2]);
    setTabOrder(NameOpt[2], PickGifBtn);
    setTabOrder(PickGifBtn, txtServer);
    setTabOrder(txtServer, txtUser);
    setTabOrder(txtUser, txtEmailPassword);
    setTabOrder(txtEmailPassword, txtRePassword);
    setTabOrder(txtRePassword, chkDebug);
    setTabOrder(chkDebug, CancelButton);
    setTabOrder(CancelButton, OKButton);

    // Loading writes straight into the fields and buttons, so it has to come after they are all
    // built.
    Form_Load();
    // The larger of hint and minimum wins for width and height separately: a hint of 400 x 300
    // gives 400 x 338.
    setFixedSize(sizeHint().expandedTo(QSize(377, 338)));  // 5655 x 5070 twips
}

OptionsDialog::~OptionsDialog() = default;

// Blocks until the dialog is closed. The result of exec is not needed, because OKButton_Click has
// by then saved and applied everything itself.
void OptionsDialog::ShowModal(QWidget* parent, qint16 mainTeamNo) {
    OptionsDialog dlg(parent, mainTeamNo);
    dlg.exec();
}

void OptionsDialog::Form_Load() {
    Traced("Form_Load", QString(), [&] {
        const QString key = keyPath();
        TxtDataFile->setText(GetRegSettingText(key, QStringLiteral("mdbFile")));
        // The baseline for OK: a path left as it was loaded is not checked again, so the other
        // settings can be saved even when that file is not there.
        loadedDataFile_ = TxtDataFile->text();
        // A stored value outside the three formats selects none and is kept.
        nameIndex_ = GetRegSetting(key, QStringLiteral("NameOpt")).trimmed().toInt();
        // Text that is empty or not a number converts to 0 and so selects the first format. A
        // stored 7 checks no button, and OK writes 7 back unless one is picked.
        App.NameDisplayOption = static_cast<qint16>(nameIndex_);
        if (nameIndex_ >= 0 && nameIndex_ < 3) NameOpt[nameIndex_]->setChecked(true);
        txtServer->setText(GetRegSettingText(key, QStringLiteral("EmailServer")));
        txtUser->setText(GetRegSettingText(key, QStringLiteral("EmailUser")));
        txtEmailPassword->setText(
            GetRegSettingProtected(key, QStringLiteral("EmailPassword"), QString()));
        // Filled with the same text, so that OK passes the comparison when the password was not
        // touched.
        txtRePassword->setText(txtEmailPassword->text());
        // Any whole number other than 0 switches it on; empty or non-numeric text counts as off.
        const bool debug = GetRegSetting(key, QStringLiteral("EmailDebug")).trimmed().toInt() != 0;
        chkDebug->setCheckState(BoolToCheck(debug) ? Qt::Checked : Qt::Unchecked);
        logoPath_ = GetRegSetting(key, QStringLiteral("TeamLogo"));
        showLogo(logoPath_);
    });
}

// Replaces the picture in the logo label. movie_ is set only while a readable picture is shown;
// otherwise it stays null and the label says so. logoPath_ is left to the callers.
void OptionsDialog::showLogo(const QString& path) {
    if (movie_) {
        // The label lets go of the movie before it is deleted.
        ConfigGif->setMovie(nullptr);
        delete movie_;
        movie_ = nullptr;
    }
    ConfigGif->clear();
    auto* movie = new QMovie(path, QByteArray(), this);
    if (!movie->isValid()) {
        delete movie;
        ConfigGif->setText(QStringLiteral("(no picture)"));
        return;
    }
    movie_ = movie;
    movie_->setScaledSize(
        movie_->frameRect().size().scaled(ConfigGif->size(), Qt::KeepAspectRatio));
    ConfigGif->setMovie(movie_);
    movie_->start();
}

// Only remembers the choice; App.NameDisplayOption and the stored setting follow on OK.
void OptionsDialog::NameOpt_Click(int Index) {
    Traced("NameOpt_Click", QStringLiteral("Index:= ") + QString::number(Index),
           [&] { nameIndex_ = Index; });
}

void OptionsDialog::PickGifBtn_Click() {
    Traced("PickGifBtn_Click", QString(), [&] {
        const QString file = prompts().openFile(
            QString(), QString(),
            QStringLiteral("GIF Files (*.gif);;jpeg Files (*.jpg);; All Files (*)"), this);
        if (file.isEmpty()) return;  // cancelled: nothing changes
        showLogo(file);
        // The path is kept even when showLogo could not read the file, and is stored only on OK.
        logoPath_ = file;
    });
}

// Returns true once everything is saved and applied. The password comparison, the database check
// and the storing of the password each return false before any other setting is written, so a
// refusal leaves those as they were.
bool OptionsDialog::OKButton_Click() {
    return Traced("OKButton_Click", QString(), [&] {
        // Two empty fields match as well, so an empty password can be saved.
        if (txtEmailPassword->text() != txtRePassword->text()) {
            prompts().message(QStringLiteral("Wrong Password"),
                              QStringLiteral("The passwords to not match. Please re-enter them"),
                              MsgIcon::Critical, MsgButtons::Ok, this);
            txtEmailPassword->clear();
            txtRePassword->clear();
            return false;
        }
        // A changed database path must name a database, or the next start
        // would take it for a first run.
        const QString dataFile = TxtDataFile->text();
        if (dataFile != loadedDataFile_ && !IsProgramDatabase(dataFile)) {
            prompts().message(QStringLiteral("Database File"),
                              QStringLiteral("\"%1\" is not a Corvane database file.\rPlease enter "
                                             "the path of an existing database.")
                                  .arg(dataFile),
                              MsgIcon::Warning, MsgButtons::Ok, this);
            TxtDataFile->setFocus();
            return false;
        }
        const QString key = keyPath();
        // The password first: when it cannot be protected nothing is saved
        // and the dialog stays open with what was typed.
        if (!SetRegSettingProtected(key, QStringLiteral("EmailPassword"),
                                    txtEmailPassword->text())) {
            prompts().message(QStringLiteral("Email Password"),
                              QStringLiteral("The e-mail password could not be protected, so the "
                                             "settings were not saved.\rThe key file \"%1\" is "
                                             "damaged. Remove it and click OK again to make a new "
                                             "key.")
                                  .arg(ProtectionKeyFilePath()),
                              MsgIcon::Critical, MsgButtons::Ok);
            txtEmailPassword->setFocus();
            return false;
        }
        // Compared before the next line overwrites the stored path; afterwards the two would be
        // equal and the notice about the next start would not appear.
        const bool newDatabase = dataFile != GetRegSetting(key, QStringLiteral("mdbFile"));
        SetRegSetting(key, QStringLiteral("mdbFile"), dataFile);
        SetRegSetting(key, QStringLiteral("NameOpt"), QString::number(nameIndex_));
        SetRegSetting(key, QStringLiteral("EmailServer"), txtServer->text());
        SetRegSetting(key, QStringLiteral("EmailUser"), txtUser->text());
        SetRegSetting(key, QStringLiteral("EmailDebug"),
                      chkDebug->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));

        // Reads back what was just written, so the running program uses the same number as the
        // next load will.
        App.NameDisplayOption =
            static_cast<qint16>(GetRegSetting(key, QStringLiteral("NameOpt")).toInt());
        LoadMailSettings(key);

        // The rebuild leaves nothing selected; show the current team again
        // so its commands keep working.
        RefreshMainWindowTeams(mainTeamNo_);
        MainView* main = TheMainView();
        SetRegSetting(key, QStringLiteral("TeamLogo"), logoPath_);
        // Without a main view the logo is only stored. With no picture loaded, the plain path is
        // passed on instead of the movie's file name.
        if (main) main->ShowTeamLogo(movie_ ? movie_->fileName() : logoPath_);
        // The open database stays open until the program ends.
        if (newDatabase)
            prompts().message(QStringLiteral("Database File"),
                              QStringLiteral("The database file \"%1\" will be used from the next "
                                             "start of %2. Until then you keep working in the "
                                             "database that is open now.")
                                  .arg(dataFile, QLatin1String(version::Title)),
                              MsgIcon::Information, MsgButtons::Ok, this);
        return true;
    });
}

// Whatever was typed or picked goes away with the dialog, since nothing before OK writes to the
// settings.
void OptionsDialog::CancelButton_Click() {
    Traced("CancelButton_Click", QString(), [&] { reject(); });
}

}  // namespace corvane
