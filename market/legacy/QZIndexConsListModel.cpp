#include "market/legacy/QZIndexConsListModel.h"

void QZIndexConsListModel::setSecurityCode(const QString &securityCode)
{
    m_securityCode = securityCode;
    if (securityCode.isNull()) {
        m_codeShowed = QString();
        return;
    }
    const qsizetype cut = securityCode.indexOf(QLatin1String(".HK"));
    m_codeShowed = cut < 0 ? securityCode : securityCode.left(cut);
}

const QZKeyValueTable<QZIndexConsListModel> &QZIndexConsListModel::keyValueTable()
{
    using R = QZIndexConsListModel;
    static const QZKeyValueTable<R> table(
        {
            qzKeyProperty<&R::securityCode, &R::setSecurityCode>("securityCode"),
            qzKeyReadOnly<&R::m_codeShowed>("codeShowed"),
            qzKeyField<&R::dataType>("dataType"),
            qzKeyField<&R::lastPrice>("lastPrice"),
            qzKeyField<&R::name>("name"),
            qzKeyField<&R::highAndLowLimitedOrTurnOver>("highAndLowLimitedOrTurnOver"),
            qzKeyField<&R::highAndLowLimited>("highAndLowLimited"),
            qzKeyField<&R::turnOver>("turnOver"),
        },
        QZKeyValueNulls::BecomeEmptyText);
    return table;
}
