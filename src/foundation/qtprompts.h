#pragma once
// The prompts the program shows: Qt's message box, input dialog and file dialogs.
#include <QPointer>
#include <QWidget>

#include "foundation/prompts.h"

namespace corvane {

class QtPrompts : public Prompts {
public:
    MsgAnswer message(const QString& title, const QString& text, MsgIcon icon,
                      MsgButtons buttons) override;
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& defaultText) override;
    std::optional<QString> inputPassword(const QString& title, const QString& prompt) override;
    QString openFile(const QString& title, const QString& startPath,
                     const QString& filter) override;
    QString saveFile(const QString& title, const QString& startPath,
                     const QString& filter) override;
};

}  // namespace corvane
