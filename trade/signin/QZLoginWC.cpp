#include "trade/signin/QZLoginWC.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSignIn, "lanzhou.signin")

QZLoginWC::QZLoginWC(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("QZLoginWC"));
    setWindowTitle(QStringLiteral("登录"));
    resize(380, 480);
}

void QZLoginWC::relogin()
{
    // Nothing to sign in with until the form exists.
    qCInfo(lcSignIn) << "sign in again requested";
}
