/*
 * Builds the log form of a crash, naming its file without the folder, which is the form the
 * trimming step needs to find the file in tmp.
 */
#include "session/diagnostics/QZAnalysisCrashError.h"

#include <QFileInfo>

std::shared_ptr<QZAnalysisCrashError> QZAnalysisCrashError::error()
{
    return std::make_shared<QZAnalysisCrashError>();
}

QVariantMap QZAnalysisCrashError::convertToReport() const
{
    QVariantMap report;
    report.insert(QStringLiteral("errType"), QStringLiteral("1"));
    report.insert(QStringLiteral("errDesc"), errDesc());
    report.insert(QStringLiteral("fileName"), QFileInfo(file()).fileName());
    // Inserted last, so an extra field with an equal key replaces the value set above.
    for (auto it = m_extra.constBegin(); it != m_extra.constEnd(); ++it)
        report.insert(it.key(), it.value());
    return report;
}

std::shared_ptr<QZAnalysisError> QZAnalysisCrashError::clone() const
{
    return std::make_shared<QZAnalysisCrashError>(*this);
}
