/*
 * Lays out the alert list's column titles in one line, with the condition column taking the spare
 * width, above a one-pixel rule. The tick box works in two directions that are kept apart: a click
 * leaves through selectedAll, while setAllSelected writes the state back silently.
 */
#include "alerts/QZStockWarningHeaderView.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

QZStockWarningHeaderView::QZStockWarningHeaderView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZStockWarningHeaderView"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Aligned with the painted rows: the box's column, then the stock at 28,
    // the status and the operations from the right edge.
    auto *h = new QHBoxLayout;
    // The left margin of 6 and the box's 22 add up to the 28 where the stock column starts.
    h->setContentsMargins(6, 0, 4, 0);
    h->setSpacing(0);
    m_warningTypeBtn = new QCheckBox(this);
    m_warningTypeBtn->setObjectName(QStringLiteral("warningTypeBtn"));
    m_warningTypeBtn->setFixedWidth(22);
    h->addWidget(m_warningTypeBtn);
    auto *stock = new QLabel(QStringLiteral("股票"), this);
    stock->setFixedWidth(kStockWidth);
    h->addWidget(stock);
    h->addWidget(separator("lineView1"));
    h->addSpacing(5);
    h->addWidget(new QLabel(QStringLiteral("预警条件"), this), 1);
    h->addWidget(separator("lineView2"));
    h->addSpacing(5);
    auto *status = new QLabel(QStringLiteral("状态"), this);
    // The 6 taken off make room for the next separator (1) and its gap (5): 44 + 1 + 5 is
    // kStatusWidth again.
    status->setFixedWidth(kStatusWidth - 6);
    h->addWidget(status);
    h->addWidget(separator("lineView3"));
    h->addSpacing(5);
    auto *ops = new QLabel(QStringLiteral("操作"), this);
    ops->setFixedWidth(kOperationsWidth);
    h->addWidget(ops);
    v->addLayout(h);
    auto *bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("bottomLineView"));
    bottom->setFixedHeight(1);
    bottom->setStyleSheet(QStringLiteral("background: #D8D8D8;"));
    v->addWidget(bottom);
    // clicked, unlike toggled, is not emitted by setChecked, so only the member's own action is
    // reported.
    connect(m_warningTypeBtn, &QCheckBox::clicked, this, &QZStockWarningHeaderView::selectedAll);
}

void QZStockWarningHeaderView::setAllSelected(bool on)
{
    // Also silences toggled for code that listens to the box through warningTypeBtn(); the block
    // ends with the function.
    const QSignalBlocker block(m_warningTypeBtn);
    m_warningTypeBtn->setChecked(on);
}

QFrame *QZStockWarningHeaderView::separator(const char *name)
{
    auto *line = new QFrame(this);
    line->setObjectName(QString::fromLatin1(name));
    line->setFixedSize(1, 14);
    line->setStyleSheet(QStringLiteral("background: #D8D8D8;"));
    return line;
}
