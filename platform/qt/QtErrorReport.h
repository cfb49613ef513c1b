// How the Qt host reports an exception that left an event handler: on standard error, and in a
// message box that does not hold up the event loop.
#pragma once

#include <exception>

#pragma GCC visibility push(default)

void ReportException(const std::exception& error);

#pragma GCC visibility pop
