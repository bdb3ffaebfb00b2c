#pragma once
// The offscreen platform says "This plugin does not support
// propagateSizeHints()" for every window it shows, and "... raise()" for every
// window brought forward; the benchmark drops those lines and passes every
// other message on.
#include <QtGlobal>

namespace corvane::bench {

inline QtMessageHandler previousHandler = nullptr;

inline void QuietMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("propagateSizeHints")) ||
        text.contains(QLatin1String("does not support raise()")))
        return;
    if (previousHandler) previousHandler(type, context, text);
}

inline void SilencePlatformNotes() {
    previousHandler = qInstallMessageHandler(QuietMessage);
}

}  // namespace corvane::bench
