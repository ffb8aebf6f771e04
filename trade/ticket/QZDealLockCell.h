#pragma once

#include "uikit/views/QZTableCellView.h"

class QLabel;
class QPushButton;
class QZDealLockCellDelegate;

// One row of the quantity preset list: the chosen row's mark, the title, and
// on custom rows a delete button that shows while the pointer is over the row.
// The row turns blue under the pointer.
class QZDealLockCell : public QZTableCellView
{
    Q_OBJECT
public:
    static constexpr int kMarkSize = 15;
    static constexpr const char *kHoverColor = "#4698FB";
    static constexpr const char *kMarkImage = "QZTrade_pop_nol";
    static constexpr const char *kHoverMarkImage = "QZTrade_pop_select";
    static constexpr const char *kDeleteImage = "QZTrade_customDeleIcon";

    // isSelect is NO for the chosen row only; isCreateBtn gives a delete button.
    QZDealLockCell(bool isSelect, bool isCreateBtn, int currentRow, QWidget *parent = nullptr);

    bool isSelect() const { return m_isSelect; }
    bool isCreateBtn() const { return m_isCreateBtn; }
    int row() const { return m_row; }
    bool isHovered() const { return m_hovered; }

    QZDealLockCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZDealLockCellDelegate *delegate) { m_delegate = delegate; }

    QLabel *title() const { return m_title; }
    QLabel *selectImage() const { return m_selectImage; }
    QPushButton *delBtn() const { return m_delBtn; }
    // Shows the mark image (text rows); the last row has none.
    void setMarkShown(bool shown);

    void mouseEntered();
    void mouseExited();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setUpUI();
    void setButtonStyle(QPushButton *button);
    void deletAction();
    void setMarkImage(const char *name);
    void setTitleColor(const QColor &color);

    bool m_isSelect = true;
    bool m_isCreateBtn = false;
    int m_row = 0;
    bool m_hovered = false;
    bool m_markShown = true;
    QZDealLockCellDelegate *m_delegate = nullptr;
    QLabel *m_selectImage = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_delBtn = nullptr;
};
