#pragma once

#include <QString>

class QZLoginListVC;
class QWidget;

// What the account drop-down tells the sign-in window. Both optional.
class QZLoginListDelegate
{
public:
    virtual ~QZLoginListDelegate() = default;
    virtual void loginListVcDidSelectedAccount(QZLoginListVC *list, const QString &account)
    {
        (void)list;
        (void)account;
    }
    virtual void loginListVcDidSelectedDeleteBtn(QZLoginListVC *list, QWidget *button,
                                                 const QString &account)
    {
        (void)list;
        (void)button;
        (void)account;
    }
};
