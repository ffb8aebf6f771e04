#pragma once

#include <QWidget>

#include <functional>

namespace qz {
class QZImageView;
}
class QZLabel;
class QZTableView;

// The name cell of the market tables: the name on the left and an alert bell
// at the right end that can be clicked.
class QZMarketStockNameCellView : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *kIdentifier = "QZMarketStockNameCellView";
    static constexpr int kBellSize = 16;

    explicit QZMarketStockNameCellView(QWidget *parent = nullptr);
    static void registerWith(QZTableView *table);

    QZLabel *label() const { return m_label; }
    qz::QZImageView *imgView() const { return m_imgView; }

    // Runs on a click on the bell; nothing while unset.
    std::function<void()> clickImgBlock;
    void clickImg();

    // The bell shows for a warningSign that is a non-empty text other than "0".
    void setName(const QString &name, const QString &warningSign);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QZLabel *m_label;
    qz::QZImageView *m_imgView;
};
