#pragma once
// Running one command of the main window: it registers its handlers with the
// call trace, tests its precondition with its message, and runs the opener
// registered for its effect (commandregistry.h) with the selection as it
// stood when the command was chosen.
#include <QString>
#include <functional>

class QWidget;

#include "commands/commandtable.h"
#include "foundation/openedfor.h"

namespace corvane {

// Opens the help window on the page of HelpContents, HelpIndex or HelpSearch.
using HelpOpener = std::function<void(Effect page)>;

// Runs cmd on the selection as it stands now; parent is the window its
// dialogs open over. params is the argument text of the outermost handler
// (the two toolbar handlers pass "Button:= " or "ButtonMenu:= " and the key).
void RunCommand(const Command& cmd, QWidget* parent, const OpenedFor& selection,
                const HelpOpener& help, const QString& params = {});

// True when an opener is registered for the command's effect. The commands
// handled here in full (help, standings, the inert one) always are.
bool CommandAvailable(const Command& cmd);

// The team's standings page: its WebSite opened in the default
// browser when it is an http or https address; otherwise, or when no
// browser could be started, a message titled "Invalid URL".
void OpenStandingsPage(qint16 teamNo);
// True for an address that may be handed to the browser: http or https
// with a host.
bool IsStandingsAddress(const QString& address);

}  // namespace corvane
