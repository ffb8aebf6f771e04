/*
 * Declares the three-column menu row, built on the default cell so that the menu can configure
 * both kinds through one base pointer.
 */
#pragma once

#include "uikit/popups/QZMenuDefaultCell.h"

// The stock row of a kit menu: code, name and market.
class QZMenuSearchCell : public QZMenuDefaultCell
{
    Q_OBJECT

public:
    // Key under which the menu registers and requests this cell.
    static inline const QString kIdentifier = QStringLiteral("QZMenuSearchCell");

    explicit QZMenuSearchCell(QWidget *parent = nullptr);

    QLabel *lblName() const { return m_lblName; }
    QLabel *lblMarket() const { return m_lblMarket; }

    void setDataItem(const std::shared_ptr<QZMenuItem> &item) override;
    void setEnable(bool enabled) override;

protected:
    void layOut() override;

private:
    QLabel *m_lblName;
    QLabel *m_lblMarket;
};
