#pragma once
// The offscreen platform says "This plugin does not support
// propagateSizeHints()" for every window it shows; the benchmark drops that
// line and passes every other message on.
#include <QtGlobal>

namespace corvane::bench {

inline QtMessageHandler previousHandler = nullptr;

inline void QuietMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("propagateSizeHints"))) return;
    if (previousHandler) previousHandler(type, context, text);
}

inline void SilencePlatformNotes() {
    previousHandler = qInstallMessageHandler(QuietMessage);
}

}  // namespace corvane::bench
