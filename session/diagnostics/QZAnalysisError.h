#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

// One diagnostics record. The kinds (crash, failed API call, failed search)
// are the subclasses; this base reports nothing.
class QZAnalysisError
{
public:
    QZAnalysisError() = default;
    virtual ~QZAnalysisError();

    static std::shared_ptr<QZAnalysisError> error();

    const QString &errDesc() const { return m_errDesc; }
    void setErrDesc(const QString &errDesc) { m_errDesc = errDesc; }
    // A file the record points to.
    const QString &file() const { return m_file; }
    void setFile(const QString &file) { m_file = file; }

    // The record's fields as they stand in the log.
    virtual QVariantMap convertToReport() const;
    // Crash records carry their own extra fields and their file is not copied.
    virtual bool isCrashRecord() const { return false; }
    virtual std::shared_ptr<QZAnalysisError> clone() const;

protected:
    QZAnalysisError(const QZAnalysisError &) = default;
    QZAnalysisError &operator=(const QZAnalysisError &) = default;

private:
    QString m_errDesc;
    QString m_file;
};
