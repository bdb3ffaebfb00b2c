#pragma once
// The call trace: every procedure that can fail registers itself on the call
// stack, traps its errors (unless DebugMode), reports them at its single exit
// and leaves. Traced() is the whole pattern in one call:
//
//     return Traced("LoadTeam", TraceParams({{"lcTeamNo", teamNo}}), [&] {
//         ...body, may throw CvError...
//     });
//
// A body that has set part of its result before failing keeps it by writing to
// a variable captured by reference and returning that variable after Traced().
#include <QString>
#include <QVariant>
#include <exception>
#include <initializer_list>
#include <type_traits>

#include "foundation/errors.h"
#include "foundation/state.h"

namespace corvane {

// The arguments of a traced call, kept as given: they become text only when an
// error is reported. (Converts to QString where text is wanted now.)
TraceParamText TraceParams(std::initializer_list<TraceArg> args);

void TraceEnter(const QString& procName, const TraceParamText& params);
void TraceEnter(const QString& procName, const QString& params);
// Removes the newest record of that name: a procedure that calls itself
// leaves its own record, not its caller's.
void TraceLeave(const QString& procName);
// Stamps every record named procName, appends the stack to the error log and
// shows the error box.
void ReportError(const QString& procName, qint32 errNumber, qint16 lineNo,
                 const QString& description);
void LogMessage(const QString& text);

// The error log's full path ("Corvane.log" in the per-user data folder).
QString ErrorLogFile();

// Reports an exception caught in procName the way the traced pattern does.
void ReportException(const QString& procName, std::exception_ptr error);

// Leaves the trace when the scope ends, whatever way it ends.
class TraceGuard {
public:
    TraceGuard(QString procName, const TraceParamText& params) : name_(std::move(procName)) {
        TraceEnter(name_, params);
    }
    ~TraceGuard() { TraceLeave(name_); }
    TraceGuard(const TraceGuard&) = delete;
    TraceGuard& operator=(const TraceGuard&) = delete;
    const QString& name() const { return name_; }

private:
    QString name_;
};

// Inside an open Transaction an error is not reported here but passed on:
// the save that opened the transaction rolls back and reports it once.
template <class F>
auto Traced(const QString& procName, const TraceParamText& params, F&& body)
    -> std::invoke_result_t<F> {
    using R = std::invoke_result_t<F>;
    TraceGuard guard(procName, params);
    if (App.DebugMode) return body();
    try {
        return body();
    } catch (...) {
        if (OpenTransactionCount > 0) throw;
        ReportException(procName, std::current_exception());
    }
    if constexpr (!std::is_void_v<R>) return R{};
}

template <class F>
auto Traced(const QString& procName, const QString& params, F&& body) -> std::invoke_result_t<F> {
    return Traced(procName, TraceParamText(params), std::forward<F>(body));
}

}  // namespace corvane
