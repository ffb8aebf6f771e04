#pragma once

#include "session/diagnostics/QZAnalysisError.h"

// A failed local search.
class QZAnalysisSQLError : public QZAnalysisError
{
public:
    QZAnalysisSQLError() = default;

    // errDesc "搜索错误".
    static std::shared_ptr<QZAnalysisSQLError> error();

    const QString &key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    const QString &sql() const { return m_sql; }
    void setSql(const QString &sql) { m_sql = sql; }

    // "errType" "3", "errDesc", "key", "sql", "response" (the file's name).
    QVariantMap convertToReport() const override;
    std::shared_ptr<QZAnalysisError> clone() const override;

private:
    QString m_key;
    QString m_sql;
};
