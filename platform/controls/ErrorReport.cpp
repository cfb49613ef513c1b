/*
 * Holds one process-wide handler pointer, read on every report, so SetErrorReport(nullptr) brings
 * back the standard error output.
 */
#include "platform/controls/ErrorReport.h"

#include <iostream>

namespace {

TErrorReport gErrorReport = nullptr;

}  // namespace

void SetErrorReport(TErrorReport report) { gErrorReport = report; }

void ReportError(const std::exception& error) {
    if (gErrorReport != nullptr) {
        gErrorReport(error);
        return;
    }
    std::cerr << error.what() << '\n';
}
