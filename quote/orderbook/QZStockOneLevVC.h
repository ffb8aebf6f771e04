#pragma once

#include <QVariant>
#include <QWidget>

class QLabel;

// A small box with the best bid and best ask of a security, each as price
// and quantity. No screen places it now; US securities get the order book
// panel instead.
class QZStockOneLevVC : public QWidget
{
    Q_OBJECT

public:
    static QZStockOneLevVC *oneLevVC(QWidget *parent = nullptr);
    explicit QZStockOneLevVC(QWidget *parent = nullptr);

    // A list of at least four entries: bid price, bid quantity, ask price,
    // ask quantity. Anything else changes nothing.
    void refreshUsLev1Data(const QVariant &list);

    QString buyText() const;
    QString sellText() const;

private:
    void configUI();

    QWidget *m_headerBgView = nullptr;
    QWidget *m_contentBgView = nullptr;
    QWidget *m_buyView = nullptr;
    QWidget *m_sellView = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblBuyTips = nullptr;
    QLabel *m_lblBuy = nullptr;
    QLabel *m_lblSellTips = nullptr;
    QLabel *m_lblSell = nullptr;
};
