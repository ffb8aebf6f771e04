#pragma once

#include <QWidget>

class QLabel;

namespace qz {
class QZImageView;
}

// A second, fixed-size (360 × 440) open-account view: a title band, a
// separator, a QR code and three lines under it. Nothing in the program
// shows it.
class QZOpenAccountVC : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 440;

    explicit QZOpenAccountVC(QWidget *parent = nullptr);

    QWidget *topView() const { return m_topView; }
    QWidget *fengeView() const { return m_fengeView; }
    QLabel *topTitleLabel() const { return m_topTitleLabel; }
    qz::QZImageView *middleImgView() const { return m_middleImgView; }
    QWidget *bottomView() const { return m_bottomView; }
    QLabel *firstLabel() const { return m_firstLabel; }
    QLabel *secondLabel() const { return m_secondLabel; }
    QLabel *thirdLabel() const { return m_thirdLabel; }

private:
    void setupUI();

    QWidget *m_topView = nullptr;
    QWidget *m_fengeView = nullptr;
    QLabel *m_topTitleLabel = nullptr;
    qz::QZImageView *m_middleImgView = nullptr;
    QWidget *m_bottomView = nullptr;
    QLabel *m_firstLabel = nullptr;
    QLabel *m_secondLabel = nullptr;
    QLabel *m_thirdLabel = nullptr;
};
