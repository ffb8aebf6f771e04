#pragma once

#include <QString>
#include <QVariantMap>

// Common part of every indicator parameter model: the indicator's name, which
// is also its key in the preference store, and the usage text shown by the
// indicator settings window. Only the concrete models are archived and copied.
class QZTechIndexBaseModel
{
public:
    QString indexName() const { return m_indexName; }
    void setIndexName(const QString &indexName) { m_indexName = indexName; }

    QString info() const { return m_info; }
    void setInfo(const QString &info) { m_info = info; }

    bool operator==(const QZTechIndexBaseModel &) const = default;

protected:
    QZTechIndexBaseModel() = default;
    QZTechIndexBaseModel(const QZTechIndexBaseModel &) = default;
    QZTechIndexBaseModel &operator=(const QZTechIndexBaseModel &) = default;
    ~QZTechIndexBaseModel() = default;

    // The models write their own fields first, then these two.
    void encodeBaseWithCoder(QVariantMap &coder) const;
    void decodeBaseWithCoder(const QVariantMap &coder);

private:
    QString m_indexName;
    QString m_info;
};
