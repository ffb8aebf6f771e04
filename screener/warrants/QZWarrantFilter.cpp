/*
 * Turns the form's state, or the JSON text of a saved plan, into the key and value map of a filter
 * query, and reads the filter and type-ratio answers back. Both builders walk the rows in Row
 * order and look their keys up in the tables below, so the row number ties a state field, a query
 * key and a plan key together. The form's builder sends empty bounds for rows the toggles switch
 * off, while the plan's builder leaves out what the plan lacks. Nothing is kept between calls.
 */
#include "screener/warrants/QZWarrantFilter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdlib>

namespace qz {

namespace {

// Reads the leading number of a text as a float, 0 without one.
float warrantFilterLeadingFloat(const QString &text)
{
    // The bytes need a name of their own because strtof reads through a pointer into them. It
    // stops at the first character that cannot continue a number, so "12.5x" gives 12.5.
    const QByteArray bytes = text.trimmed().toUtf8();
    return std::strtof(bytes.constData(), nullptr);
}

struct WarrantFilterRowKeys
{
    const char *min;
    const char *max;
};

// Indexed by QZWarrantFormState::Row, so a new row needs its pair at the same place as in the
// enum. A list that is too short still compiles and leaves null pointers at its end.
constexpr std::array<WarrantFilterRowKeys, QZWarrantFormState::RowCount> kWarrantFilterRowKeys{{
    {"minLastPrice", "maxLastPrice"},
    {"minStreetGoodRatio", "maxStreetGoodRatio"},
    {"minVolume", "maxVolume"},
    {"minTurnover", "maxTurnover"},
    {"minPriceInOutType", "maxPriceInOutType"},
    {"minLeverageRatio", "maxLeverageRatio"},
    {"minLeverage", "maxLeverage"},
    {"minStrikePrice", "maxStrikePrice"},
    {"minRecoveryPrice", "maxRecoveryPrice"},
    {"minRecoveryPriceRate", "maxRecoveryPriceRate"},
    {"minImpliedVolatili", "maxImpliedVolatili"},
    {"minExchangeRate", "maxExchangeRate"},
    {"minPremium", "maxPremium"},
}};

// The plan's keys of the thirteen ranges, in row order.
constexpr std::array<const char *, QZWarrantFormState::RowCount> kWarrantFilterPlanKeys{
    {"ZXJ", "JHZB", "CJL", "CJE", "JWJN", "GGBL", "YXGG", "XSJ", "SHJ", "JSHJ", "YSBF", "HGBL", "YJ"}};

} // namespace

bool QZWarrantFilter::rowDisabled(const QZWarrantFormState &state, int row)
{
    // One bull or bear toggle is enough to switch off the first two rows, and one call or put
    // toggle the other two. With all four toggles on, as in a new state, all four rows are off;
    // with none on, no row is.
    switch (row) {
    case QZWarrantFormState::Leverage:
    case QZWarrantFormState::ImpliedVolatility:
        return state.bull || state.bear;
    case QZWarrantFormState::RecoveryPrice:
    case QZWarrantFormState::RecoveryPriceRate:
        return state.call || state.put;
    default:
        return false;
    }
}

QString QZWarrantFilter::amount(const QVariant &typed)
{
    // planParameters passes bounds straight from JSON, so a bound stored as a number ends here and
    // comes out empty.
    if (typed.typeId() != QMetaType::QString)
        return QString();
    const QString text = typed.toString();
    if (text.isEmpty())
        return QString();
    // The product is formed in single precision and widened only for printing: "1.5" becomes
    // "15000.000000".
    const float scaled = warrantFilterLeadingFloat(text) * 10000.0f;
    return QString::asprintf("%f", double(scaled));
}

QVariantList QZWarrantFilter::issuerCodes(const QString &issuerText, const QVariantList &issuerRecords)
{
    if (issuerText == QStringLiteral("全部"))
        return {QStringLiteral("ALL")};
    QVariantList codes;
    if (issuerText.isEmpty())
        return codes;
    // Names are compared exactly, without trimming, and one that matches no record is left out.
    // With records A (code 1) and B (code 2), the text "B,X,A" gives ["2", "1"].
    for (const QString &name : issuerText.split(QLatin1Char(','))) {
        for (const QVariant &record : issuerRecords) {
            const QVariantMap map = record.toMap();
            if (map.value(QStringLiteral("shortName")).toString() == name) {
                codes.append(map.value(QStringLiteral("code")).toString());
                // Without this, two records sharing a short name would both add their code for one
                // name.
                break;
            }
        }
    }
    return codes;
}

QVariantList QZWarrantFilter::typeList(const QZWarrantFormState &state)
{
    QVariantList types;
    if (state.call)
        types.append(1);
    if (state.put)
        types.append(2);
    if (state.bull)
        types.append(3);
    if (state.bear)
        types.append(4);
    return types;
}

QVariantMap QZWarrantFilter::parameters(const QZWarrantFormState &state, const QVariantList &issuerRecords)
{
    QVariantMap p;
    p.insert(QStringLiteral("warrantTypeList"), typeList(state));
    p.insert(QStringLiteral("issuers"), issuerCodes(state.issuerText, issuerRecords));
    p.insert(QStringLiteral("refSecurityCode"), state.underlying);
    // Menu indexes count from 0 and the query from 1, so the first entry, "全部", goes out as 1.
    p.insert(QStringLiteral("dueDate"), state.expireIndex + 1);
    p.insert(QStringLiteral("listingDate"), state.listingDateIndex + 1);
    for (int row = 0; row < QZWarrantFormState::RowCount; ++row) {
        QString min = state.from[size_t(row)];
        QString max = state.to[size_t(row)];
        if (row == QZWarrantFormState::Volume || row == QZWarrantFormState::Turnover) {
            min = amount(min);
            max = amount(max);
        } else if (rowDisabled(state, row)) {
            // Only the local copies are emptied. The state keeps the typed bounds, which are sent
            // again once the toggles switch the row back on.
            min.clear();
            max.clear();
        }
        p.insert(QLatin1String(kWarrantFilterRowKeys[size_t(row)].min), min);
        p.insert(QLatin1String(kWarrantFilterRowKeys[size_t(row)].max), max);
    }
    return p;
}

QLatin1String QZWarrantFilter::planRangeKey(int row)
{
    // The row is not checked here: callers must stay within 0 to RowCount - 1, as the loops over
    // the rows do.
    return QLatin1String(kWarrantFilterPlanKeys[size_t(row)]);
}

QVariantMap QZWarrantFilter::planParameters(const QString &pickIndexInfo)
{
    QVariantMap p;
    p.insert(QStringLiteral("warrantTypeList"), QVariantList{1, 2, 3, 4});
    const QJsonDocument doc = QJsonDocument::fromJson(pickIndexInfo.toUtf8());
    // Text that is no JSON object still yields a query, one that holds the four types and nothing
    // else.
    if (!doc.isObject())
        return p;
    const QVariantMap plan = doc.object().toVariantMap();
    // A missing "ZG" leaves the key out, whereas one that is present but not text sends an empty
    // code.
    if (plan.contains(QStringLiteral("ZG"))) {
        const QVariant zg = plan.value(QStringLiteral("ZG"));
        p.insert(QStringLiteral("refSecurityCode"), zg.typeId() == QMetaType::QString ? zg.toString() : QString());
    }
    const QVariant issuers = plan.value(QStringLiteral("FXR"));
    if (issuers.typeId() == QMetaType::QVariantList && !issuers.toList().isEmpty())
        p.insert(QStringLiteral("issuers"), issuers.toList());
    // No 1 is added here, unlike in parameters: QZWarrantPlanText::write has already stored the
    // index plus one.
    if (plan.contains(QStringLiteral("DQR")))
        p.insert(QStringLiteral("dueDate"), plan.value(QStringLiteral("DQR")));
    if (plan.contains(QStringLiteral("SSRQ")))
        p.insert(QStringLiteral("listingDate"), plan.value(QStringLiteral("SSRQ")));
    for (int row = 0; row < QZWarrantFormState::RowCount; ++row) {
        const QVariant range = plan.value(QLatin1String(kWarrantFilterPlanKeys[size_t(row)]));
        if (range.typeId() != QMetaType::QVariantList || range.toList().size() < 2)
            continue;
        const QVariantList bounds = range.toList();
        QVariant min = bounds.at(0);
        QVariant max = bounds.at(1);
        // A plan keeps these two rows in the unit they were typed in, so the factor of 10,000 is
        // applied here.
        if (row == QZWarrantFormState::Volume || row == QZWarrantFormState::Turnover) {
            min = amount(min);
            max = amount(max);
        }
        p.insert(QLatin1String(kWarrantFilterRowKeys[size_t(row)].min), min);
        p.insert(QLatin1String(kWarrantFilterRowKeys[size_t(row)].max), max);
    }
    return p;
}

bool QZWarrantFilter::filterModel(const QVariant &answer, QVariant *model)
{
    const QVariantMap map = answer.toMap();
    const QVariant success = map.value(QStringLiteral("isSuccess"));
    // Only a JSON true counts; the text "true" or the number 1 is taken as failure. On failure the
    // caller's model is left as it was.
    if (success.typeId() != QMetaType::Bool || !success.toBool())
        return false;
    if (model)
        *model = map.value(QStringLiteral("model"));
    return true;
}

QZWarrantFilter::Shares QZWarrantFilter::shares(const QVariant &rate)
{
    if (rate.typeId() != QMetaType::QString || rate.toString().isEmpty())
        return {};
    const QString up = rate.toString();
    // The first share is the answer's own text and only the second is worked out: "0.6" gives
    // "0.6" and "0.400000".
    return {up, QString::asprintf("%lf", 1.0 - double(warrantFilterLeadingFloat(up)))};
}

bool QZWarrantFilter::typeRates(const QVariant &answer, TypeRates *out)
{
    const QVariant model = answer.toMap().value(QStringLiteral("model"));
    if (model.typeId() != QMetaType::QVariantMap || model.toMap().isEmpty())
        return false;
    const QVariantMap rates = model.toMap();
    // Written only after the model has passed the check. A rate missing from a filled model still
    // overwrites its pair with two empty texts.
    if (out) {
        out->callPut = shares(rates.value(QStringLiteral("cpRate")));
        out->bullBear = shares(rates.value(QStringLiteral("bullBearRate")));
    }
    return true;
}

} // namespace qz
