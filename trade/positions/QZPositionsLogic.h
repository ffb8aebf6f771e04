#pragma once

#include "session/records/QZPositionModel.h"
#include "trade/orders/QZTradeListGrid.h"

#include "QuoteSnapshotMessages.pb.h"
#include "TradingMessages.pb.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// What the positions panel sends: the channels "holdings" (24) and
// "position quotes" (74); a request supersedes the one before on its channel.
class QZPositionsSender
{
public:
    virtual ~QZPositionsSender() = default;
    virtual void requestHoldings(const QString &exchangeType) = 0;
    virtual void requestQuotes(const QString &securityCodes) = 0;
    virtual void endChannels() = 0;
};

// The holdings of one market: rows, re-pricing from quotes, profit and loss
// and the change in market value. Figures are worked out in double precision
// from the texts, from the exact cost rather than the rounded cost price, and
// stored in the server's text forms. Main thread only.
class QZPositionsLogic : public QObject
{
    Q_OBJECT

public:
    enum class Tint { Text, Rise, Fall, Stop };
    struct Cell
    {
        QString text;
        Tint tint = Tint::Text;
        friend bool operator==(const Cell &, const Cell &) = default;
    };
    using CodeRow = QZTradeListGrid::CodeRow;

    static constexpr qint32 kSessionEndedCode = 20003;
    static constexpr qint32 kSignInEndedCode = 20027;
    // Delay of the whole-quantity trade notifications.
    static constexpr qint64 kTradeAllDelayMs = 100;

    explicit QZPositionsLogic(QZPositionsSender *sender, QObject *parent = nullptr);

    static const QList<QZTradeListGrid::ColumnRule> &columnRules();
    // The nine columns, or the saved ones when there are exactly nine.
    static QList<QZTradeListGrid::Column> columns(const QVariant &saved);
    // Tags by position.
    static QList<int> columnTags();

    int markType() const { return m_markType; }
    QString exchangeType() const { return QZTradeListGrid::exchangeType(m_markType); }
    // Whether trading is signed in; the program's member unless set (tests).
    void setSignedIn(std::function<bool()> signedIn) { m_signedIn = std::move(signedIn); }
    // What a server-ended trading sign-in does; clears the member's flag and
    // posts "lockAction" unless set.
    void setOnTradeLock(std::function<void()> onLock) { m_onTradeLock = std::move(onLock); }

    void setMarkType(int markType);
    // Stores the market and fetches nothing (the panel's construction).
    void storeMarkType(int markType) { m_markType = markType; }
    void setAccount(const QString &account);
    void refreshAccountsListView(bool withHoldings);
    void refreshAccountsListHqDate() { refreshAccountsListDataLastPrice(); }
    // Empties the rows and ends both channels.
    void setIsLock(bool isLock);
    bool isLock() const { return m_isLock; }
    void setCodeTable(const QList<CodeRow> &rows);
    const QList<CodeRow> &codeTable() const { return m_codeTable; }
    // "查看报价" for the selected row.
    void searchPriceAction();
    // The member's Level-2 right changed: Hong Kong rows are priced again and
    // the prompt's visibility follows (level2PromptChanged).
    void lev2SwitchAction();
    // Whether the strip shows the delayed-quotes prompt: Hong Kong only, and
    // only for a member without the Level-2 right.
    static bool showsLevel2Prompt(int markType, bool canReadLv2) { return markType == 0 && !canReadLv2; }

    // The holdings answer of the exchange type asked; code other than 0
    // through holdingsRefused.
    void holdingsAnswered(const QString &exchangeType, const QList<HoldsVo> &holds);
    void holdingsRefused(qint32 code);
    void quotesAnswered(const QList<SimpleBysecurityCodesVO> &quotes);
    // Builds and sends the quote request of the rows.
    void refreshAccountsListDataLastPrice();

    const QList<QZPositionModel> &rows() const { return m_rows; }
    bool hasQuotes() const { return !m_quotes.isEmpty(); }

    Cell cell(int row, const QString &identifier) const;
    // The tip of a code cell's mark area (0: area A, 1: area B); empty for none.
    QString markTip(int row, int area) const;

    // The cost per share the figures come from: the holding's exact cost
    // over its quantity, the shown (rounded) cost price without one.
    static double exactCostPrice(const QZPositionModel &row);
    // Profit and loss of a holding and its ratio, in the stored forms.
    static QString incomeText(const QString &lastPrice, double costPrice,
                              const QString &currentAmount);
    static QString ratioText(const QString &lastPrice, double costPrice);

    // The menu's actions on a row; nothing for a row outside the rows.
    int selectRow() const { return m_selectRow; }
    void setSelectRow(int row) { m_selectRow = row; }
    void buyAction();
    void allBuyAction();
    void sellAction();
    void allSellAction();

Q_SIGNALS:
    void rowsChanged();
    // Hong Kong only: the change in market value since the previous prices.
    void incrementalChanges(double change);
    // Hong Kong only, after a Level-2 switch.
    void level2PromptChanged();

private:
    bool signedIn() const;
    void requestHoldings();
    bool hasRow(int row) const { return row >= 0 && row < m_rows.size(); }
    UserTradeModel tradeRow(int row) const;

    QZPositionsSender *m_sender;
    std::function<bool()> m_signedIn;
    std::function<void()> m_onTradeLock;
    int m_markType = 0;
    QString m_account;
    bool m_isLock = false;
    int m_selectRow = -1;
    QList<QZPositionModel> m_rows;
    // By code: the price the row's market value stands at.
    QHash<QString, QString> m_pricedAt;
    QList<SimpleBysecurityCodesVO> m_quotes;
    QList<CodeRow> m_codeTable;
};
