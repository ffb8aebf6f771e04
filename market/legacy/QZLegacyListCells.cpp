/*
 * Turns one row of an older list and a column identifier into a drawn cell: text, alignment,
 * layout, colour tone and marks. The board path checks the row number and builds its rules from
 * the policy, sections start from their own rule set, and both meet in one static function that
 * needs only its arguments. That function settles the number, code and name columns first, then
 * looks up the field's text, replaces blanks by "--" and picks a tone by column. Prices are
 * compared with the row's previous close, changes with zero.
 */
#include "market/legacy/QZLegacyListLogic.h"

#include "common/text/QZPriceText.h"
#include "market/legacy/QZLegacyListCore.h"
#include "session/records/QZSortMethod.h"

#include <algorithm>

// The cell rules of the older lists' rows.

namespace {

QZLegacyListLogic::Tone legacyToneOfSign(float value)
{
    if (value > 0)
        return QZLegacyListLogic::Tone::Rise;
    if (value < 0)
        return QZLegacyListLogic::Tone::Fall;
    return QZLegacyListLogic::Tone::Same;
}

QZLegacyListLogic::Tone legacyToneAgainst(float value, float reference)
{
    if (value > reference)
        return QZLegacyListLogic::Tone::Rise;
    if (value < reference)
        return QZLegacyListLogic::Tone::Fall;
    return QZLegacyListLogic::Tone::Same;
}

} // namespace

QZLegacyListLogic::Cell QZLegacyListLogic::cellFor(const QString &id, qint64 row,
                                                   const QList<QZStockItem> &watchlist) const
{
    // A row number outside the list gives a default cell, whose valid flag cellForRow never set.
    if (row < 0 || row >= leftDataArr.size())
        return Cell();
    CellRules rules;
    rules.allSelfCode = m_policy.isOptionalView;
    return cellForRow(leftDataArr.at(row), row, id, watchlist, rules);
}

QZLegacyListLogic::CellRules QZLegacyListLogic::sectionCellRules()
{
    // Sections match the name cell against the watchlist by name instead of by code, and switch
    // three of the default rules off.
    CellRules rules;
    rules.nameByWatchlistName = true;
    rules.bookZeroIsSame = false;
    rules.preCloseAndPbSame = false;
    rules.ssrqCentred = false;
    return rules;
}

QZLegacyListLogic::Cell QZLegacyListLogic::cellForRow(const QZMraketSocketModel &r, qint64 row, const QString &id,
                                                      const QList<QZStockItem> &watchlist, const CellRules &rules)
{
    Cell cell;
    if (row < 0 || id.isEmpty())
        return cell;
    // From here the cell counts as valid even when it ends without text, as for an unknown column.
    cell.valid = true;
    if (id == QLatin1String("num")) {
        cell.align = Align::Center;
        // Rows count from 0 and the column from 1, so row 0 reads "1".
        cell.text = QString::asprintf("%ld", long(row + 1));
        return cell;
    }
    if (id == QLatin1String("securityCode") || id == QLatin1String("name")) {
        const bool code = id == QLatin1String("securityCode");
        cell.layout = code ? Layout::DelayCode : Layout::StockName;
        cell.align = Align::Left;
        QString text = code ? r.securityCode() : r.name;
        if (code) {
            // The market suffix is cut for display only: "00700.HK" reads "00700". The watchlist
            // test below still uses the full code. A mixed-case ".Hk" is not matched and stays.
            qsizetype cut = text.indexOf(QLatin1String(".HK"));
            if (cut < 0)
                cut = text.indexOf(QLatin1String(".hk"));
            if (cut >= 0)
                text.truncate(cut);
        }
        cell.text = text.isEmpty() ? QStringLiteral("--") : text;
        const bool byName = !code && rules.nameByWatchlistName;
        const bool mine = byName ? std::any_of(watchlist.begin(), watchlist.end(),
                                               [&r](const QZStockItem &item) { return item.name() == r.name; })
                                 : qz::legacylist::inWatchlist(watchlist, r.securityCode());
        // The "--" of an empty name or code never takes the watchlist tone, even where allSelfCode
        // marks every row.
        if (!text.isEmpty() && (rules.allSelfCode || mine))
            cell.tone = Tone::SelfCode;
        // An empty isRealTime shows no delay mark; only a filled value other than "1" does. The
        // bell works alike with "0".
        cell.showDelay = code && !r.isRealTime.isEmpty() && r.isRealTime != QLatin1String("1");
        cell.showBell = !code && !r.warningSign.isEmpty() && r.warningSign != QLatin1String("0");
        return cell;
    }
    const QString *field = qz::legacylist::field(r, id);
    if (!field)
        return cell; // an unknown column: no text
    const QString &value = *field;
    if (id == QLatin1String("ssrq") && rules.ssrqCentred)
        cell.align = Align::Center;
    // A day not traded yet has no open, high or low: 0 reads "--" there.
    const bool dayPrice = id == QLatin1String("openPrice") || id == QLatin1String("highPrice") ||
                          id == QLatin1String("lowPrice");
    // dayPriceText serves as a test here: if it would change the text, the price is not shown.
    // Other columns keep their value as it came.
    if (value.isEmpty() || (dayPrice && qz::QZPriceText::dayPriceText(value) != value)) {
        cell.text = QStringLiteral("--");
        return cell;
    }
    cell.text = value;
    const float v = QZSortMethod::plainNumber(value);
    const float reference = QZSortMethod::plainNumber(r.preClosePrice);
    if (id == QLatin1String("lastPrice")) {
        cell.tone = legacyToneOfSign(QZSortMethod::plainNumber(r.highAndLow));
    } else if (id == QLatin1String("highAndLow")) {
        cell.tone = legacyToneOfSign(v);
    } else if (id == QLatin1String("highAndLowLimited")) {
        // Only a rise needs a sign added: "1.25" reads "+1.25%", while "-0.5" brings its own and
        // reads "-0.5%".
        cell.text = (v > 0 ? QStringLiteral("+") : QString()) + value + QLatin1Char('%');
        cell.tone = legacyToneOfSign(v);
    } else if (id == QLatin1String("bidPrice") || id == QLatin1String("askPrice")) {
        // Without bookZeroIsSame a bid of 0 against a previous close of 10 compares as lower and
        // reads as a fall.
        cell.tone = v == 0 && rules.bookZeroIsSame ? Tone::Same : legacyToneAgainst(v, reference);
    } else if (id == QLatin1String("openPrice")) {
        cell.tone = v > reference ? Tone::Rise : Tone::Fall;
    } else if (id == QLatin1String("highPrice") || id == QLatin1String("lowPrice")) {
        cell.tone = legacyToneAgainst(v, reference);
    } else if (id == QLatin1String("ssrq")) {
        cell.tone = Tone::Same;
        if (value == QLatin1String("null"))
            cell.text = QStringLiteral("--");
    } else if (id == QLatin1String("PB") && rules.pbSame) {
        cell.tone = Tone::Same;
    } else if (id == QLatin1String("preClosePrice") || id == QLatin1String("PB")) {
        // PB arrives here only when pbSame is off, and then shares the previous close's choice.
        cell.tone = rules.preCloseAndPbSame ? Tone::Same : Tone::Title;
    } else if (id == QLatin1String("avgTurnoverRate") || id == QLatin1String("speed") ||
               id == QLatin1String("totShr") || id == QLatin1String("relativeRatio")) {
        cell.tone = Tone::Same;
    }
    return cell;
}
