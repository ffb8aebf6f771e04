/*
 * Adds three plain texts to the description and file of the base record. The caller fills them
 * before QZAnalysis::writeLog, which works on a clone, so later changes do not reach the log. A
 * text left unset still appears in the report, as an empty value.
 */
#pragma once

#include "session/diagnostics/QZAnalysisError.h"

// A failed API call.
class QZAnalysisApiError : public QZAnalysisError
{
public:
    QZAnalysisApiError() = default;

    // errDesc "Api错误".
    static std::shared_ptr<QZAnalysisApiError> error();

    const QString &api() const { return m_api; }
    void setApi(const QString &api) { m_api = api; }
    const QString &request() const { return m_request; }
    void setRequest(const QString &request) { m_request = request; }
    const QString &response() const { return m_response; }
    void setResponse(const QString &response) { m_response = response; }

    // "errType" "2", "errDesc", "api", "request", "response".
    QVariantMap convertToReport() const override;
    std::shared_ptr<QZAnalysisError> clone() const override;

private:
    QString m_api;
    QString m_request;
    QString m_response;
};
