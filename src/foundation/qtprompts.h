/*
 * Puts Qt's modal dialogs behind the Prompts interface, so a caller asks and waits without knowing
 * the toolkit.
 */
#pragma once
// The prompts the program shows: Qt's message box, input dialog and file dialogs.
#include <QPointer>
#include <QWidget>

#include "foundation/prompts.h"

namespace corvane {

class QtPrompts : public Prompts {
public:
    // MsgDefault::No counts only where the chosen buttons include No.
    MsgAnswer message(const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons,
                      QWidget* parent = nullptr,
                      MsgDefault defaultButton = MsgDefault::First) override;
    // Cancel gives nullopt, while an accepted empty box gives an empty string.
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& defaultText, QWidget* parent = nullptr) override;
    // The accepted text is cut to maxLength, so a maxLength of 0 leaves it empty.
    std::optional<QString> inputLine(const QString& title, const QString& prompt,
                                     const QString& defaultText, int maxLength,
                                     QWidget* parent = nullptr) override;
    std::optional<QString> inputPassword(const QString& title, const QString& prompt,
                                         QWidget* parent = nullptr) override;
    // A cancelled file dialog gives an empty string.
    QString openFile(const QString& title, const QString& startPath, const QString& filter,
                     QWidget* parent = nullptr) override;
    QString saveFile(const QString& title, const QString& startPath, const QString& filter,
                     QWidget* parent = nullptr) override;
};

}  // namespace corvane
