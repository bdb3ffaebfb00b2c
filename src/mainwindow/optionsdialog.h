#pragma once
// The options dialog "Configuration": the database path, the player-name
// format, the mail account and the team logo, read from the settings when it
// opens and written back by OK.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMovie;
class QPushButton;
class QRadioButton;

namespace corvane {

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // mainTeamNo: the team the main window shows (0 for none), shown there
    // again once the settings are stored.
    explicit OptionsDialog(QWidget* parent = nullptr, qint16 mainTeamNo = 0);
    ~OptionsDialog() override;

    // Shows the dialog modally over parent and destroys it when it closes.
    static void ShowModal(QWidget* parent, qint16 mainTeamNo);

    QLabel* dataFileCaption;
    QLineEdit* TxtDataFile;
    QGroupBox* frmNameDisplay;
    QRadioButton* NameOpt[3];
    QGroupBox* EmailFrame;
    QLineEdit* txtServer;
    QLineEdit* txtUser;
    QLineEdit* txtEmailPassword;
    QLineEdit* txtRePassword;
    QCheckBox* chkDebug;
    QLabel* ConfigGif;
    QPushButton* PickGifBtn;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // The dialog's state while open.
    int SelectedNameIndex() const { return nameIndex_; }
    QString PreviewedLogo() const { return logoPath_; }

private:
    void Form_Load();
    void NameOpt_Click(int Index);
    void PickGifBtn_Click();
    bool OKButton_Click();
    void CancelButton_Click();
    void showLogo(const QString& path);

    int nameIndex_ = 0;
    QString logoPath_;
    QString loadedDataFile_;
    QMovie* movie_ = nullptr;
    qint16 mainTeamNo_ = 0;
};

}  // namespace corvane
