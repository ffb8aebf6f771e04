/*
 * Turns a plain QLabel into a coloured market badge. The two creating methods make a bare label
 * and hand it to the matching configuring method, and a data-type code is first resolved to a
 * market number, so all four end in the same styling step. An existing label can therefore be
 * restyled in place when its market changes.
 */
#include "uikit/QZMarketTypeLabel.h"

#include "common/CommonTools.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

QLabel *QZMarketTypeLabel::stockMarketTypeLabelWithMarketType(qint64 marketType, QWidget *parent)
{
    auto *label = new QLabel(parent);
    stockMarketTypeLabelConfigUIWithMarketType(label, marketType);
    return label;
}

void QZMarketTypeLabel::stockMarketTypeLabelConfigUIWithMarketType(QLabel *label, qint64 marketType)
{
    if (!label)
        return;
    QString text;
    QColor background;
    switch (marketType) {
    case 2:
        text = QStringLiteral("US");
        background = QColor(0x3A, 0x7B, 0xE0);
        break;
    case 1:
        text = QStringLiteral("SH");
        background = QColor(0xD9, 0x2B, 0x2B);
        break;
    default:
        text = QStringLiteral("HK");
        background = QColor(0xE6, 0x7A, 0x2E);
        break;
    }
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(10);
    label->setFont(font);
    // Starts from the label's own palette, as with the font above, so that only the two colours
    // set here change.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    // A QLabel doesn't fill its background by itself; without this the Window colour would not
    // show.
    label->setAutoFillBackground(true);
}

QLabel *QZMarketTypeLabel::stockMarketTypeLabelWithDataType(const QString &dataType, QWidget *parent)
{
    auto *label = new QLabel(parent);
    stockMarketTypeLabelConfigUIWithDataType(label, dataType);
    return label;
}

void QZMarketTypeLabel::stockMarketTypeLabelConfigUIWithDataType(QLabel *label, const QString &dataType)
{
    // Starting values for judgeMarket to overwrite. A market left at 3 falls to the default case
    // and gives the "HK" badge.
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, dataType);
    stockMarketTypeLabelConfigUIWithMarketType(label, market);
}
