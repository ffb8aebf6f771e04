#include "trade/signin/QZLoginListVC.h"

#include "trade/signin/QZLoginAccountListCellView.h"
#include "trade/signin/QZLoginListDelegate.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

QZLoginListVC::QZLoginListVC(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("QZLoginListVC"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    m_layout->setContentsMargins(0, 1, 0, 2);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
}

void QZLoginListVC::setDataArr(const QStringList &rows)
{
    m_dataArr = rows;
    if (!rows.isEmpty())
        m_selectRow = 0;
    reloadData();
}

void QZLoginListVC::_setSelectRow(int row)
{
    m_selectRow = row;
    m_mouseOverRow = -1;
    applyHighlight();
}

void QZLoginListVC::reloadData()
{
    for (QZLoginAccountListCellView *cell : std::as_const(m_cells))
        delete cell;
    m_cells.clear();
    for (int row = 0; row < m_dataArr.size(); ++row) {
        auto *cell = new QZLoginAccountListCellView(this);
        cell->setObjectName(QStringLiteral("loginAccountRow%1").arg(row));
        cell->setFixedHeight(kRowHeight);
        cell->label()->setText(m_dataArr.at(row));
        connect(cell->deleteBtn(), &QToolButton::clicked, this, [this, row] { deleteBtnClick(row); });
        connect(cell, &QZLoginAccountListCellView::clicked, this, [this, row] { clickRow(row); });
        connect(cell, &QZLoginAccountListCellView::hovered, this, [this, row] {
            m_mouseOverRow = row;
            applyHighlight();
        });
        m_layout->insertWidget(row, cell);
        m_cells.append(cell);
    }
    applyHighlight();
}

void QZLoginListVC::applyHighlight()
{
    for (int row = 0; row < m_cells.size(); ++row) {
        const bool lit = row == m_selectRow || row == m_mouseOverRow;
        if (m_cells.at(row)->highlighted() != lit)
            m_cells.at(row)->setHighlighted(lit);
    }
}

QVariantMap QZLoginListVC::_findAccountPwdFor(const QString &account) const
{
    return m_accountListArrM ? qz::QZRememberedAccounts::find(*m_accountListArrM, account)
                             : QVariantMap();
}

void QZLoginListVC::clickRow(int row)
{
    _setSelectRow(row);
    if (row >= 0 && row < m_dataArr.size() && m_delegate)
        m_delegate->loginListVcDidSelectedAccount(this, m_dataArr.at(row));
}

void QZLoginListVC::deleteBtnClick(int row)
{
    if (row < 0 || row >= m_dataArr.size() || m_dataArr.at(row).isEmpty())
        return;
    if (m_delegate)
        m_delegate->loginListVcDidSelectedDeleteBtn(
            this, row < m_cells.size() ? m_cells.at(row)->deleteBtn() : nullptr, m_dataArr.at(row));
}

void QZLoginListVC::removeAndStore(const QString &account)
{
    qz::QZRememberedAccounts::remove(*m_accountListArrM, account);
    if (!m_accountListArrM->isEmpty())
        setDataArr(qz::QZRememberedAccounts::accounts(*m_accountListArrM));
    else if (popDownWindowBlock)
        popDownWindowBlock();
    qz::QZRememberedAccounts::store(m_accountType, *m_accountListArrM);
}

bool QZLoginListVC::keyDown(QKeyEvent *event)
{
    const bool inside = m_selectRow >= 0 && m_selectRow < m_dataArr.size()
                        && !m_dataArr.at(m_selectRow).isEmpty();
    switch (event->key()) {
    case Qt::Key_Escape:
        // Esc takes the drop-down away and leaves the field as typed.
        if (popDownWindowBlock)
            popDownWindowBlock();
        return true;
    case Qt::Key_Up:
        if (m_selectRow > 0)
            _setSelectRow(m_selectRow - 1);
        return true;
    case Qt::Key_Down:
        if (m_selectRow + 1 < m_dataArr.size())
            _setSelectRow(m_selectRow + 1);
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (!inside)
            return false;
        if (!m_accountListArrM) {
            // Only suggestions were shown: nothing of the lists to change.
            if (popDownWindowBlock)
                popDownWindowBlock();
            return true;
        }
        removeAndStore(m_dataArr.at(m_selectRow));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (!inside)
            return false;
        const QString account = m_dataArr.at(m_selectRow);
        const QVariantMap entry = _findAccountPwdFor(account);
        const QString password = entry.isEmpty() ? QString() : qz::QZRememberedAccounts::passwordOf(entry);
        if (fillAccountPwdBlock)
            fillAccountPwdBlock(account, password);
        return true;
    }
    default:
        return false;
    }
}
