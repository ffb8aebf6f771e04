#pragma once

#include "common/QZKeyValueRecord.h"

#include <QString>

// The web page addresses of the remote configuration, each under the key of
// its own name. Assigning a key it does not have is ignored.
struct H5UrlsItem : QZKeyValueRecord<H5UrlsItem>
{
    QString about;
    QString balanceSheet;
    QString cashFlow;
    QString chargeNotify;
    QString companyProfile;
    QString comprehensiveIncome;
    QString disclaimer;
    QString feedback;
    QString getMoney;
    QString help;
    QString webCmsDetail;
    QString findLoginPwd;
    QString modifyLoginPwd;
    QString modifyTradePwd;
    QString registerAccount;
    QString restoreCharge;
    QString accountTerminology;

    static const QZKeyValueTable<H5UrlsItem> &keyValueTable();
};
