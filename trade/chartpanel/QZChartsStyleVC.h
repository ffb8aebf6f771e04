#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>

class QZChartStyleDelegate;

namespace qz {

// One image button of the picker: plain, or lit with the switch colours.
class QZChartStyleButton : public QAbstractButton
{
    Q_OBJECT

public:
    QZChartStyleButton(const QString &imageName, QWidget *parent = nullptr);

    bool isLit() const { return m_lit; }
    void setLit(bool lit);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_imageName;
    bool m_lit = false;
};

} // namespace qz

// The content of the chart panel's style pop-up (220 × 120): the time-share
// and the day K-line as two image buttons, the current one lit. A click
// lights its button at once and reports the style; the pop-up closes by
// its own rules, never here.
class QZChartsStyleVC : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 220;
    static constexpr int kHeight = 120;

    explicit QZChartsStyleVC(QWidget *parent = nullptr);

    qint64 selectIndex() const { return m_selectIndex; }
    // Stores the style and moves the highlight; outside the buttons none is lit.
    void setSelectIndex(qint64 index);

    QZChartStyleDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZChartStyleDelegate *delegate) { m_delegate = delegate; }

    qz::QZChartStyleButton *fsBtn() const { return m_fsBtn; }
    qz::QZChartStyleButton *dayBtn() const { return m_dayBtn; }
    const QList<qz::QZChartStyleButton *> &BtnArray() const { return m_BtnArray; }

    void SelectChartStyleAction(qz::QZChartStyleButton *button);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_selectIndex = 0;
    QZChartStyleDelegate *m_delegate = nullptr;
    qz::QZChartStyleButton *m_fsBtn = nullptr;
    qz::QZChartStyleButton *m_dayBtn = nullptr;
    QList<qz::QZChartStyleButton *> m_BtnArray;
};
