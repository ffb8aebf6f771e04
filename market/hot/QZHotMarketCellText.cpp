/*
 * Stateless text rules for ranking cells: codes are cut, and numbers are parsed to choose signs
 * and colours. Signs and colours both go through valueOf, so a text that does not parse counts as
 * zero for both.
 */
#include "market/hot/QZHotMarketCellText.h"

#include "session/member/QZMemberWatchlist.h"

namespace qz::hotcell {

QString resetCode(const QString &code)
{
    const qsizetype dot = code.indexOf(QLatin1Char('.'));
    return dot < 0 ? code : code.left(dot);
}

double valueOf(const QString &text)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && qIsFinite(v) ? v : 0.0;
}

const char *colorKeyBySign(const QString &text, bool nanIsFall)
{
    if (nanIsFall && text.trimmed().compare(QLatin1String("nan"), Qt::CaseInsensitive) == 0)
        return kFall;
    const double v = valueOf(text);
    return v > 0 ? kRise : (v < 0 ? kFall : kStop);
}

QString signedText(const QString &text, Percent percent)
{
    const double v = valueOf(text);
    // With NonZero, "1.20" becomes "+1.20%" while "0.00" stays as it is.
    const bool withPercent = percent == Percent::Always || (percent == Percent::NonZero && v != 0);
    QString t = text;
    // A value already written with "%" gets no second one.
    if (withPercent && t.endsWith(QLatin1Char('%')))
        t.chop(1);
    return (v > 0 ? QStringLiteral("+") : QString()) + t + (withPercent ? QStringLiteral("%") : QString());
}

QString cutMarketSuffix(const QString &code)
{
    // Only these four suffixes are cut, so "BRK.B" stays whole here, whereas resetCode shortens it
    // to "BRK".
    for (const char *suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const qsizetype at = code.indexOf(QLatin1String(suffix));
        if (at >= 0)
            return code.left(at);
    }
    return code;
}

bool isInMemberWatchlist(const QString &securityCode)
{
    return qz::memberwatchlist::holdsCode(securityCode);
}

QFont tabFont()
{
    QFont font;
    font.setPixelSize(12);
    return font;
}

} // namespace qz::hotcell
