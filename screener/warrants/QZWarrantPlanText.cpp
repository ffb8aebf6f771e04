/*
 * Writes the form's conditions as the JSON text of a plan and fills a form state from such text.
 * The two directions must stay in step: they share the range keys of QZWarrantFilter, count menu
 * choices from 1 and keep volume and turnover in the unit they were typed in. The type toggles are
 * not written, so load switches all four on. It changes the state in place and reports in Loaded
 * what the caller cannot read from the state, such as the underlying item and the issuer codes.
 */
#include "screener/warrants/QZWarrantPlanText.h"

#include "common/CommonTools.h"
#include "screener/warrants/QZOrderedJsonWriter.h"
#include "screener/warrants/QZWarrantPublisherVC.h"
#include "screener/warrants/QZWarrantUnderlyingLogic.h"
#include "session/codetable/QZStockList.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

namespace qz {

namespace {

bool planIsAmountRow(int row)
{
    return row == QZWarrantFormState::Volume || row == QZWarrantFormState::Turnover;
}

bool planIsNonEmptyString(const QVariant &value)
{
    return value.typeId() == QMetaType::QString && !value.toString().isEmpty();
}

// A bound of a stored range: strings as they stand, numbers in their text
// form, anything else empty.
QString planBound(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        // Fifteen significant digits hide the binary rounding of a double: 0.35 gives "0.35" and
        // 12.0 gives "12".
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return QString();
    }
}

} // namespace

QString QZWarrantPlanText::normalisedAmount(const QString &typed)
{
    // An empty bound has to leave here, because strtof would read it as 0 and the plan would then
    // hold a real limit. Other text is tidied, so "007.50" becomes "7.5".
    if (typed.isEmpty())
        return typed;
    const QByteArray bytes = typed.trimmed().toUtf8();
    const float number = std::strtof(bytes.constData(), nullptr);
    // Seven significant digits: a single-precision number without its noise.
    return QString::number(double(number), 'g', 7);
}

QString QZWarrantPlanText::write(const QZWarrantFormState &state, const QZStockItem &underlying,
                                 const QVariantList &warrantPublisherArr)
{
    // A list keeps the members in the order they are appended, where a QVariantMap would sort them
    // by key.
    QZOrderedJsonWriter::Members members;
    members.append({QStringLiteral("FXR"), QZWarrantFilter::issuerCodes(state.issuerText, warrantPublisherArr)});
    // Code and name both come from the item passed in. state.underlying is not read, so the caller
    // must pass the item that belongs to this state.
    members.append({QStringLiteral("ZG"), underlying.securityCode()});
    members.append({QStringLiteral("ZGNAME"), underlying.name()});
    members.append({QStringLiteral("DQR"), state.expireIndex + 1});
    members.append({QStringLiteral("SSRQ"), state.listingDateIndex + 1});
    for (int row = 0; row < QZWarrantFormState::RowCount; ++row) {
        QString from = state.from[size_t(row)];
        QString to = state.to[size_t(row)];
        if (planIsAmountRow(row)) {
            from = normalisedAmount(from);
            to = normalisedAmount(to);
        } else if (QZWarrantFilter::rowDisabled(state, row)) {
            // A switched-off row is stored as two empty texts, not left out, so loading the plan
            // clears that row instead of keeping its old bounds.
            from.clear();
            to.clear();
        }
        members.append({QString(QZWarrantFilter::planRangeKey(row)), QStringList{from, to}});
    }
    return QZOrderedJsonWriter::write(members);
}

QString QZWarrantPlanText::dataTypeForCode(const QString &code, const CodeTable &codeTable)
{
    // A caller can supply its own table; an empty function falls back to the shared stock list.
    const QList<QZSearchStockData> rows = codeTable ? codeTable() : QZStockList::getStcokData();
    for (const QZSearchStockData &row : rows) {
        // A row with the right code but no data type is passed over, and the search goes on to
        // later rows.
        if (row.code() == code && !row.dataType().isEmpty())
            return row.dataType();
    }
    // Not in the table: a Hong Kong index is named by letters ("HSI.HK"),
    // a stock by digits.
    const QString bare = QZStockItem::codeShowedForCode(code);
    // One character that is no digit makes this false for good. An empty code also starts as
    // false, hence the second isEmpty test below, which sends it to the default type.
    bool digits = !bare.isEmpty();
    for (const QChar c : bare)
        digits = digits && c.isDigit();
    if (!bare.isEmpty() && !digits) {
        qint64 market = 3;
        qint64 stockType = -1;
        // The default underlying's data type stands in for the unknown index, but only if
        // judgeMarket and isIndexType class it as an index; otherwise the stock type below is
        // used.
        const QString index = QZWarrantUnderlyingLogic::defaultItem().dataType();
        CommonTools::judgeMarket(&market, &stockType, index);
        if (CommonTools::isIndexType(stockType))
            return index;
    }
    return QStringLiteral("10000");
}

QZWarrantPlanText::Loaded QZWarrantPlanText::load(const QString &pickIndexInfo, QZWarrantFormState *state,
                                                  const QVariantList &warrantPublisherArr,
                                                  const CodeTable &codeTable)
{
    Loaded loaded;
    // This comes before parsing, so the toggles change even when the text turns out to be
    // unreadable. The rest of the state is then left alone.
    state->call = state->put = state->bull = state->bear = true;
    const QJsonDocument doc = QJsonDocument::fromJson(pickIndexInfo.toUtf8());
    if (!doc.isObject())
        return loaded;
    loaded.parsed = true;
    const QVariantMap plan = doc.object().toVariantMap();

    if (plan.contains(QStringLiteral("ZG"))) {
        const QVariant zg = plan.value(QStringLiteral("ZG"));
        if (planIsNonEmptyString(zg)) {
            const QString code = zg.toString();
            const QVariant name = plan.value(QStringLiteral("ZGNAME"));
            const QZStockItem item = QZStockItem::itemWithCode(
                code, name.typeId() == QMetaType::QString ? name.toString() : QString(),
                dataTypeForCode(code, codeTable));
            // An item that is not valid leaves loaded.underlying unset, and the state keeps the
            // code it had. An empty or non-text "ZG" takes the default item instead.
            if (QZStockItem::isValid(item))
                loaded.underlying = item;
        } else {
            loaded.underlying = QZWarrantUnderlyingLogic::defaultItem();
        }
        if (loaded.underlying)
            state->underlying = loaded.underlying->securityCode();
    }

    if (plan.contains(QStringLiteral("FXR"))) {
        const QVariant fxr = plan.value(QStringLiteral("FXR"));
        const QVariantList codes = fxr.typeId() == QMetaType::QVariantList ? fxr.toList() : QVariantList();
        // write stores "全部" as ["ALL"]. An empty list, or a value that is no list, is read the
        // same way.
        if (codes.isEmpty() || (codes.size() == 1 && codes.first().toString() == QLatin1String("ALL"))) {
            loaded.issuersAll = true;
            state->issuerText = QString::fromUtf8(QZWarrantPublisherVC::kAllTitle);
        } else {
            QStringList list;
            for (const QVariant &code : codes)
                list.append(code.toString());
            // The state holds a caption, so the codes themselves are handed back separately.
            loaded.issuerCodes = list;
            state->issuerText = QZWarrantPublisherVC::captionForCodes(list, warrantPublisherArr);
        }
    }

    const auto menuIndex = [&plan](const char *key, qint64 entries, qint64 *index) {
        const QVariant value = plan.value(QLatin1String(key));
        if (!value.isValid())
            return;
        bool ok = false;
        // toLongLong also converts text, so both 3 and "3" select index 2. A choice that is no
        // number or out of range leaves the index as it was.
        const qint64 choice = value.toLongLong(&ok);
        if (ok && choice >= 1 && choice <= entries)
            *index = choice - 1;
    };
    // 7 and 4 are the lengths of expireTitles and listingDateTitles in QZWarrantFormRules and must
    // change with them.
    menuIndex("DQR", 7, &state->expireIndex);
    menuIndex("SSRQ", 4, &state->listingDateIndex);

    for (int row = 0; row < QZWarrantFormState::RowCount; ++row) {
        const QString key = QZWarrantFilter::planRangeKey(row);
        // A missing key keeps the row's present bounds, while a key whose value is no list clears
        // them.
        if (!plan.contains(key))
            continue;
        const QVariant range = plan.value(key);
        const QVariantList bounds = range.typeId() == QMetaType::QVariantList ? range.toList() : QVariantList();
        state->from[size_t(row)] = bounds.isEmpty() ? QString() : planBound(bounds.value(0));
        // value(1) of a list with one entry is an invalid variant, which planBound turns into
        // empty text: ["5"] loads as from "5" with no upper bound.
        state->to[size_t(row)] = bounds.isEmpty() ? QString() : planBound(bounds.value(1));
    }
    return loaded;
}

} // namespace qz
