#pragma once

#include "trade/funds/QZFundsRequests.h"
#include "trade/funds/QZFundsText.h"

#include "TradingMessages.pb.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The fund summary of one market: thirteen slots (title and value) filled
// from the margin answer (79) or five of them from the cash answer (25),
// masked while trading is locked, the risk level of the margin ratio and,
// for Hong Kong, the holdings increments the positions post. Main thread
// only.
class QZAccountInfoLogic : public QObject, public QZFundsReceiver
{
    Q_OBJECT

public:
    static constexpr int kSlotCount = 13;
    static constexpr int kRiskSlot = 7;
    static inline const QString kMask = QStringLiteral("******");

    struct Slot
    {
        QString title;
        QString value;
        bool hidden = false;
    };

    // The program's requests on the program's connection unless set.
    explicit QZAccountInfoLogic(QZFundsSender *sender = nullptr, QObject *parent = nullptr);

    // Stores the market, derives the margin kind, lays out the slots and
    // sends the query, whether trading is locked or not.
    void setMarketType(qint64 marketType);
    qint64 marketType() const { return m_marketType; }
    bool isMargin() const { return m_isMargin; }
    // Whether trading is signed in; the program's member unless set (tests).
    void setSignedIn(std::function<bool()> signedIn) { m_signedIn = std::move(signedIn); }
    bool signedIn() const;

    // The container's refresh: the query while unlocked, every value masked
    // and the risk level hidden while locked.
    void refreshData();
    // The lock button: ends trading while unlocked; false (and nothing
    // done) while locked.
    bool lockScreenAction();
    // The change in the Hong Kong holdings' value since the previous
    // prices: summed until the next fund answer, which clears the sum.
    void incrementalChangesInHoldings(double change);
    double increment() const { return m_increment; }

    const QList<Slot> &slots() const { return m_slots; }
    // The net assets split at the first ".": "12,345" and ".60" (the
    // decimals drawn smaller).
    QString netAssetIntegerPart() const;
    QString netAssetDecimalPart() const;
    // The risk level shown beside the ratio; none while hidden.
    std::optional<QZFundsText::RiskLevel> riskLevel() const { return m_risk; }
    QString accountTitle() const;
    // Content size of the layout: 700 x 108 margin, 530 x 58 cash.
    QSize contentSize() const;

    // The panel menu: "粘贴" only when this panel was copied last; copy (tag
    // 0) or paste (tag 1) posts "DealClipboardName" with the panel's
    // description (its view's size and its container's).
    static bool canPaste();
    void minutesItemClick(int tag, const QSize &viewSize, const QSize &grandparentSize) const;

    // QZFundsReceiver
    void marginAnswered(const FundInfoVo *info) override;
    void cashAnswered(const AccountFundInfoVo *info) override;
    void fundsRefused(bool margin, qint32 code, const QString &message) override;

Q_SIGNALS:
    void changed();

private:
    void requestDataAction();
    void layoutSlots();
    void mask();
    void draw();
    void drawCash(const AccountFundInfoVo &info);
    void drawMargin(const FundInfoVo &info);
    std::string movedCollateral(const FundInfoVo &info) const;
    // Slots 0 and 1 with the increment; false when the net assets have no
    // point, so the other slots keep their text.
    bool drawTotals(const std::string &assetBalance, const std::string &marketValue);
    void setValue(int slot, const std::string &text, bool grouped = true);

    QZFundsSender *m_sender;
    QZFundsRequests *m_ownRequests = nullptr;
    std::function<bool()> m_signedIn;
    qint64 m_marketType = -1;
    bool m_isMargin = false;
    std::optional<FundInfoVo> m_fundInfo;
    std::optional<AccountFundInfoVo> m_accountFundInfo;
    double m_increment = 0;
    QList<Slot> m_slots;
    std::optional<QZFundsText::RiskLevel> m_risk;
};
