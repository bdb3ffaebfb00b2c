#include "foundation/prompts.h"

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
