/*
 * Gives quote rows their access by key: one shared table binds each key to a member, and rows are
 * filled from and written to dictionaries through it. Plain fields bind straight to their members,
 * while the security code goes through its setter so that the shown code follows. The two
 * constituent lists have a converter of their own, which builds each constituent with the same
 * fill by key as the outer row. A constituent dictionary may therefore carry constituents itself.
 */
#include "session/records/QZMraketSocketModel.h"

#include <QVariantList>

namespace {

// Constituent rows from an array value. Elements are dictionaries (answer
// records arrive already turned into dictionaries) or rows.
QList<QZMraketSocketModel> qzSocketModelRowsFrom(const QVariantList &elements)
{
    QList<QZMraketSocketModel> rows;
    rows.reserve(elements.size());
    for (const QVariant &element : elements) {
        // A row held in the variant is copied whole, its screen marks and own constituents
        // included. It has to be caught before toMap(), which does not know the row type unless a
        // converter is registered.
        if (element.metaType() == QMetaType::fromType<QZMraketSocketModel>()) {
            rows.append(element.value<QZMraketSocketModel>());
            continue;
        }
        // An element that toMap() cannot convert still gives a row, filled from an empty
        // dictionary, so the result has one row per element in the order of the array.
        QZMraketSocketModel row;
        row.setValuesForKeysWithDictionary(element.toMap());
        rows.append(row);
    }
    return rows;
}

// Writes rows in the form qzSocketModelRowsFrom reads, so a list fetched by key can be set by key
// on another row. An empty list is the exception: setting it leaves the other row's constituents
// in place.
QVariantList qzSocketModelDictionaries(const QList<QZMraketSocketModel> &rows)
{
    QVariantList dictionaries;
    dictionaries.reserve(rows.size());
    for (const QZMraketSocketModel &row : rows)
        dictionaries.append(row.dictionaryValue());
    return dictionaries;
}

// A non-empty array replaces the rows; any other value but null leaves them.
// Null empties them, as it empties every other field.
void qzSocketModelSetRows(QList<QZMraketSocketModel> &rows, const QVariant &value)
{
    // This test has to come first: a null is neither of the list types below, so it would be
    // turned away there and the old rows would stay.
    if (QZKeyValueConversion::isNullValue(value)) {
        rows.clear();
        return;
    }
    // The type is matched exactly. A variant that holds a QList of rows directly does not pass;
    // rows have to come as elements of a QVariantList. The elements of a QStringList are texts,
    // not dictionaries, so each becomes a row without data.
    if (value.metaType().id() != QMetaType::QVariantList &&
        value.metaType().id() != QMetaType::QStringList)
        return;
    // The array replaces the rows as a whole and is not merged by code: with three rows held, an
    // array of one leaves one row, and an empty array leaves the three.
    const QVariantList elements = value.toList();
    if (!elements.isEmpty())
        rows = qzSocketModelRowsFrom(elements);
}

// The member is a template argument, not a parameter, so the lambdas below can name it without
// capturing anything, and one function serves both lists.
template <QList<QZMraketSocketModel> QZMraketSocketModel::*Member>
QZKeyValueField<QZMraketSocketModel> qzSocketModelRowsField(const char *key)
{
    // The last entry copies list to list without dictionaries, so here an empty source does empty
    // the target, unlike an empty array set by key.
    return {
        key,
        [](const QZMraketSocketModel &r) { return QVariant(qzSocketModelDictionaries(r.*Member)); },
        [](QZMraketSocketModel &r, const QVariant &v, QZKeyValueNulls) {
            // The table's null rule is left unnamed and unused, since empty text means nothing for
            // a list; qzSocketModelSetRows handles null itself.
            qzSocketModelSetRows(r.*Member, v);
        },
        nullptr, [](QZMraketSocketModel &to, const QZMraketSocketModel &from) { to.*Member = from.*Member; }};
}

} // namespace

// Both members change together here. The table offers the shown code read-only, so a fill by key
// cannot set the two apart.
void QZMraketSocketModel::setSecurityCode(const QString &securityCode)
{
    m_securityCode = securityCode;
    m_codeShowed = codeShowedForCode(securityCode);
}

QString QZMraketSocketModel::codeShowedForCode(const QString &code)
{
    // A-share suffixes count in upper case only; the code keeps its case.
    qsizetype cut = -1;
    for (const QLatin1String marker :
         {QLatin1String(".HK"), QLatin1String(".hk"), QLatin1String(".SH"), QLatin1String(".SZ")}) {
        // All markers are tried and the leftmost hit wins, whatever its place in the list. In
        // "A.SZ.HK", ".HK" first sets the cut to 4, then ".SZ" lowers it to 1, leaving "A".
        // "600000.sh" matches none and stays whole.
        const qsizetype at = code.indexOf(marker);
        if (at >= 0 && (cut < 0 || at < cut))
            cut = at;
    }
    // Position 0 is a real hit, so a code that starts with a marker gives an empty text; only -1
    // means that none was found.
    return cut < 0 ? code : code.left(cut);
}

// A new member can be reached by key only once it has an entry here. The keys "conceptCode" and
// "conpectCode" are separate entries with separate members, and neither fills the other.
const QZKeyValueTable<QZMraketSocketModel> &QZMraketSocketModel::keyValueTable()
{
    using R = QZMraketSocketModel;
    // Built on the first call and then shared by all rows. Construction only stores the accessors;
    // the list ones, which fill further rows, run later, so the table is not asked for again while
    // it is still being built.
    static const QZKeyValueTable<R> table(
        {
            qzKeyProperty<&R::securityCode, &R::setSecurityCode>("securityCode"),
            qzKeyReadOnly<&R::m_codeShowed>("codeShowed"),
            qzKeyField<&R::name>("name"),
            qzKeyField<&R::dataType>("dataType"),
            qzKeyField<&R::exchangeType>("exchangeType"),
            qzKeyField<&R::orderNum>("orderNum"),
            qzKeyField<&R::industryCode>("industryCode"),
            qzKeyField<&R::industryName>("industryName"),
            qzKeyField<&R::conceptCode>("conceptCode"),
            qzKeyField<&R::conceptName>("conceptName"),
            qzKeyField<&R::conpectCode>("conpectCode"),
            qzKeyField<&R::letters>("letters"),

            qzKeyField<&R::lastPrice>("lastPrice"),
            qzKeyField<&R::preClosePrice>("preClosePrice"),
            qzKeyField<&R::openPrice>("openPrice"),
            qzKeyField<&R::highPrice>("highPrice"),
            qzKeyField<&R::lowPrice>("lowPrice"),
            qzKeyField<&R::highAndLow>("highAndLow"),
            qzKeyField<&R::highAndLowLimited>("highAndLowLimited"),
            qzKeyField<&R::swing>("swing"),
            qzKeyField<&R::volume>("volume"),
            qzKeyField<&R::turnOver>("turnOver"),
            qzKeyField<&R::turnOverRatio>("turnOverRatio"),
            qzKeyField<&R::avgTurnoverRate>("avgTurnoverRate"),
            qzKeyField<&R::relativeRatio>("relativeRatio"),
            qzKeyField<&R::entrustRatio>("entrustRatio"),
            qzKeyField<&R::speed>("speed"),
            qzKeyField<&R::askPrice>("askPrice"),
            qzKeyField<&R::askVol>("askVol"),
            qzKeyField<&R::bidPrice>("bidPrice"),
            qzKeyField<&R::bidVol>("bidVol"),
            qzKeyField<&R::lotSize>("lotSize"),
            qzKeyField<&R::tradingDay>("tradingDay"),
            qzKeyField<&R::status>("status"),
            qzKeyField<&R::statusDescr>("statusDescr"),
            qzKeyField<&R::pe>("pe"),
            qzKeyField<&R::peTtm>("peTtm"),
            qzKeyField<&R::pb>("pb"),
            qzKeyField<&R::pbNew>("pbNew"),
            qzKeyField<&R::peg>("peg"),
            qzKeyField<&R::totShr>("totShr"),
            qzKeyField<&R::totalMarketCap>("totalMarketCap"),
            qzKeyField<&R::floatMarketCap>("floatMarketCap"),
            qzKeyField<&R::listingDate>("listingDate"),
            qzKeyField<&R::isRealTime>("isRealTime"),
            qzKeyField<&R::dividendRatio>("dividendRatio"),
            qzKeyField<&R::currentRatio>("currentRatio"),
            qzKeyField<&R::quickRatio>("quickRatio"),
            qzKeyField<&R::assetsLiabilityRatio>("assetsLiabilityRatio"),
            qzKeyField<&R::mainGrossProfitRatio>("mainGrossProfitRatio"),
            qzKeyField<&R::saleNetProfitRatio>("saleNetProfitRatio"),
            qzKeyField<&R::netProfitGrowthRatio>("netProfitGrowthRatio"),
            qzKeyField<&R::revenueGrowthRatio>("revenueGrowthRatio"),
            qzKeyField<&R::roe>("roe"),
            qzKeyField<&R::roa>("roa"),
            qzKeyField<&R::beta>("beta"),
            qzKeyField<&R::highAndLowLimitedWeek>("highAndLowLimitedWeek"),
            qzKeyField<&R::highAndLowLimitedMonth>("highAndLowLimitedMonth"),
            qzKeyField<&R::highAndLowLimited3Month>("highAndLowLimited3Month"),
            qzKeyField<&R::highAndLowLimited6Month>("highAndLowLimited6Month"),
            qzKeyField<&R::highAndLowLimitedYear>("highAndLowLimitedYear"),
            qzKeyField<&R::highAndLowLimitedThisYear>("highAndLowLimitedThisYear"),
            qzKeyField<&R::upnday>("upnday"),
            qzKeyField<&R::downnday>("downnday"),

            qzKeyField<&R::buyPrice>("buyPrice"),
            qzKeyField<&R::buyVolume>("buyVolume"),
            qzKeyField<&R::sellPrice>("sellPrice"),
            qzKeyField<&R::sellVolume>("sellVolume"),
            qzKeyField<&R::premium>("premium"),
            qzKeyField<&R::leverage>("leverage"),
            qzKeyField<&R::delta>("delta"),
            qzKeyField<&R::impliedVolatili>("impliedVolatili"),
            qzKeyField<&R::warrantType>("warrantType"),
            qzKeyField<&R::strikePrice>("strikePrice"),
            qzKeyField<&R::breakevenPoint>("breakevenPoint"),
            qzKeyField<&R::dueDate>("dueDate"),
            qzKeyField<&R::leverageRatio>("leverageRatio"),
            qzKeyField<&R::priceInOut>("priceInOut"),
            qzKeyField<&R::recoveryPrice>("recoveryPrice"),
            qzKeyField<&R::recoveryPriceRate>("recoveryPriceRate"),
            qzKeyField<&R::exchangePrice>("exchangePrice"),
            qzKeyField<&R::exchangeRate>("exchangeRate"),
            qzKeyField<&R::streetGoodRatio>("streetGoodRatio"),
            qzKeyField<&R::issuer>("issuer"),
            qzKeyField<&R::statusDescription>("statusDescription"),
            qzKeyField<&R::totCirculation>("totCirculation"),

            qzKeyField<&R::stockLastPrice>("stockLastPrice"),
            qzKeyField<&R::stockHighAndLow>("stockHighAndLow"),
            qzKeyField<&R::stockHighAndLowLimited>("stockHighAndLowLimited"),
            qzKeyField<&R::conceptHighAndLowLimited>("conceptHighAndLowLimited"),
            qzKeyField<&R::avgPrice>("avgPrice"),
            qzKeyField<&R::upCompany>("upCompany"),
            qzKeyField<&R::downCompany>("downCompany"),
            qzKeyField<&R::totalCompany>("totalCompany"),
            qzKeyField<&R::totalTurnover>("totalTurnover"),
            qzKeyField<&R::totalVolume>("totalVolume"),
            qzKeyField<&R::upCount>("upCount"),
            qzKeyField<&R::downCount>("downCount"),
            qzKeyField<&R::avgCount>("avgCount"),
            qzSocketModelRowsField<&R::consList>("consList"),
            qzSocketModelRowsField<&R::consListArray>("consListArray"),

            qzKeyField<&R::isDelayTime>("isDelayTime"),
            qzKeyField<&R::isFront20>("isFront20"),
            qzKeyField<&R::warningSign>("warningSign"),
        },
        QZKeyValueNulls::BecomeEmptyText);
    return table;
}
