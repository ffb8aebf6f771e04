#pragma once

#include "charts/drawing/QZDrawEditView.h"
#include "charts/drawing/QZKDrawItem.h"

#include <QPoint>
#include <QWidget>

class QZDrawEditWCDelegate;

// The floating edit window of the selected drawing: a tool window over the
// chart's window holding the bar of the drawing's kind (marks, notes, the
// rest). A style choice is written into the item and into "QZKDrawPre", so
// the next drawing takes it, then told to the chart, which lays its drawings
// out again. Dragging the window by its background moves it and closes the
// menus.
class QZDrawEditWC : public QWidget, public EditViewDelegate
{
    Q_OBJECT

public:
    explicit QZDrawEditWC(QWidget *parentWindow = nullptr);
    ~QZDrawEditWC() override;

    QZDrawEditWCDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZDrawEditWCDelegate *delegate) { m_delegate = delegate; }
    const QZKDrawItemPtr &drawItem() const { return m_drawItem; }
    void setDrawItem(const QZKDrawItemPtr &item);
    // The bar for the item's kind.
    QZDrawEditView *content() const;
    QZDrawEditView *lineEditView() const { return m_lineEditView; }
    QZDrawEditView *txtEditView() const { return m_txtEditView; }
    QZDrawEditView *upDownEditView() const { return m_upDownEditView; }
    void closeAllMenu();
    void showWindow();
    void closeWindow();

    // EditViewDelegate
    void editViewClickColor(QZDrawEditView *view, const QColor &color) override;
    void editViewClickLineWidth(QZDrawEditView *view, double width) override;
    void editViewClickLineType(QZDrawEditView *view, qint64 type) override;
    void editViewClickFontSize(QZDrawEditView *view, double size) override;
    void editViewClickEdit(QZDrawEditView *view) override;
    bool editViewClickDelete(QZDrawEditView *view) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void storeStyle(const QString &key, const QVariant &value);

    QZDrawEditWCDelegate *m_delegate = nullptr;
    QZKDrawItemPtr m_drawItem;
    QZDrawEditView *m_lineEditView = nullptr;
    QZDrawEditView *m_txtEditView = nullptr;
    QZDrawEditView *m_upDownEditView = nullptr;
    QPoint m_dragFrom;
};
