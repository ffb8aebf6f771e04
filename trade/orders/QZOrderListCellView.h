#pragma once

#include <QWidget>

class QLabel;

// A cell of the list window's table: a title and a text field.
class QZOrderListCellView : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kIdentifier = "QZOrderListCellView";

    explicit QZOrderListCellView(QWidget *parent = nullptr);

    QLabel *title() const { return m_title; }
    QLabel *textField() const { return m_textField; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_textField;
};
