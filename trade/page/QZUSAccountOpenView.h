#pragma once

#include "trade/page/QZUSAccountOpenLogic.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>

class QZButton;

namespace qz {

class QZImageView;

// The US account-opening view (the page's USAKHView): on the trade
// background, the status picture 202 under the top and under it either the
// review notice or the apply button, centred; nothing but the background for
// an unknown status. After an accepted application the notice takes the
// hidden button's place. Laid out again on every resize.
class USAccountOpenView : public QWidget
{
    Q_OBJECT

public:
    explicit USAccountOpenView(USAccountOpenLogic::Form form, QWidget *parent = nullptr);

    QZImageView *USAKHImage() const { return m_USAKHImage; }
    // The review notice; null until there is one.
    QLabel *USAKHTextField() const { return m_USAKHTextField; }
    // The apply button; null unless the form has one.
    QZButton *button() const { return m_button; }

    // What the apply button runs (the password alert).
    void setApplyAction(std::function<void()> action) { m_applyAction = std::move(action); }
    // The accepted application: the notice in the button's place, the button hidden.
    void showAcceptedNotice();
    bool showsAcceptedNotice() const { return m_accepted; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *makeNotice(const QString &text);
    void layoutParts();

    QZImageView *m_USAKHImage = nullptr;
    QPointer<QLabel> m_USAKHTextField;
    QZButton *m_button = nullptr;
    std::function<void()> m_applyAction;
    bool m_accepted = false;
};

} // namespace qz
