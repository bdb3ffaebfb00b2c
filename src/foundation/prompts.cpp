/*
 * Passes requests for boxes to the one installed Prompts object, or to a silent one while none is
 * installed. MsgBox fetches the current object through prompts() on each call, so a change by
 * setPrompts takes effect with the next box.
 */
#include "foundation/prompts.h"
#include "foundation/textvalues.h"

#include "version.h"

namespace corvane {

namespace {
// Until the program installs its dialogs, nothing is shown: a message gets
// its first button, an input or a file dialog is cancelled. A run without a
// screen never hangs on a box.
class SilentPrompts : public Prompts {
public:
    // The default button is not consulted: a YesNo box gets Yes here even when MsgDefault::No is
    // passed.
    MsgAnswer message(const QString&, const QString&, MsgIcon, MsgButtons buttons, QWidget*,
                      MsgDefault) override {
        return FirstAnswer(buttons);
    }
    std::optional<QString> input(const QString&, const QString&, const QString&,
                                 QWidget*) override {
        return std::nullopt;
    }
    QString openFile(const QString&, const QString&, const QString&, QWidget*) override {
        return {};
    }
    QString saveFile(const QString&, const QString&, const QString&, QWidget*) override {
        return {};
    }
};

Prompts& silentPrompts() {
    // Built on first use, so it is ready even if a prompt comes during static initialisation.
    static SilentPrompts p;
    return p;
}
Prompts* current = nullptr;
}  // namespace

MsgAnswer FirstAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgAnswer::Yes;
        case MsgButtons::RetryCancel:
            return MsgAnswer::Retry;
        case MsgButtons::AbortRetryIgnore:
            return MsgAnswer::Abort;
    }
    // Reached only by a value outside the enumeration.
    return MsgAnswer::Ok;
}

std::optional<QString> Prompts::inputLine(const QString& title, const QString& prompt,
                                          const QString& defaultText, int maxLength,
                                          QWidget* parent) {
    std::optional<QString> answer = input(title, prompt, defaultText, parent);
    // Cut after SingleLine, so the limit holds for the text handed back. A cancel stays nullopt,
    // distinct from an empty answer.
    if (answer) *answer = SingleLine(*answer).left(maxLength);
    return answer;
}

Prompts& prompts() {
    return current ? *current : silentPrompts();
}
void setPrompts(Prompts* p) {
    // Null brings the silent prompts back. An installed object must outlive its use here or be
    // replaced first.
    current = p;
}

MsgAnswer MsgBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title,
                 QWidget* parent, MsgDefault defaultButton) {
    return prompts().message(title.isEmpty() ? QString(version::Title) : title, text, icon, buttons,
                             parent, defaultButton);
}

}  // namespace corvane
