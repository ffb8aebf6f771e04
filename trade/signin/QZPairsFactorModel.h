#pragma once

#include <QString>
#include <QVariantMap>

#include <utility>

namespace qz {

// The SMS pane's rules without a window: its mode, the masked number of the
// title, the SMS type and the fields of its three requests.
class QZPairsFactorModel
{
public:
    static constexpr int kCountdownStart = 59;

    bool isTradeLogin() const { return m_isTradeLogin; }
    void setIsTradeLogin(bool tradeLogin) { m_isTradeLogin = tradeLogin; }
    bool isSetPairs() const { return m_isSetPairs; }
    void setIsSetPairs(bool setPairs) { m_isSetPairs = setPairs; }
    const QString &verifyType() const { return m_verifyType; }
    void setVerifyType(const QString &verifyType) { m_verifyType = verifyType; }
    const QString &countryCode() const { return m_countryCode; }
    // Every code other than "0086", the empty one too, is a Hong Kong number.
    void setCountryCode(const QString &countryCode);
    bool isHKPhone() const { return m_isHKPhone; }
    void setIsHKPhone(bool hkPhone) { m_isHKPhone = hkPhone; }
    const QString &mobile() const { return m_mobile; }
    void setMobile(const QString &mobile) { m_mobile = mobile; }

    // The sign-in mode is the one neither of the trade modes.
    bool isSignInMode() const { return !m_isTradeLogin; }
    // "16" signing in, "20" setting the two-factor way, and in the trade
    // login "17" when the member's way is "1", else "16".
    QString smsType(const QString &tradeVerifyType) const;
    // Whether an accepted code binds this computer before success is told.
    bool bindsDevice() const;

    // The parts around "****": 2 and 2 of an eight-character Hong Kong number,
    // 3 and 4 of an eleven-character mainland one, else both empty.
    static std::pair<QString, QString> maskedParts(const QString &mobile, bool hkPhone);
    // The mode's title with the masked number.
    QString titleText() const;

    QVariantMap sendFields(const QString &tradeVerifyType) const;
    QVariantMap useFields(const QString &tradeVerifyType, const QString &code) const;
    QVariantMap bindFields(const QString &token, const QString &deviceNo,
                           const QString &deviceType, const QString &deviceName) const;

    // "59S" ... "01S".
    static QString countdownTitle(int counter);

private:
    bool m_isTradeLogin = false;
    bool m_isSetPairs = false;
    bool m_isHKPhone = false;
    QString m_verifyType;
    QString m_countryCode;
    QString m_mobile;
};

} // namespace qz
