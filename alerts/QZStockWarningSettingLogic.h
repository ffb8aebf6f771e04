#pragma once

#include "AlertCondOrderMessages.pb.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

class QZSocketManager;

namespace qz {

// The form of the alert settings tab without its widgets: eight alert kinds
// for one stock, the number test and the row rules, and the save through
// request 104. A save closes the window only when every request it sent
// succeeded.
class StockWarningSettingLogic : public QObject
{
    Q_OBJECT

public:
    // Row tags; the announcement box has none of them.
    enum Tag { kPriceUp = 0, kPriceDown, kDayRise, kDayFall, kFiveMinRise, kFiveMinFall, kTurnOver };
    static constexpr int kRowCount = 7;

    struct Row
    {
        bool checked = false;
        QString text;        // as typed
        QString description; // beside the field
        bool descriptionIsError = false;
        QString remindValue; // only a text that passed every test
    };

    explicit StockWarningSettingLogic(QObject *parent = nullptr);

    // Null: the program's manager.
    void setSocketManager(QZSocketManager *sockets) { m_sockets = sockets; }

    static bool checkInputString(const QString &text);
    // The alert kind of a row tag (1, 2, 3, 4, 6, 7, 8).
    static int remindTypeForTag(int tag);
    // Why a percentage of an alert kind (3, 4, 6, 7, 8) is refused, or
    // empty: it must be above 0, and a fall (4, 7) below 100, since a price
    // cannot fall further and the alert would never ring.
    static QString percentRefusal(int remindType, float value);
    // "点" for an index or index future, else the market's currency.
    static QString priceUnitFor(const QString &dataType);

    // A stock with another code resets the form. Sets the unit and the
    // turnover row's and announcement box's visibility.
    void selectStock(const QString &code, const QString &dataType);
    // The current quote: last price and previous close.
    void setQuote(double price, double yClose);

    void toggle(int tag, bool on);
    void setNewsChecked(bool on) { m_newsChecked = on; }
    void textChanged(int tag, const QString &text);
    void resetAll();

    // The ticked rows' records in the order of kinds, or empty when a ticked
    // row holds no valid value.
    QList<StockRemindParam> handleRequestParam() const;

    enum class SaveOutcome { NothingTicked, InvalidRow, Sent };
    // A ticked row without a valid value sends nothing and marks the row.
    SaveOutcome save();
    bool isSaving() const { return m_pending > 0; }

    const Row &row(int tag) const { return m_rows.at(std::size_t(tag)); }
    bool newsChecked() const { return m_newsChecked; }
    QString priceUnit() const { return m_priceUnit; }
    // Unset: as before (type 5, unknown code).
    bool turnOverVisible() const { return m_turnOverVisible; }
    QString stockCode() const { return m_code; }
    QString dataType() const { return m_dataType; }

Q_SIGNALS:
    // Every request of the save succeeded; the form is reset.
    void saved();
    // A request of the save was refused or failed: the server's message or
    // the failure's. The form stays.
    void saveFailed(const QString &message);

private:
    void sendSet(const QList<StockRemindParam> &reminds, int remindFreq);
    void finishOne(bool ok, const QString &message);

    std::array<Row, kRowCount> m_rows;
    bool m_newsChecked = false;
    QString m_code;
    QString m_dataType;
    QString m_priceUnit;
    bool m_turnOverVisible = true;
    double m_price = 0;
    double m_yClose = 0;
    QZSocketManager *m_sockets = nullptr;
    int m_pending = 0;
    bool m_failed = false;
    QString m_failure;
};

} // namespace qz
