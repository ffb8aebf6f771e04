#pragma once

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QZSocketManager;

namespace qz {

// The US account opening without its widgets: which form the opening view
// takes for the member's US status, where its parts go (in the view's
// coordinates, top left), and the application itself (request 14) with what
// its answer changes: an accepted one puts the member under review ("1"), a
// refused one is counted and its text kept for the next password alert.
// The count lives as long as this object (the page's, never reset). Main
// thread only.
class USAccountOpenLogic : public QObject
{
    Q_OBJECT

public:
    enum class Form {
        ApplyButton, // "0": the picture and the apply button
        UnderReview, // "1": the picture and the review notice
        USCard,      // "2": the US card, no opening view
        Blank,       // anything else: the background alone
    };
    static Form formFor(const QString &usStockStatus);

    static constexpr double kImageTop = 202;
    static constexpr double kImageWidth = 156;
    static constexpr double kImageHeight = 142;
    static constexpr double kNoticeGap = 10;
    static constexpr double kButtonGap = 32;
    static constexpr double kButtonWidth = 240;
    static constexpr double kButtonHeight = 40;
    // The notice of an accepted application, under the hidden button's top.
    static constexpr double kAcceptedNoticeDrop = 6;
    static QRectF imageFrame(double viewWidth);
    static QRectF buttonFrame(double viewWidth);
    // The review notice of that size: under the picture, or (accepted) in
    // the button's place.
    static QRectF noticeFrame(double viewWidth, const QSizeF &notice, bool accepted);

    static const QString kReviewNotice;   // built for status "1"
    static const QString kAcceptedNotice; // after an accepted application
    static const QString kApplyTitle;
    static const QString kAlertTitle;
    static const QString kAlertInformative;
    static const QString kUSExchangeType; // "P"

    using Encrypt = std::function<QString(const QString &)>;
    // The program's connections and RSA key when not given.
    explicit USAccountOpenLogic(QZSocketManager *sockets = nullptr, Encrypt encrypt = {},
                                QObject *parent = nullptr);

    // The connections of the application (the program's when null), and
    // for tests the sealing of the password.
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }
    void setEncrypt(Encrypt encrypt) { m_encrypt = std::move(encrypt); }

    // Refused applications so far, and the text of the last one.
    qint64 index() const { return m_index; }
    QString fillopenUSErrorMsg() const { return m_fillopenUSErrorMsg; }

    // The member confirmed the alert: the password is sealed with the public
    // key and sent at once, empty or not; it is not kept. A password the key
    // cannot seal (too long) is not sent and counts as a refusal.
    void confirmPassword(const QString &password);
    // Request 14 with the sealed password. A newer application supersedes an
    // unanswered one; a lost connection or a missing answer changes nothing.
    void applyTradePermission(const QString &encryptedPassword, const QString &exchangeType);

Q_SIGNALS:
    // The member's usStockStatus is now "1".
    void accepted();
    // index() and fillopenUSErrorMsg() tell the refusal.
    void refused();

private:
    void dataUSCallback(bool accepted, const QString &message);

    QZSocketManager *m_sockets = nullptr;
    Encrypt m_encrypt;
    qint64 m_index = 0;
    QString m_fillopenUSErrorMsg;
};

} // namespace qz
