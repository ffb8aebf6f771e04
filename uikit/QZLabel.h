#pragma once

#include <QColor>
#include <QLabel>

// The kit's caption: borderless, not editable, on a clear background, so the
// view behind it shows through. Its owner gives it a colour asked of the skin
// when it builds the screen.
class QZLabel : public QLabel
{
    Q_OBJECT

public:
    explicit QZLabel(QWidget *parent = nullptr);
    explicit QZLabel(const QString &text, QWidget *parent = nullptr);

    QColor textColor() const;
    // An invalid colour is ignored.
    void setTextColor(const QColor &color);

    // How a one-line text too wide for the label is cut; Qt::ElideNone (the
    // default) leaves it to QLabel.
    Qt::TextElideMode elideMode() const { return m_elideMode; }
    void setElideMode(Qt::TextElideMode mode);
    // The text as painted at the label's present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool elides() const;
    QRect textArea() const;

    Qt::TextElideMode m_elideMode = Qt::ElideNone;
};
