/*
 * Every prompt goes through next(), which logs the question and picks an answer from the hook or
 * the script. The type of the returned variant carries the meaning: an int is a button, a string
 * is a text or path, and anything else makes the prompt fall back to its default or to a cancel.
 */
#include "scriptedprompts.h"

namespace corvane {

ScriptedPrompts& ScriptedPrompts::answer(MsgAnswer a) {
    script_.append(QVariant::fromValue(static_cast<int>(a)));
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerText(const QString& text) {
    script_.append(QVariant(text));
    return *this;
}

// An invalid variant takes up one place in the script, so this cancel answers exactly one prompt.
ScriptedPrompts& ScriptedPrompts::cancelInput() {
    script_.append(QVariant());
    return *this;
}

// The hook goes first; an invalid result from it passes the question on to the script, whose
// answers are used up in order. With the script empty, the prompt is counted as unanswered and
// gets a type no caller accepts.
QVariant ScriptedPrompts::next(const Asked& a) {
    asked.append(a);
    if (hook) {
        QVariant v = hook(a);
        if (v.isValid()) return v;
    }
    if (script_.isEmpty()) {
        ++unanswered_;
        return QVariant(QMetaType(QMetaType::Void));
    }
    return script_.takeFirst();
}

MsgAnswer ScriptedPrompts::message(const QString& title, const QString& text, MsgIcon icon,
                                   MsgButtons buttons, QWidget* parent, MsgDefault defaultButton) {
    QVariant v = next({Kind::Message, title, text, icon, buttons, {}, parent, defaultButton});
    if (v.metaType().id() == QMetaType::Int) return static_cast<MsgAnswer>(v.toInt());
    // A scripted text or cancel also ends here, and is used up.
    return FirstAnswer(buttons);
}

std::optional<QString> ScriptedPrompts::input(const QString& title, const QString& prompt,
                                              const QString& defaultText, QWidget* parent) {
    QVariant v =
        next({Kind::Input, title, prompt, MsgIcon::None, MsgButtons::Ok, defaultText, parent});
    if (v.metaType().id() == QMetaType::QString) return v.toString();
    return std::nullopt;
}

QString ScriptedPrompts::openFile(const QString& title, const QString& startPath, const QString&,
                                  QWidget* parent) {
    QVariant v =
        next({Kind::OpenFile, title, startPath, MsgIcon::None, MsgButtons::Ok, {}, parent});
    return v.metaType().id() == QMetaType::QString ? v.toString() : QString();
}

QString ScriptedPrompts::saveFile(const QString& title, const QString& startPath, const QString&,
                                  QWidget* parent) {
    QVariant v =
        next({Kind::SaveFile, title, startPath, MsgIcon::None, MsgButtons::Ok, {}, parent});
    return v.metaType().id() == QMetaType::QString ? v.toString() : QString();
}

// The current prompts are remembered before this object replaces them, so nested scopes must end
// in reverse order.
ScopedScriptedPrompts::ScopedScriptedPrompts() : previous_(&prompts()) {
    setPrompts(this);
}
ScopedScriptedPrompts::~ScopedScriptedPrompts() {
    setPrompts(previous_);
}

}  // namespace corvane
