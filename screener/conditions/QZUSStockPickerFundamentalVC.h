#pragma once

#include "screener/conditions/QZStockPickerFundamentalVC.h"

// The US fundamental conditions: the Hong Kong page with the exchange and
// index choices in front, the US block lists, and the float market cap shown
// disabled, making no record.
class QZUSStockPickerFundamentalVC : public QZStockPickerFundamentalVC
{
    Q_OBJECT

public:
    static constexpr int kPageHeight = 657;

    // The block lists come from the configuration, else the saved copy.
    explicit QZUSStockPickerFundamentalVC(QWidget *parent = nullptr);
    QZUSStockPickerFundamentalVC(const QVariantList &industries, const QVariantList &concepts,
                                 QWidget *parent = nullptr);
    ~QZUSStockPickerFundamentalVC() override;

    TextFiledCursorSet *exchangeLabel() const { return choiceLabel(kExchangeTag); }
    TextFiledCursorSet *indexLabel() const { return choiceLabel(kIndexTag); }
    QZBaseView *exchangeContainerView() const { return containerView(kExchangeTag); }
    QZBaseView *indexContainerView() const { return containerView(kIndexTag); }
    qint64 exchangeIndex() const { return logic().codeChoiceIndex(0); }
    qint64 indexIndex() const { return logic().codeChoiceIndex(1); }
    QMenu *exchangeMenu() { return choiceMenu(kExchangeTag); }
    QMenu *indexMenu() { return choiceMenu(kIndexTag); }
    void exchangeMenuClick(qint64 tag) { codeChoiceMenuClick(0, tag); }
    void indexMenuClick(qint64 tag) { codeChoiceMenuClick(1, tag); }

private:
    static PageParts unitedStatesParts(const QVariantList &industries, const QVariantList &concepts);
};
