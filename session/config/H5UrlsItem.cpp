/*
 * Binds the address fields of H5UrlsItem to the key texts that set them, in one table shared by
 * all instances.
 */
#include "session/config/H5UrlsItem.h"

const QZKeyValueTable<H5UrlsItem> &H5UrlsItem::keyValueTable()
{
    // Built once, on the first call, and kept for the rest of the run, so the returned reference
    // stays valid. A field added to the struct needs a row here too, or its key counts as unknown
    // and is ignored.
    static const QZKeyValueTable<H5UrlsItem> table{
        qzKeyField<&H5UrlsItem::about>("about"),
        qzKeyField<&H5UrlsItem::balanceSheet>("balanceSheet"),
        qzKeyField<&H5UrlsItem::cashFlow>("cashFlow"),
        qzKeyField<&H5UrlsItem::chargeNotify>("chargeNotify"),
        qzKeyField<&H5UrlsItem::companyProfile>("companyProfile"),
        qzKeyField<&H5UrlsItem::comprehensiveIncome>("comprehensiveIncome"),
        qzKeyField<&H5UrlsItem::disclaimer>("disclaimer"),
        qzKeyField<&H5UrlsItem::feedback>("feedback"),
        qzKeyField<&H5UrlsItem::getMoney>("getMoney"),
        qzKeyField<&H5UrlsItem::help>("help"),
        qzKeyField<&H5UrlsItem::webCmsDetail>("webCmsDetail"),
        qzKeyField<&H5UrlsItem::findLoginPwd>("findLoginPwd"),
        qzKeyField<&H5UrlsItem::modifyLoginPwd>("modifyLoginPwd"),
        qzKeyField<&H5UrlsItem::modifyTradePwd>("modifyTradePwd"),
        qzKeyField<&H5UrlsItem::registerAccount>("registerAccount"),
        qzKeyField<&H5UrlsItem::restoreCharge>("restoreCharge"),
        qzKeyField<&H5UrlsItem::accountTerminology>("accountTerminology"),
    };
    return table;
}
