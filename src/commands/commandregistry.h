#pragma once
// The windows and procedures behind the main window's commands, registered by
// the subsystems that own them. A command whose effect has no opener
// registered stays greyed out and never runs. Each subsystem's gui layer has
// one Register...Commands() function that the program calls at start-up
// (RegisterAllCommands, src/app/registrations.cpp); tests register openers of their own.
#include <functional>

#include "commands/commandtable.h"
#include "foundation/openedfor.h"

class QWidget;

namespace corvane {

struct PracticeRequest;  // practice/practicelink.h

// What an opener is handed when its command runs: the command itself (its
// preview flag for printouts), the window to parent dialogs on, and the
// selection as it stood when the command was chosen.
struct CommandCall {
    const Command& command;
    QWidget* parent = nullptr;
    OpenedFor selection;
    // The player a dialog starts on (the row double-clicked in the player
    // grid); 0 for none.
    qint16 presetPlayerNo = 0;
    // The day or practice the planner is to show (Effect::PracticePlanner);
    // nullptr for every other effect.
    const PracticeRequest* practice = nullptr;
};

using Opener = std::function<void(const CommandCall&)>;

// Replaces any opener registered for the effect before.
void RegisterOpener(Effect effect, Opener opener);
void UnregisterOpener(Effect effect);
// Removes every opener (tests start from a clean slate).
void ClearOpeners();
// nullptr when none is registered.
const Opener* FindOpener(Effect effect);
// Runs the opener of the call's effect; false, and nothing done, when none
// is registered. It runs from a copy: an opener may register openers itself.
bool RunOpener(const CommandCall& call);

// Told after every change of the openers, so that menu items and buttons can
// follow what is available. WatchOpeners answers an id for UnwatchOpeners.
using OpenersWatcher = std::function<void()>;
int WatchOpeners(OpenersWatcher watcher);
void UnwatchOpeners(int id);

}  // namespace corvane
