#pragma once
// The about box: the program's title, version, description, maker and
// author, a link to the maker's web site and the system information window.
#include <QDialog>

class QLabel;
class QPushButton;

namespace corvane {

// The program's version information as the about box shows it.
namespace AboutInfo {
inline constexpr const char* FileDescription =
    "Coaches helper - Track playing time/position/statistics for your soccer team. Help "
    "yourself to evaluate the players ability and progress.";
inline constexpr const char* Author = "Tamber";
}  // namespace AboutInfo

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
    static void ShowModal(QWidget* parent);

    // Shows the program's own system information window.
    void StartSysInfo();

    QLabel* AboutGif;
    QLabel* lblCompanyName;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblAuthor;
    QLabel* WebImage;
    QLabel* websiteCaption;
    QPushButton* cmdOK;
    QLabel* lblDisclaimer;
    QPushButton* cmdSysInfo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void WebImage_Click();
};

}  // namespace corvane
