/*
 * Stacks a fixed number of placeholder rows and, while the pointer is over a row, shows its buy
 * and sell buttons in place of the time. Qt's enter and leave events drive the swap, and both go
 * through setHover, so the flag and the visible widgets change together.
 */
#include "alerts/QZStockWarningResultVC.h"

#include "common/QZSkinThemeManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QZStockResultTimeCell::QZStockResultTimeCell(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZStockResultTimeCell"));
    // The fixed height keeps the rows below from moving when the buttons replace the time.
    setFixedHeight(28);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->addWidget(new QLabel(QStringLiteral("--"), this), 1);
    layout->addWidget(new QLabel(QStringLiteral("--"), this), 1);
    m_time = new QLabel(QStringLiteral("--:--:--"), this);
    layout->addWidget(m_time);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_buy = new QPushButton(QStringLiteral("买入"), this);
    m_sell = new QPushButton(QStringLiteral("卖出"), this);
    const struct
    {
        QPushButton *button;
        const char *key;
    } buttons[] = {{m_buy, "kTheme_Deal_buyBg"}, {m_sell, "kTheme_Deal_sellBg"}};
    for (const auto &b : buttons) {
        b.button->setStyleSheet(QStringLiteral("QPushButton { color: #FFFFFF; background: %1; border-radius: 3px;"
                                               " padding: 1px 8px; }")
                                    .arg(skin->colorForName(b.key).name()));
        // A child hidden explicitly stays hidden when its row is shown, so the row starts out
        // matching m_hover's false.
        b.button->hide();
        layout->addWidget(b.button);
    }
}

void QZStockResultTimeCell::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setHover(true);
}

void QZStockResultTimeCell::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHover(false);
}

// Hidden widgets give up their place in the layout, so the buttons take over the room of the time
// label.
void QZStockResultTimeCell::setHover(bool on)
{
    m_hover = on;
    m_time->setVisible(!on);
    m_buy->setVisible(on);
    m_sell->setVisible(on);
}

QZStockWarningResultVC::QZStockWarningResultVC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZStockWarningResultVC"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < kRowCount; ++i) {
        auto *row = new QZStockResultTimeCell(this);
        layout->addWidget(row);
        m_rows.append(row);
    }
    // Takes the height left over by the ten rows of 28, 280 in all, and so keeps them at the top.
    layout->addStretch(1);
}
