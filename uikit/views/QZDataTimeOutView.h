#pragma once

#include "uikit/views/QZBaseView.h"

class QZLabel;
namespace qz {
class QZImageView;
}

// The notice laid over a list whose data did not come in time: a
// translucent rounded panel with a clock image and "加载数据超时".
class QZDataTimeOutView : public QZBaseView
{
    Q_OBJECT

public:
    explicit QZDataTimeOutView(QWidget *parent = nullptr);
    // A new view; the caller owns it.
    static QZDataTimeOutView *dataTimeOutView();

    QZBaseView *bgView() const { return m_bgView; }
    QZLabel *tipLabel() const { return m_tipLabel; }
    qz::QZImageView *timeoutImgView() const { return m_timeoutImgView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();

    QZBaseView *m_bgView = nullptr;
    QZLabel *m_tipLabel = nullptr;
    qz::QZImageView *m_timeoutImgView = nullptr;
};
