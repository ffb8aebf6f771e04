#pragma once

#include "session/diagnostics/QZAnalysisError.h"

// A crash collected at start-up; its file is the saved report text and its
// extra fields are those captured when the crash happened.
class QZAnalysisCrashError : public QZAnalysisError
{
public:
    QZAnalysisCrashError() = default;

    static std::shared_ptr<QZAnalysisCrashError> error();

    const QVariantMap &extra() const { return m_extra; }
    void setExtra(const QVariantMap &extra) { m_extra = extra; }

    // "errType" "1", "errDesc", "fileName" (the file's name), then the extra
    // fields.
    QVariantMap convertToReport() const override;
    bool isCrashRecord() const override { return true; }
    std::shared_ptr<QZAnalysisError> clone() const override;

private:
    QVariantMap m_extra;
};
