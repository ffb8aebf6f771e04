#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include "uikit/views/QMSimpleHeaderView.h"

// A top-level window that keeps the window manager's frame (move, resize,
// minimise and maximise stay the platform's) and paints its own header strip
// at the top of its content, under everything else placed there.
class QMSimpleWindow : public QWidget
{
    Q_OBJECT

public:
    explicit QMSimpleWindow(QWidget *parent = nullptr);

    QMSimpleHeaderView *headerView() const { return m_headerView.data(); }

    // The header first, then the window.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    void setTitle(const QString &title);

    // Setting a colour also turns the header's title on.
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor &color);

    void redrawHeaderView();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QMSimpleHeaderView> m_headerView;
    QColor m_backgroundColor;
    QColor m_titleColor;
};
