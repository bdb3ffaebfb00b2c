/*
 * Keeps one opener per effect in a single hash that the functions below share.
 */
#include "mainwindow/commandregistry.h"

#include <QHash>

namespace corvane {

namespace {
QHash<int, Opener>& Openers() {
    static QHash<int, Opener> openers;
    return openers;
}
}  // namespace

void RegisterOpener(Effect effect, Opener opener) {
    Openers().insert(static_cast<int>(effect), std::move(opener));
}

void UnregisterOpener(Effect effect) { Openers().remove(static_cast<int>(effect)); }

void ClearOpeners() { Openers().clear(); }

// The pointer leads into the hash, so it holds only until an opener is registered or removed.
const Opener* FindOpener(Effect effect) {
    auto it = Openers().constFind(static_cast<int>(effect));
    return it == Openers().constEnd() ? nullptr : &it.value();
}

}  // namespace corvane
