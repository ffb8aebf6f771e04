/*
 * Turns one A+H answer record into a list row by way of a dictionary: fromRecord has the message
 * mapped to keys and values, then the keyed fill places each value through keyValueTable. The two
 * security codes pass through their setters there, so the shortened codes are derived during the
 * same fill.
 */
#include "market/hk/QZMarketAHListModel.h"

#include "protocol/wire/QZMessageMapper.h"
#include "session/records/QZMraketSocketModel.h"

#include "BasicReferenceDataMessages.pb.h"

void QZMarketAHListModel::setHkSecurityCode(const QString &code)
{
    m_hkSecurityCode = code;
    // Derived here at once so the pair can't drift apart: "00939.HK" shows as "00939", while
    // "00939.Hk" stays whole.
    m_hkCodeShowed = QZMraketSocketModel::codeShowedForCode(code);
}

void QZMarketAHListModel::setAshareSecurityCode(const QString &code)
{
    m_ashareSecurityCode = code;
    m_ashareCodeShowed = QZMraketSocketModel::codeShowedForCode(code);
}

QZMarketAHListModel QZMarketAHListModel::fromRecord(const HqAhkListDataVO &record)
{
    QZMarketAHListModel row;
    // The keys must match the table's strings exactly; a renamed key would leave its field empty
    // without an error.
    row.setValuesForKeysWithDictionary(QZMessageMapper::dictionaryFromMessage(record));
    return row;
}

const QZKeyValueTable<QZMarketAHListModel> &QZMarketAHListModel::keyValueTable()
{
    using R = QZMarketAHListModel;
    // Built once, on the first call, and shared by all rows, since it holds member pointers and no
    // row's values. Binding a code as a plain field would skip its setter and leave the shown code
    // stale.
    static const QZKeyValueTable<R> table{
        qzKeyProperty<&R::hkSecurityCode, &R::setHkSecurityCode>("hkSecurityCode"),
        qzKeyField<&R::hkSecurityName>("hkSecurityName"),
        qzKeyField<&R::premiumLimited>("premiumLimited"),
        qzKeyField<&R::hkDataType>("hkDataType"),
        qzKeyField<&R::hkLastPrice>("hkLastPrice"),
        qzKeyField<&R::hkHighAndLow>("hkHighAndLow"),
        qzKeyField<&R::hkHighAndLowLimited>("hkHighAndLowLimited"),
        qzKeyField<&R::hkTurnOverRatio>("hkTurnOverRatio"),
        qzKeyProperty<&R::ashareSecurityCode, &R::setAshareSecurityCode>("ashareSecurityCode"),
        qzKeyField<&R::ashareSecurityName>("ashareSecurityName"),
        qzKeyField<&R::ashareLastPrice>("ashareLastPrice"),
        qzKeyField<&R::ashareHighAndLow>("ashareHighAndLow"),
        qzKeyField<&R::ashareHighAndLowLimited>("ashareHighAndLowLimited"),
        qzKeyField<&R::ashareTurnOverRatio>("ashareTurnOverRatio"),
        qzKeyField<&R::totalMarketCap>("totalMarketCap"),
        qzKeyField<&R::premiumLimitedRange>("premiumLimitedRange"),
        qzKeyField<&R::isRealTime>("isRealTime"),
        qzKeyField<&R::ashareDataType>("ashareDataType"),
        qzKeyField<&R::warningSign>("warningSign"),
        qzKeyReadOnly<&R::m_hkCodeShowed>("hkCodeShowed"),
        qzKeyReadOnly<&R::m_ashareCodeShowed>("ashareCodeShowed"),
    };
    return table;
}
