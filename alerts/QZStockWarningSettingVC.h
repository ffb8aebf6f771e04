#pragma once

#include "alerts/QZStockWarningQuoteLogic.h"
#include "alerts/QZStockWarningSettingLogic.h"
#include "uikit/ScreenLifetime.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The alert settings tab: the stock's quote header over the eight alert
// kinds. Done (the dialog's) saves; the dialog closes when every request of
// the save succeeded.
class QZStockWarningSettingVC : public QWidget
{
    Q_OBJECT

public:
    explicit QZStockWarningSettingVC(qz::StockWarningQuoteLogic::Services services = {},
                                     QWidget *parent = nullptr);

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    qz::StockWarningSettingLogic &form() { return m_form; }
    qz::StockWarningQuoteLogic &quote() { return m_quote; }

    void request(const QZStockItem &stock);
    // The dialog's Done.
    void done();
    // Runs on a save that fully succeeded: the dialog closes its window.
    void setCloseBlock(std::function<void()> block) { m_close = std::move(block); }
    // Opens the delivery settings page ("提醒").
    void setWarningTypeSettingBlock(std::function<void()> block) { m_typeSetting = std::move(block); }

    QCheckBox *rowBox(int tag) const { return m_rows.at(std::size_t(tag)).box; }
    QLineEdit *rowField(int tag) const { return m_rows.at(std::size_t(tag)).field; }
    QLabel *rowDescription(int tag) const { return m_rows.at(std::size_t(tag)).description; }
    QCheckBox *newsBox() const { return m_newsBox; }
    QLabel *tipLabel() const { return m_tip; }
    QPushButton *refreshButton() const { return m_refresh; }

private:
    struct RowWidgets
    {
        QCheckBox *box = nullptr;
        QLineEdit *field = nullptr;
        QLabel *unit = nullptr;
        QLabel *description = nullptr;
    };
    void buildRows();
    void syncFromForm();
    void drawHeader();
    void showTip(const QString &text);

    qz::ScreenLifetime m_lifetime{this};
    qz::StockWarningSettingLogic m_form;
    qz::StockWarningQuoteLogic m_quote;
    std::array<RowWidgets, qz::StockWarningSettingLogic::kRowCount> m_rows;
    QCheckBox *m_newsBox = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_price = nullptr;
    QLabel *m_change = nullptr;
    QPushButton *m_refresh = nullptr;
    QLabel *m_tip = nullptr;
    std::function<void()> m_close;
    std::function<void()> m_typeSetting;
};
