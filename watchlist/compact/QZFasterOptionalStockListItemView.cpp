/*
 * Turns one quote record into display text and theme colour names, then paints them as a row.
 * setMraketSocketMd makes the decisions and returns a Look; paint draws that Look and asks
 * fitPrice how to share the width between name and price. Nothing is kept between calls, so a row
 * can be redrawn at any time from its record.
 */
#include "watchlist/compact/QZFasterOptionalStockListItemView.h"

#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "session/records/QZTradingStatus.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

// Cuts at the suffix wherever it occurs and drops all that follows: "00700.HK" becomes "00700". A
// code with none of the listed suffixes is returned unchanged.
QString QZFasterOptionalStockListItemView::interceptTheEndOfTheString(const QString &code)
{
    QString text = code;
    for (const char *suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const qsizetype at = text.indexOf(QLatin1String(suffix));
        if (at >= 0)
            text = text.left(at);
    }
    return text;
}

QZFasterOptionalStockListItemView::Look
QZFasterOptionalStockListItemView::setMraketSocketMd(SimpleBysecurityCodesVO &record, bool canReadLv2,
                                                     const QList<QZStockItem> &watchlist)
{
    Look look;
    const QString dataType = QString::fromStdString(record.datatype());
    const QString code = QString::fromStdString(record.securitycode());
    // Market 3 gets no icon below, so that is the outcome unless judgeMarket writes another value.
    qint64 market = 3, stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, dataType);
    const bool isIndex = CommonTools::isIndexType(stockType);
    if (market == 0)
        look.iconName = QStringLiteral("QZStock_Icon_HK");
    else if (market == 1)
        look.iconName = CommonTools::judgeHSStockExchangeType(code) == QLatin1String("SZSE")
                            ? QStringLiteral("QZStock_Icon_SZ")
                            : QStringLiteral("QZStock_Icon_SH");
    else if (market != 3)
        look.iconName = QStringLiteral("QZStock_Icon_US");
    // Look holds bare pointers to theme colour names; they stay valid because they are string
    // literals.
    look.nameColor = "kTheme_t_self_code";
    look.codeColor = "kTheme_t_self_mod";
    // Only an exact "0" marks a quote as delayed; an empty field shows no mark.
    look.showDelay = !canReadLv2 && record.isrealtime() == "0";

    if (record.name().empty()) {
        for (const QZStockItem &item : watchlist)
            if (item.securityCode() == code) {
                record.set_name(item.name().toStdString());
                break;
            }
    }
    look.name = QString::fromStdString(record.name());
    look.code = code.isEmpty() ? QStringLiteral("--") : interceptTheEndOfTheString(code);

    const QString last = QString::fromStdString(record.lastprice());
    const QString change = QString::fromStdString(record.highandlowlimited());
    if (!last.isEmpty()) {
        const float price = last.toFloat();
        // Text that is not a number also converts to 0, so it shows "--" just like a zero price.
        look.price = price != 0 ? KLineCommon::floatPriceToString(price, market, isIndex) : QStringLiteral("--");
        // The price takes its colour from the change, not from the price: "+1.25%" is read as 1.25
        // and rises, "-0.80%" falls, and an empty or unreadable change counts as 0.
        const double pct = QString(change).remove(QLatin1Char('%')).toDouble();
        const char *key = pct > 0 ? "kTheme_main_rise" : (pct < 0 ? "kTheme_main_fall" : "kTheme_main_stop");
        look.priceColor = key;
        look.changeColor = key;
    } else {
        look.price = QStringLiteral("--");
        look.priceColor = "kTheme_t_main";
        look.changeColor = "kTheme_t_main";
    }
    // Has to follow the price block, because a non-trading status replaces the change colour set
    // there as well as the change text.
    if (!qz::isTradingStatusText(QString::fromStdString(record.status()))) {
        look.change = QString::fromStdString(record.statusdescr());
        look.changeColor = "kTheme_main_stop";
    } else if (!change.isEmpty()) {
        // The sign is added only when absent, so "1.25" and "1.25%" both show as "1.25%".
        look.change = change.contains(QLatin1Char('%')) ? change : change + QLatin1Char('%');
    } else {
        look.change = QStringLiteral("--");
    }
    return look;
}

QRect QZFasterOptionalStockListItemView::delayMarkRect(const QRect &rect)
{
    return QRect(rect.left() + 4, rect.top() + 24, 12, 12);
}

// In a row 280 wide the price starts with 80 pixels and the change column takes 70. If the price
// needs 100 even at 10 px, its rectangle grows leftwards to 100 and paint leaves the name 80
// instead of 100.
QZFasterOptionalStockListItemView::PriceFit QZFasterOptionalStockListItemView::fitPrice(const QRect &rect,
                                                                                     const QString &price,
                                                                                     const QFont &font)
{
    // A price is never cut: a long one first takes a smaller font (down to
    // 10 px), then room from the name.
    int width = std::max(rect.width() * 2 / 7, 56);
    // Must match the change width computed in paint, or the price and change columns would overlap
    // or drift apart.
    const int changeWidth = std::max(rect.width() / 4, 56);
    QFont priceFont = font;
    priceFont.setPixelSize(13);
    for (int size = 13; size > 10 && QFontMetrics(priceFont).horizontalAdvance(price) > width; --size)
        priceFont.setPixelSize(size - 1);
    width = std::max(width, QFontMetrics(priceFont).horizontalAdvance(price));
    return {priceFont.pixelSize(), QRect(rect.right() - changeWidth - width - 6, rect.top(), width, rect.height())};
}

void QZFasterOptionalStockListItemView::paint(QPainter &p, const QRect &rect, const Look &look,
                                              const QColor &background)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // Filled first, since everything after it is drawn on top and the row's previous contents have
    // to be covered.
    p.fillRect(rect, background);
    const int left = rect.left() + 6;
    if (!look.iconName.isEmpty()) {
        const QPixmap icon = skin->imageForName(look.iconName);
        if (!icon.isNull())
            p.drawPixmap(QRect(left, rect.top() + 6, 14, 14), icon);
    }
    if (look.showDelay) {
        const QPixmap mark = skin->imageForName(QStringLiteral("QZMarket_delayImage"));
        // The shift of 2 brings the mark to 6 pixels from the row's left edge, in line with the
        // market icon above it.
        if (!mark.isNull())
            p.drawPixmap(delayMarkRect(rect).translated(2, 0), mark);
    }
    QFont font = p.font();
    font.setPixelSize(13);
    p.setFont(font);
    const int changeWidth = std::max(rect.width() / 4, 56);
    const PriceFit fit = fitPrice(rect, look.price, font);
    QFont priceFont = font;
    priceFont.setPixelSize(fit.pixelSize);
    const int priceWidth = fit.rect.width();
    // What price, change and margins leave over; the lower bound of 0 matters in narrow rows,
    // where 100 - 56 - 56 - 30 would be negative.
    const QRect top(left + 20, rect.top() + 3, std::max(0, rect.width() - priceWidth - changeWidth - 30), 18);
    p.setPen(skin->colorForName(look.nameColor));
    p.drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(font).elidedText(look.name, Qt::ElideRight, top.width()));
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(skin->colorForName(look.codeColor));
    p.drawText(QRect(left + 20, rect.top() + 21, top.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(font).elidedText(look.code, Qt::ElideRight, top.width()));
    // priceFont was copied before the code line reduced font to 11, so it still has the fitted
    // size.
    p.setFont(priceFont);
    p.setPen(skin->colorForName(look.priceColor));
    p.drawText(fit.rect, Qt::AlignRight | Qt::AlignVCenter, look.price);
    font.setPixelSize(13);
    p.setFont(font);
    const QRect changeRect(rect.right() - changeWidth - 4, rect.top(), changeWidth, rect.height());
    p.setPen(skin->colorForName(look.changeColor));
    p.drawText(changeRect, Qt::AlignRight | Qt::AlignVCenter, look.change);
}
