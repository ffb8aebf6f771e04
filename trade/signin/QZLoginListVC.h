#pragma once

#include "trade/signin/QZRememberedAccounts.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QVBoxLayout;
class QZLoginAccountListCellView;
class QZLoginListDelegate;

// The account drop-down's content: remembered accounts of one kind, or the
// e-mail suggestions, one 29-pt row each. Its pop-up never takes the
// keyboard, so the sign-in window hands it the arrow, Return, Delete and Esc
// keys.
class QZLoginListVC : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 29;

    explicit QZLoginListVC(QWidget *parent = nullptr);

    QStringList dataArr() const { return m_dataArr; }
    // Rows > 0 select row 0.
    void setDataArr(const QStringList &rows);

    // The sign-in window's list of the kind; null until first handed over.
    qz::QZRememberedAccounts::List accountListArrM() const { return m_accountListArrM; }
    void setAccountListArrM(const qz::QZRememberedAccounts::List &list) { m_accountListArrM = list; }
    qint64 accountType() const { return m_accountType; }
    void setAccountType(qint64 kind) { m_accountType = kind; }

    int selectRow() const { return m_selectRow; }
    // Sets the selection without a repaint of the rows' text.
    void _setSelectRow(int row);
    int mouseOverRow() const { return m_mouseOverRow; }

    QZLoginListDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZLoginListDelegate *delegate) { m_delegate = delegate; }
    std::function<void(const QString &account, const QString &password)> fillAccountPwdBlock;
    std::function<void()> popDownWindowBlock;

    QVariantMap _findAccountPwdFor(const QString &account) const;

    // The keys of the drop-down; true when the key was its own.
    bool keyDown(QKeyEvent *event);
    void deleteBtnClick(int row);
    void clickRow(int row);

    QList<QZLoginAccountListCellView *> cells() const { return m_cells; }

private:
    void reloadData();
    void applyHighlight();
    void removeAndStore(const QString &account);

    QStringList m_dataArr;
    qz::QZRememberedAccounts::List m_accountListArrM;
    qint64 m_accountType = 0;
    int m_selectRow = -1;
    int m_mouseOverRow = -1;
    QZLoginListDelegate *m_delegate = nullptr;
    QVBoxLayout *m_layout;
    QList<QZLoginAccountListCellView *> m_cells;
};
