#pragma once
// Prompts that answer from a script instead of asking a person: for tests,
// and for runs that must not stop for questions (the benchmark).
#include <QList>
#include <QVariant>
#include <functional>

#include "foundation/prompts.h"

namespace corvane {

class ScriptedPrompts : public Prompts {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile };

    // What was asked, in order.
    struct Asked {
        Kind kind;
        QString title;
        QString text;  // message text, input prompt or the dialog's start path
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::Ok;
        QString defaultText = {};                      // an input box's default answer
        QWidget* parent = nullptr;                     // the window it was asked over
        MsgDefault defaultButton = MsgDefault::First;  // the button Enter presses
    };

    // The next answers, taken in order. A message takes a MsgAnswer, an input
    // a QString (a null QVariant cancels it), a file dialog a QString (empty
    // cancels). With the script empty, a message gets its first button
    // (whatever its default button), an input and a file dialog are
    // cancelled, and unanswered() counts it.
    ScriptedPrompts& answer(MsgAnswer a);
    ScriptedPrompts& answerText(const QString& text);
    ScriptedPrompts& cancelInput();
    // Called for each question before the script is read; a non-null result
    // answers it (for example to drive a dialog opened by the question).
    std::function<QVariant(const Asked&)> hook;

    MsgAnswer message(const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons,
                      QWidget* parent = nullptr,
                      MsgDefault defaultButton = MsgDefault::First) override;
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& defaultText, QWidget* parent = nullptr) override;
    QString openFile(const QString& title, const QString& startPath, const QString& filter,
                     QWidget* parent = nullptr) override;
    QString saveFile(const QString& title, const QString& startPath, const QString& filter,
                     QWidget* parent = nullptr) override;

    QList<Asked> asked;
    int unanswered() const { return unanswered_; }
    int pending() const { return script_.size(); }
    void clear() {
        asked.clear();
        script_.clear();
        unanswered_ = 0;
    }
    // The last message's title and text, or empty.
    QString lastTitle() const { return asked.isEmpty() ? QString() : asked.last().title; }
    QString lastText() const { return asked.isEmpty() ? QString() : asked.last().text; }
    // Every box asked, "title: text", for a failing check to show.
    QString said() const {
        QStringList all;
        for (const Asked& a : asked) all << a.title + QStringLiteral(": ") + a.text;
        return all.join(QStringLiteral("\n---\n"));
    }

private:
    QVariant next(const Asked& a);
    QList<QVariant> script_;
    int unanswered_ = 0;
};

// Installs a ScriptedPrompts for the life of the object, and puts the earlier
// prompts back afterwards.
class ScopedScriptedPrompts : public ScriptedPrompts {
public:
    ScopedScriptedPrompts();
    ~ScopedScriptedPrompts() override;

private:
    Prompts* previous_;
};

}  // namespace corvane
