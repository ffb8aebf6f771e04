/*
 * Gives a failed API call its log form; errType "2" keeps it outside the crash limit that
 * QZAnalysis applies.
 */
#include "session/diagnostics/QZAnalysisApiError.h"

std::shared_ptr<QZAnalysisApiError> QZAnalysisApiError::error()
{
    auto record = std::make_shared<QZAnalysisApiError>();
    record->setErrDesc(QStringLiteral("Api错误"));
    return record;
}

QVariantMap QZAnalysisApiError::convertToReport() const
{
    return {
        {QStringLiteral("errType"), QStringLiteral("2")},
        {QStringLiteral("errDesc"), errDesc()},
        {QStringLiteral("api"), m_api},
        {QStringLiteral("request"), m_request},
        {QStringLiteral("response"), m_response},
    };
}

std::shared_ptr<QZAnalysisError> QZAnalysisApiError::clone() const
{
    // Copies the whole subclass, so the three API texts survive until the queued write.
    return std::make_shared<QZAnalysisApiError>(*this);
}
