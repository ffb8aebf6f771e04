#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QZStckInfoConfigCell;

// The quote field editor, told of a chosen cell's remove button.
class StockInfoConfigDelegate
{
public:
    virtual ~StockInfoConfigDelegate() = default;
    virtual void StockInfoConfig(QPushButton *button, const QString &tableViewID) = 0;
};

// A cell of the quote field editor's lists: in the offered list ("left") a
// check image and the field's title; in the chosen list ("right") the title
// and a remove button shown while the pointer is over the cell.
class QZStckInfoConfigCell : public QWidget
{
    Q_OBJECT

public:
    QZStckInfoConfigCell(qint64 tag, const QString &tableViewId, QWidget *parent = nullptr);

    const QString &logIdentifier() const { return m_logIdentifier; }
    qint64 tag() const { return m_tag; }
    QLabel *txtLabel() const { return m_txtLabel; }
    QLabel *imgView() const { return m_imgView; }
    QPushButton *button() const { return m_button; }
    void setDelegate(StockInfoConfigDelegate *delegate) { m_delegate = delegate; }

    void setTitle(const QString &title);
    // The offered row's check image.
    void setChecked(bool checked);
    // The offered list's selected row: white text on blue.
    void setHighlighted(bool highlighted);
    void clickButtonAction();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setLabel(QLabel *label, int fontSize, const QColor &textColor);

    QString m_logIdentifier;
    qint64 m_tag = 0;
    QLabel *m_txtLabel = nullptr;
    QLabel *m_imgView = nullptr;
    QPushButton *m_button = nullptr;
    StockInfoConfigDelegate *m_delegate = nullptr;
    bool m_highlighted = false;
};
