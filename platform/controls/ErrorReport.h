// Where an error goes that leaves an event handler (or a destructor, which cannot throw it on):
// the application installs its handler here. Until one is installed, the message goes to
// standard error. Plain functions, so that reports made during static destruction still land.
#pragma once

#include <exception>

#pragma GCC visibility push(default)

using TErrorReport = void (*)(const std::exception& error);
void SetErrorReport(TErrorReport report);
void ReportError(const std::exception& error);

#pragma GCC visibility pop
