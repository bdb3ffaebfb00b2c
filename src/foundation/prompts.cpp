#include "foundation/prompts.h"

#include "foundation/dataaccess.h"
#include "foundation/scriptedprompts.h"
#include "version.h"

namespace corvane {

namespace {
// Until the program installs its dialogs, nothing is shown and every question
// gets its first answer: a run without a screen never hangs on a box.
ScriptedPrompts& silentPrompts() {
    static ScriptedPrompts p;
    return p;
}
Prompts* current = nullptr;
}  // namespace

std::optional<QString> Prompts::inputLine(const QString& title, const QString& prompt,
                                          const QString& defaultText, int maxLength,
                                          QWidget* parent) {
    std::optional<QString> answer = input(title, prompt, defaultText, parent);
    if (answer) *answer = SingleLine(*answer).left(maxLength);
    return answer;
}

Prompts& prompts() {
    return current ? *current : silentPrompts();
}
void setPrompts(Prompts* p) {
    current = p;
}

MsgAnswer MsgBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title,
                 QWidget* parent) {
    return prompts().message(title.isEmpty() ? QString(version::Title) : title, text, icon, buttons,
                             parent);
}

}  // namespace corvane
