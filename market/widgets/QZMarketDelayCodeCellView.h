#pragma once

#include <QWidget>

namespace qz {
class QZImageView;
}
class QZLabel;
class QZTableView;

// The security-code cell of the market tables: the code on the left and, at
// the right end, the delayed-quote mark over its own background.
class QZMarketDelayCodeCellView : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *kIdentifier = "QZMarketDelayCodeCellView";
    static constexpr int kMarkSize = 20;

    explicit QZMarketDelayCodeCellView(QWidget *parent = nullptr);
    static void registerWith(QZTableView *table);

    QZLabel *marketText() const { return m_marketText; }
    qz::QZImageView *delayImgView() const { return m_delayImgView; }
    QWidget *rightBgView() const { return m_rightBgView; }

    // The code as shown: without its ".HK" or ".hk".
    static QString shownCode(const QString &securityCode);
    // The code without its ".HK" or ".hk"; the mark shows for a row whose
    // isRealTime is a non-empty text other than "1".
    void setCode(const QString &securityCode, const QString &isRealTime);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QZLabel *m_marketText;
    QWidget *m_rightBgView;
    qz::QZImageView *m_delayImgView;
};
