#pragma once

#include <QPointer>
#include <QWidget>

// The simulated menu's content: a dark rounded shape stacking its item views
// from 5 points below the top (measured from the top left).
class QZMenuView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMargin = 5;
    static inline const QColor kFillColor = QColor(0x34, 0x42, 0x57);

    explicit QZMenuView(QWidget *parent = nullptr);

    // The item views in stacking order.
    QList<QWidget *> itemViews() const;
    void setItemViews(const QList<QWidget *> &views);
    void layout();
    void layout(const QList<QWidget *> &views);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QPointer<QWidget>> m_items;
};
