/*
 * Answers the form's fixed questions from the arguments alone, with no state. The theme and image
 * keys it returns are string literals, so the pointers in a look stay valid however long the look
 * is kept. The position of a menu title doubles as its tag and as the index kept in the form's
 * state.
 */
#include "screener/warrants/QZWarrantFormRules.h"

namespace qz {

bool QZWarrantFormRules::signedRow(int row)
{
    return row == QZWarrantFormState::PriceInOut || row == QZWarrantFormState::Leverage
           || row == QZWarrantFormState::RecoveryPriceRate || row == QZWarrantFormState::Premium;
}

bool QZWarrantFormRules::acceptsText(const QString &text, bool signedRow)
{
    int points = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // isDigit also accepts digits of other scripts, such as the full-width "５", which strtof
        // does not read.
        if (c.isDigit() && c.unicode() < 128)
            continue;
        if (c == QLatin1Char('.')) {
            if (++points > 1)
                return false;
            continue;
        }
        // A lone "-" passes, as it must for "-5" to be typed key by key.
        if (c == QLatin1Char('-') && signedRow && i == 0)
            continue;
        return false;
    }
    // The point raises the limit by one, but a sign uses up a place: "12345678", "-1234567" and
    // "12345.678" pass, "123456789" does not.
    return text.size() <= (points ? 9 : 8);
}

QStringList QZWarrantFormRules::expireTitles()
{
    // Saved plans store the position plus one, so inserting an entry changes what they mean.
    // QZWarrantPlanText::load also holds the number of entries, 7 here and 4 for the listing
    // dates.
    return {QStringLiteral("全部"),    QStringLiteral("近一周"),   QStringLiteral("1周-1个月"),
            QStringLiteral("1-3个月"), QStringLiteral("3-6个月"), QStringLiteral("6-12个月"),
            QStringLiteral("12个月以上")};
}

QStringList QZWarrantFormRules::listingDateTitles()
{
    return {QStringLiteral("全部"), QStringLiteral("今天上市"), QStringLiteral("过去1周"), QStringLiteral("过去1月")};
}

QStringList QZWarrantFormRules::statusTitles()
{
    // The first entry is padded so the menu is as wide as its box.
    return {QStringLiteral("全部        "), QStringLiteral("正常"), QStringLiteral("停牌")};
}

QString QZWarrantFormRules::rowCaption(int row)
{
    // In Row order. The "万" of the volume and turnover captions goes with the factor of 10,000 in
    // QZWarrantFilter::amount.
    static const char *const captions[QZWarrantFormState::RowCount] = {
        "最新价",   "街货占比(%)", "成交量(万)", "成交额(万)", "价内价外(%)", "杠杆比率", "有效杠杆",
        "行使价",   "回收价",      "距收回价(%)", "引伸波幅",   "换股比率",    "溢价(%)"};
    return row >= 0 && row < QZWarrantFormState::RowCount ? QString::fromUtf8(captions[row]) : QString();
}

QStringList QZWarrantFormRules::boxCaptions()
{
    return {QStringLiteral("发行人"), QStringLiteral("到期日"), QStringLiteral("上市日期"), QStringLiteral("状态")};
}

QZWarrantFormRules::FieldLook QZWarrantFormRules::fieldLook(bool enabled, bool highlighted, bool editing,
                                                            bool hasText)
{
    if (!enabled)
        return {"kTheme_f_inenable", "kTheme_kmain_inenable", "kTheme_t_main"};
    const char *border = highlighted ? "kTheme_f_high" : "kTheme_trade_borderColor";
    if (hasText && !editing)
        return {border, "kTheme_f_focus", "kTheme_t_inverse"};
    return {border, "kTheme_trade_txt_bg", "kTheme_t_main"};
}

const char *QZWarrantFormRules::rowLabelColor(bool enabled)
{
    return enabled ? "kTheme_t_main" : "kTheme_t_inenable";
}

QZWarrantFormRules::BoxLook QZWarrantFormRules::boxLook(int box, bool narrowed, bool open)
{
    BoxLook look{"kTheme_trade_txt_bg", "kTheme_trade_borderColor", "kTheme_t_main", "QZStock_fold_down"};
    if (narrowed)
        look = {box == 0 ? "kTheme_t_focus" : "kTheme_f_focus", "kTheme_f_focus", "kTheme_t_inverse",
                "QZCommon_fglist_sel"};
    // This comes last so that it replaces only the border: a narrowed box that is open keeps its
    // narrowed ground, text and arrow.
    if (open)
        look.border = "kTheme_f_high";
    return look;
}

} // namespace qz
