#include "market/hot/QZHotMarketCellText.h"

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

const char *colorKeyBySign(const QString &text)
{
    const double v = valueOf(text);
    return v > 0 ? kRise : (v < 0 ? kFall : kStop);
}

QString signedText(const QString &text, bool withPercent)
{
    QString t = text;
    if (withPercent && t.endsWith(QLatin1Char('%')))
        t.chop(1);
    return (valueOf(text) > 0 ? QStringLiteral("+") : QString()) + t
           + (withPercent ? QStringLiteral("%") : QString());
}

} // namespace qz::hotcell
