#include "trade/signin/QZEmailCompletion.h"

#include "common/QZAppSettings.h"

namespace qz {

QStringList QZEmailCompletion::mailDomains()
{
    QStringList domains;
    for (const QString &piece :
         QZAppSettings::value(QStringLiteral("signin/mailDomains")).split(QLatin1Char(','))) {
        const QString domain = piece.trimmed();
        if (!domain.isEmpty())
            domains.append(domain);
    }
    return domains.mid(0, 5);
}

QZEmailCompletion::Action QZEmailCompletion::textDidChange(const QString &text)
{
    Action action = Action::None;
    const QChar at = QLatin1Char('@');
    if (!text.isEmpty() && text.endsWith(at) && text.size() >= m_preTextStr.size())
        action = Action::Open;
    else if (!text.contains(at) && m_preTextStr.endsWith(at))
        action = Action::Close;
    m_preTextStr = text;
    return action;
}

QStringList QZEmailCompletion::suggestions(const QString &text)
{
    QStringList rows;
    for (const QString &domain : mailDomains())
        rows.append(text + domain);
    return rows;
}

} // namespace qz
