#pragma once
// Records every message box instead of showing it. QtTest classes derive
// from QObject first and from this second; init() and cleanup() call
// StartRecording() and StopRecording().

#include <vector>

#include "ui/platform/error_report.h"

namespace testing_support {

class ReportRecorder {
protected:
    void StartRecording() {
        reports.clear();
        previous_ = platform::SetErrorReporter([this](const platform::ErrorBox& box) { reports.push_back(box); });
    }
    void StopRecording() { platform::SetErrorReporter(previous_); }

    std::vector<platform::ErrorBox> reports;

private:
    platform::ErrorReporter previous_;
};

}  // namespace testing_support
