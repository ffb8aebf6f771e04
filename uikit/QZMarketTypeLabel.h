#pragma once

#include <QString>
#include <QtGlobal>

class QLabel;
class QWidget;

// The small market badge: "US" on blue for market 2, "SH" on red for
// market 1, "HK" on orange for anything else; white centred text.
class QZMarketTypeLabel
{
public:
    QZMarketTypeLabel() = delete;

    static QLabel *stockMarketTypeLabelWithMarketType(qint64 marketType, QWidget *parent = nullptr);
    static void stockMarketTypeLabelConfigUIWithMarketType(QLabel *label, qint64 marketType);
    // The market of a data-type code (CommonTools::judgeMarket).
    static QLabel *stockMarketTypeLabelWithDataType(const QString &dataType, QWidget *parent = nullptr);
    static void stockMarketTypeLabelConfigUIWithDataType(QLabel *label, const QString &dataType);
};
