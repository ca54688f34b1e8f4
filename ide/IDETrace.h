// Trace helpers for channels that may be null.
#pragma once

#include "trace/TraceLog.h"

namespace ideTrace {

template <typename... Args>
void Assert(TraceLog* log, bool condition, const char* format, const Args&... args) {
    if (log) log->Assert(condition, format, args...);
}

template <typename... Args>
void Line(TraceLog* log, long type, const char* format, const Args&... args) {
    if (log) log->Trace(type, format, args...);
}

// Message type of general trace lines.
constexpr long General = TRACE_TYPE0;

}  // namespace ideTrace
