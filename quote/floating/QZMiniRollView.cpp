/*
 * Paints one quote on a single line: market icon and name on the left, price and change on the
 * right. setModel() stores the quote, picks the icon name and schedules a repaint; paintEvent()
 * then works out text, columns and colour from that state. Text and colour both take the sign of
 * the change from miniRollPercent(), so the plus sign and the rise colour appear together.
 */
#include "quote/floating/QZMiniRollView.h"

#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kMiniRollIconSize = 14;
constexpr int kMiniRollMargin = 6;
constexpr int kMiniRollNameWidth = 86;

double miniRollPercent(const QString &text)
{
    return QString(text).remove(QLatin1Char('%')).toDouble();
}

} // namespace

QZMiniRollView::QZMiniRollView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZMiniRollView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The previous name is kept when market is 1 and the code matches none of the patterns. The checks
// run in order and a later match wins, so a code with both ".SZ" and "CB" gets the SH icon.
QString QZMiniRollView::marketImageName(const QZMraketSocketModel &model, const QString &previous)
{
    // Matches none of the cases below, so if judgeMarket() leaves it alone the name is empty and
    // no icon is drawn.
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, model.dataType);
    if (market == 2)
        return QStringLiteral("QZStock_Icon_US");
    if (market == 0)
        return QStringLiteral("QZStock_Icon_HK");
    if (market == 1) {
        QString name = previous;
        const QString &code = model.securityCode();
        if (code.contains(QLatin1String(".SH")))
            name = QStringLiteral("QZStock_Icon_SH");
        if (code.contains(QLatin1String(".SZ")))
            name = QStringLiteral("QZStock_Icon_SZ");
        if (code.contains(QLatin1String("CB")))
            name = QStringLiteral("QZStock_Icon_SH");
        return name;
    }
    return QString();
}

QString QZMiniRollView::highLimitedText(const QZMraketSocketModel &model)
{
    if (model.lastPrice.isEmpty() && model.highAndLowLimited.isEmpty())
        return QStringLiteral("-- --");
    // A change that already carries its "%" is not given a second one.
    QString change = model.highAndLowLimited;
    if (change.endsWith(QLatin1Char('%')))
        change.chop(1);
    const bool rise = miniRollPercent(change) > 0;
    // A fall brings its own minus sign: price 10.50 with "1.25%" gives "10.50 +1.25%", with
    // "-0.80" it gives "10.50 -0.80%".
    return QStringLiteral("%1 %2%3%").arg(model.lastPrice, rise ? QStringLiteral("+") : QString(), change);
}

QZMiniRollView::Tone QZMiniRollView::tone(const QZMraketSocketModel &model)
{
    const double v = miniRollPercent(model.highAndLowLimited);
    return v > 0 ? Tone::Ascend : v < 0 ? Tone::Descend : Tone::Same;
}

QString QZMiniRollView::nameText() const
{
    return m_model.name.isEmpty() ? QStringLiteral("--") : m_model.name;
}

void QZMiniRollView::setModel(const QZMraketSocketModel &model)
{
    m_model = model;
    m_marketImageName = marketImageName(model, m_marketImageName);
    update();
}

QZMiniRollView::Columns QZMiniRollView::columns(const QFontMetrics &metrics, const QSize &size,
                                                const QString &quote)
{
    const int x = kMiniRollMargin + kMiniRollIconSize + 4;
    const int right = size.width() - kMiniRollMargin;
    // A price is never cut: the name gives up its room first.
    const int quoteWidth = metrics.horizontalAdvance(quote);
    // The name starts at 6 + 14 + 4 = 24. In a width of 200 a quote of 100 leaves 194 - 100 - 4 -
    // 24 = 66 for it; a quote of 60 leaves 106, held to 86. The lower bound keeps a long quote
    // from making the width negative.
    const int nameWidth = std::clamp(right - quoteWidth - 4 - x, 0, kMiniRollNameWidth);
    return {QRect(x, 0, nameWidth, size.height()),
            QRect(right - quoteWidth, 0, quoteWidth, size.height())};
}

void QZMiniRollView::paintEvent(QPaintEvent *)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    int x = kMiniRollMargin;
    if (!m_marketImageName.isEmpty()) {
        const QPixmap icon = skin->imageForName(m_marketImageName);
        if (!icon.isNull())
            painter.drawPixmap(QRect(x, (height() - kMiniRollIconSize) / 2, kMiniRollIconSize, kMiniRollIconSize), icon);
    }
    QFont font = painter.font();
    font.setPixelSize(12);
    // Must come before columns(), which measures the quote with the painter's current font.
    painter.setFont(font);
    painter.setPen(skin->colorForName(qz::kTheme_t_main));
    const QString quote = highLimitedText();
    const Columns at = columns(painter.fontMetrics(), size(), quote);
    painter.drawText(at.name, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(nameText(), Qt::ElideRight, at.name.width()));
    const Tone t = tone();
    painter.setPen(skin->colorForName(t == Tone::Ascend    ? qz::kTheme_main_rise
                                      : t == Tone::Descend ? qz::kTheme_main_fall
                                                           : qz::kTheme_main_stop));
    painter.drawText(at.quote, Qt::AlignVCenter | Qt::AlignRight, quote);
}
