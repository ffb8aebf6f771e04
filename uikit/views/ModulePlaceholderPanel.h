#pragma once

#include "session/records/QZStockItem.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace qz {

// The view of a module whose screen is not built yet: the skin's background
// with the module's name in the middle, and below it an optional detail line
// (the detail page shows the security it was handed).
class ModulePlaceholderPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ModulePlaceholderPanel(const QString &title, QWidget *parent = nullptr);

    QString title() const;
    QString detail() const;
    void setDetail(const QString &detail);
    // The detail line names the stock ("00700 腾讯控股"); none without a code.
    void setDetailStock(const QZStockItem &stock);
    // For a strip a few lines high: a smaller title and no margins.
    void setCompact();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    QLabel *m_titleLabel;
    QLabel *m_detailLabel;
};

} // namespace qz
