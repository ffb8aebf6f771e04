/*
 * Answers account questions by calling whichever functions are installed, with a null string or no
 * action where one is missing.
 */
#include "common/QZAccountProvider.h"

namespace qz {

namespace {

QString valueOf(const std::function<QString()> &f)
{
    // Calling an empty std::function throws, so a partly filled set of functions needs this test.
    return f ? f() : QString();
}

} // namespace

QString AccountProvider::qzNo() { return valueOf(installed().qzNo); }
QString AccountProvider::phoneNum() { return valueOf(installed().phoneNum); }
QString AccountProvider::email() { return valueOf(installed().email); }
QString AccountProvider::imei() { return valueOf(installed().imei); }
QString AccountProvider::hkMarginStatus() { return valueOf(installed().hkMarginStatus); }
QString AccountProvider::usMarginStatus() { return valueOf(installed().usMarginStatus); }

void AccountProvider::setImei(const QString &imei)
{
    if (installed().setImei)
        installed().setImei(imei);
}

} // namespace qz
