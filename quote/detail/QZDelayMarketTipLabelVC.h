#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The delayed-quote notice's panel: a title band, the notice text and an OK
// button that closes the window holding it.
class QZDelayMarketTipLabelVC : public QWidget
{
    Q_OBJECT

public:
    explicit QZDelayMarketTipLabelVC(QWidget *parent = nullptr);

    QLabel *tipLabel() const { return m_tipLabel; }
    QLabel *contentLabel() const { return m_contentLabel; }
    QPushButton *okBtn() const { return m_okBtn; }
    void okBtnClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUI();

    QLabel *m_tipLabel = nullptr;
    QLabel *m_contentLabel = nullptr;
    QPushButton *m_okBtn = nullptr;
};
