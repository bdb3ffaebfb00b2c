/*
 * Keeps two program-wide tables, openers by effect and watchers by id, and calls the watchers when
 * the openers change. Running a command looks up its opener and calls a copy of it.
 */
#include "commands/commandregistry.h"

#include <QHash>

namespace corvane {

namespace {
QHash<int, Opener>& Openers() {
    static QHash<int, Opener> openers;
    return openers;
}
QHash<int, OpenersWatcher>& Watchers() {
    static QHash<int, OpenersWatcher> watchers;
    return watchers;
}
void TellWatchers() {
    // A watcher may unwatch while told: go through a copy.
    const QHash<int, OpenersWatcher> now = Watchers();
    for (const OpenersWatcher& w : now)
        if (w) w();
}
}  // namespace

void RegisterOpener(Effect effect, Opener opener) {
    Openers().insert(static_cast<int>(effect), std::move(opener));
    TellWatchers();
}

void UnregisterOpener(Effect effect) {
    // Removing an effect that has no opener tells nobody.
    if (Openers().remove(static_cast<int>(effect))) TellWatchers();
}

void ClearOpeners() {
    Openers().clear();
    TellWatchers();
}

// The pointer leads into the table, so use it before the openers change again.
const Opener* FindOpener(Effect effect) {
    auto it = Openers().constFind(static_cast<int>(effect));
    return it == Openers().constEnd() ? nullptr : &it.value();
}

bool RunOpener(const CommandCall& call) {
    const Opener* found = FindOpener(call.command.effect);
    if (!found) return false;
    const Opener opener = *found;
    opener(call);
    return true;
}

int WatchOpeners(OpenersWatcher watcher) {
    // Ids start at 1 and are not reused after an unwatch.
    static int next = 0;
    Watchers().insert(++next, std::move(watcher));
    return next;
}

void UnwatchOpeners(int id) {
    Watchers().remove(id);
}

}  // namespace corvane
