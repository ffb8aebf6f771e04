#pragma once

#include "screener/QZMyStrategyPlanModel.h"
#include "screener/warrants/QZWarrantFilter.h"
#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZStockItem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace qz {

// The conditions of a warrant plan as the server keeps them: one compact
// JSON object of 18 members (issuers, underlying code and name, expiry and
// listing choices, the thirteen ranges), and the way back into the form.
class QZWarrantPlanText
{
public:
    static constexpr const char *kPickType = "1";

    // The plan text of the form: every range as [from, to] as typed, the
    // volume and turnover bounds as numbers in their shortest form, a row
    // switched off by the toggles stored empty.
    static QString write(const QZWarrantFormState &state, const QZStockItem &underlying,
                         const QVariantList &warrantPublisherArr);
    // A volume or turnover bound as stored: "" stays "", else the text read
    // as a single-precision number in its shortest form ("1.50" -> "1.5").
    static QString normalisedAmount(const QString &typed);

    // What loading a plan changed beside the form state.
    struct Loaded
    {
        // The text parsed as a JSON object.
        bool parsed = false;
        // The underlying to switch to (a valid handle, or the default one
        // when ZG is missing or not a non-empty string); none to keep it.
        std::optional<QZStockItem> underlying;
        // True: issuer caption "全部" and every box ticked; else the codes
        // to show by their short names (only when FXR was given).
        bool issuersAll = false;
        std::optional<QStringList> issuerCodes;
    };
    // Where a code's data type comes from: the code table's rows.
    using CodeTable = std::function<QList<QZSearchStockData>()>;

    // Fills the state from the plan text: all four types on, each member the
    // text holds applied (the issuer caption from the issuer list), the rest
    // left as it was. Indexes outside their menus keep the state's. The
    // underlying's data type comes from the code table, else from the index
    // rule, else "10000". The form then switches its underlying, sets the
    // picker (resetAllBtns, or updateSeletedBtnState with the caption),
    // opens the naming row on the plan and runs the filter once.
    static Loaded load(const QString &pickIndexInfo, QZWarrantFormState *state,
                       const QVariantList &warrantPublisherArr, const CodeTable &codeTable = {});
    // The data type of a plan's underlying code.
    static QString dataTypeForCode(const QString &code, const CodeTable &codeTable = {});
};

} // namespace qz
