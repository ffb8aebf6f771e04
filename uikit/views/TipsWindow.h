#pragma once

#include <QFont>
#include <QSizeF>
#include <QWidget>

class QZLabel;

// A floating tip: a small top-level that never takes the focus and stays
// above normal windows. Fixed-size tips keep the size they were made with;
// self-sizing ones (anewLayout) fit every new text.
class TipsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TipsWindow(const QSizeF &contentTipViewSize, const QString &tipText, bool anewLayout = false);

    QString tipText() const { return m_tipText; }
    void setTipText(const QString &text);
    QSizeF tipViewSize() const { return m_tipViewSize; }
    bool anewLayout() const { return m_anewLayout; }

    QZLabel *tipsTxt() const { return m_tipsTxt; }
    // The width of the text field: the tip's width less 6.
    double tipsTxtConstWidth() const { return m_tipViewSize.width() - 6; }

    // The tip's text font: the application font at 11 px.
    static QFont tipFont();
    // The text's height wrapped at `length` (isHeight), or its width on one
    // line; 0 for a null text.
    static double getHeightLineWithString(const QString &text, double length, const QFont &font,
                                          bool isHeight);

    void showWindow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applySize();

    QString m_tipText;
    QSizeF m_tipViewSize;
    bool m_anewLayout = false;
    QZLabel *m_tipsTxt = nullptr;
};
