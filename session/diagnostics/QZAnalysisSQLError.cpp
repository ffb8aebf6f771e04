#include "session/diagnostics/QZAnalysisSQLError.h"

#include <QFileInfo>

std::shared_ptr<QZAnalysisSQLError> QZAnalysisSQLError::error()
{
    auto record = std::make_shared<QZAnalysisSQLError>();
    record->setErrDesc(QStringLiteral("搜索错误"));
    return record;
}

QVariantMap QZAnalysisSQLError::convertToReport() const
{
    return {
        {QStringLiteral("errType"), QStringLiteral("3")},
        {QStringLiteral("errDesc"), errDesc()},
        {QStringLiteral("key"), m_key},
        {QStringLiteral("sql"), m_sql},
        {QStringLiteral("response"), QFileInfo(file()).fileName()},
    };
}

std::shared_ptr<QZAnalysisError> QZAnalysisSQLError::clone() const
{
    return std::make_shared<QZAnalysisSQLError>(*this);
}
