#pragma once

#include "uikit/views/QZBaseView.h"

#include <functional>

class QPushButton;
class QZLabel;

// A message with one confirming button, which closes the window that shows
// the view and then runs its closure.
class QZSureAlertVC : public QZBaseView
{
    Q_OBJECT

public:
    using Block = std::function<void()>;

    explicit QZSureAlertVC(QWidget *parent = nullptr);
    // A new view showing the text; the caller owns it.
    static QZSureAlertVC *suerAlertWithTips(const QString &tips);

    // A null text is ignored.
    void setTips(const QString &text);
    void setOkBlock(Block block) { m_okBlock = std::move(block); }

    QZLabel *lblContent() const { return m_lblContent; }
    QPushButton *btnOK() const { return m_btnOK; }

    void okAction();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();

    QZLabel *m_lblContent = nullptr;
    QPushButton *m_btnOK = nullptr;
    Block m_okBlock;
};
