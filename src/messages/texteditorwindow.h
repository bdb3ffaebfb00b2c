#pragma once
// The program's own small text editor for the game note files, the send log
// and the result e-mail: one file, Save and Close, a question before unsaved
// edits are thrown away. Shown modelessly, or modally where the caller waits
// for the coach to finish.
#include <QDialog>

#include "messages/notefiles.h"

class QPlainTextEdit;
class QPushButton;
class QLabel;

namespace corvane {

class TextEditorWindow : public QDialog {
    Q_OBJECT
public:
    // Loads the file (a missing file starts empty and is made by Save).
    explicit TextEditorWindow(const QString& path, QWidget* parent = nullptr);

    QString path() const { return path_; }
    bool isModified() const;
    // Writes the text through the whole-file writer; false after a failure
    // (reported, the text kept).
    bool save();

    // The window already open on that file, or nullptr.
    static TextEditorWindow* openOn(const QString& path);
    // Shows the file modelessly, bringing forward a window already open on it.
    static TextEditorWindow* showFile(const QString& path, QWidget* parent = nullptr);
    // Shows the file and returns when the coach has closed it.
    static void editModal(const QString& path, QWidget* parent = nullptr);

    QPlainTextEdit* txtText;
    QPushButton* SaveButton;
    QPushButton* CloseButton;
    QLabel* lblFile;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void updateTitle();
    QString path_;
    TextEncoding encoding_ = TextEncoding::Utf8;
};

}  // namespace corvane
