/*
 * Builds the match count line as plain or rich text, with the number's position worked out in one
 * place, and the refresh button that goes with it.
 */
#include "screener/QZScreenerCountLine.h"

#include <QPalette>
#include <QPushButton>

namespace qz::screener {

QString countLineText(qint64 count)
{
    return QStringLiteral("共有%1只标的满足筛选条件").arg(count);
}

std::pair<qsizetype, qsizetype> countLineNumberRange(qint64 count)
{
    // For 1234 this is {2, 4}: two characters come before the number, and its length follows the
    // digits.
    return {2, QString::number(count).size()};
}

QString countLineHtml(qint64 count, const QColor &text, const QColor &focus)
{
    const QString line = countLineText(count);
    const auto [start, length] = countLineNumberRange(count);
    // The five values go into one arg call, so a percent sign inside one is not taken for a
    // placeholder.
    return QStringLiteral("<span style=\"color:%1\">%2<span style=\"color:%3\">%4</span>%5</span>")
        .arg(text.name(), line.left(start).toHtmlEscaped(), focus.name(),
             line.mid(start, length).toHtmlEscaped(), line.mid(start + length).toHtmlEscaped());
}

QPushButton *makeRefreshButton(QWidget *parent, const QColor &focus)
{
    auto *button = new QPushButton(QStringLiteral("刷新"), parent);
    button->setObjectName(QStringLiteral("btnRefresh"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, focus);
    button->setPalette(palette);
    return button;
}

} // namespace qz::screener
