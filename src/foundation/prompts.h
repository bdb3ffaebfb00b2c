#pragma once
// Every message box, input box and file dialog of the program goes through
// this seam. The program installs the Qt dialogs; tests install
// ScriptedPrompts, which answers from a script and records what was asked.
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace corvane {

enum class MsgIcon { None, Information, Question, Warning, Critical };

// Buttons of a message box, and the answer it gives.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };
// The answer of a box's first button: what Enter gives, and what a run that
// shows no boxes takes.
MsgAnswer FirstAnswer(MsgButtons buttons);
// The button that Enter presses: the first one, or No for a question whose
// Yes removes or replaces stored work, so that Enter never destroys it.
enum class MsgDefault { First, No };

// Every question takes the window it belongs to as its last argument: the
// box opens over it and keeps it waiting. Without one, it opens over the
// window the user is working in.
class Prompts {
public:
    virtual ~Prompts() = default;
    // Line breaks in text may be "\r", "\n" or "\r\n". The text is shown as
    // it stands, never read as markup.
    virtual MsgAnswer message(const QString& title, const QString& text, MsgIcon icon,
                              MsgButtons buttons, QWidget* parent = nullptr,
                              MsgDefault defaultButton = MsgDefault::First) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> input(const QString& title, const QString& prompt,
                                         const QString& defaultText, QWidget* parent = nullptr) = 0;
    // An input box for one line of at most maxLength characters: a longer
    // text, or a line break, cannot be typed or pasted into it. Prompts that
    // cannot limit the box give their answer on one line, cut to maxLength.
    virtual std::optional<QString> inputLine(const QString& title, const QString& prompt,
                                             const QString& defaultText, int maxLength,
                                             QWidget* parent = nullptr);
    // An input box whose characters are hidden as they are typed (a
    // password); nullopt when the user cancels. Prompts that cannot hide
    // what is typed ask an ordinary input box without a default answer.
    virtual std::optional<QString> inputPassword(const QString& title, const QString& prompt,
                                                 QWidget* parent = nullptr) {
        return input(title, prompt, QString(), parent);
    }
    // Empty text when the user cancels. filter in Qt's form: "Databases (*.db)".
    virtual QString openFile(const QString& title, const QString& startPath, const QString& filter,
                             QWidget* parent = nullptr) = 0;
    virtual QString saveFile(const QString& title, const QString& startPath, const QString& filter,
                             QWidget* parent = nullptr) = 0;
};

Prompts& prompts();
// Installs the prompts the program uses from now on (not owned).
void setPrompts(Prompts* p);

// Shorthand for the common boxes.
MsgAnswer MsgBox(const QString& text, MsgIcon icon = MsgIcon::None,
                 MsgButtons buttons = MsgButtons::Ok, const QString& title = QString(),
                 QWidget* parent = nullptr, MsgDefault defaultButton = MsgDefault::First);

}  // namespace corvane
