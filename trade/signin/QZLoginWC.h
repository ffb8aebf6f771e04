#pragma once

#include <QWidget>

// The sign-in window. For now an empty window with its title; the sign-in
// form, remembered accounts and device verification fill it.
class QZLoginWC : public QWidget
{
    Q_OBJECT

public:
    explicit QZLoginWC(QWidget *parent = nullptr);

    // After a session was taken over: signs in again with the account and
    // password in the form.
    void relogin();
};
