/*
 * Writes and reads the two texts shared by the indicator models, keeping a null text apart from an
 * empty one.
 */
#include "charts/params/QZTechIndexBaseModel.h"

void QZTechIndexBaseModel::encodeBaseWithCoder(QVariantMap &coder) const
{
    // A missing text is left out, so it reads back as missing.
    if (!m_indexName.isNull())
        coder.insert(QStringLiteral("indexName"), m_indexName);
    if (!m_info.isNull())
        coder.insert(QStringLiteral("info"), m_info);
}

void QZTechIndexBaseModel::decodeBaseWithCoder(const QVariantMap &coder)
{
    const QVariant name = coder.value(QStringLiteral("indexName"));
    // Only a real string is accepted; a number stored under this key gives a null name, not its
    // digits.
    m_indexName = name.typeId() == QMetaType::QString ? name.toString() : QString();
    const QVariant info = coder.value(QStringLiteral("info"));
    m_info = info.typeId() == QMetaType::QString ? info.toString() : QString();
}
