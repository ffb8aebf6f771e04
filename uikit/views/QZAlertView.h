#pragma once

#include "uikit/views/QZBaseView.h"

#include <functional>

class QPushButton;
class QZLabel;

// A message with OK and Cancel. Return presses the default button and Tab
// moves the default between the two. Either button closes the window that
// shows the view, then runs its closure.
class QZAlertView : public QZBaseView
{
    Q_OBJECT

public:
    using Block = std::function<void()>;

    explicit QZAlertView(QWidget *parent = nullptr);

    // A null text is ignored.
    void setTips(const QString &text);
    // Empty titles keep the present one.
    void setBtnOKTitle(const QString &title);
    void setBtnCancelTitle(const QString &title);
    void setOkBlock(Block block) { m_okBlock = std::move(block); }
    void setCancelBlock(Block block) { m_cancelBlock = std::move(block); }

    QZLabel *lblContent() const { return m_lblContent; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnCancel() const { return m_btnCancel; }

    void okAction();
    void cancelAction();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool handleKey(QKeyEvent *event);
    void toggleDefault();
    void makeDefault(QPushButton *on, QPushButton *off);
    void layoutViews();

    QZLabel *m_lblContent = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    Block m_okBlock;
    Block m_cancelBlock;
};
