#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <functional>
#include <optional>

class HqPublicQueryTradeDateListResponse;
class QZSocketManager;

namespace qz {
class ScreenLifetime;
}

// The coming trade dates of one market that the condition-order form offers
// as trigger and validity dates (request 10039 on the quote connection), kept
// between runs under "QZHKCondOrderDateKey" / "QZUSCondOrderDateKey" so the
// form has dates before the first answer.
//
// An entry is "yyyy/MM/dd" plus its weekday ("2026/12/21周一"); its label,
// what the drop-downs show and how the form finds an entry, is the text from
// position 5 on ("12/21周一"). Each entry has a day-type flag ("1" full day,
// "2" half day) and an end-of-day instant (16:00:00 in the market's zone).
// Main thread only.
class QZCondOrderCalendar : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kChannel = "condTradeDates";
    static constexpr const char *kPlaceholderLabel = "00/00周八";
    // The drop-downs' title before there are dates (UTF-8, not Latin-1).
    static QString placeholderLabel() { return QString::fromUtf8(kPlaceholderLabel); }
    static constexpr const char *kFullDay = "1";
    static constexpr const char *kHalfDay = "2";

    // The stored lists, one JSON text per key.
    struct Store
    {
        std::function<QString(const QString &key)> read;
        std::function<void(const QString &key, const QString &json)> write;
        // The application's QSettings, shared by every account.
        static Store settings();
    };

    // lifetime: the requests' owner (the screen's); sockets: the program's
    // manager when null.
    QZCondOrderCalendar(qint64 markType, qz::ScreenLifetime *lifetime, QZSocketManager *sockets,
                        Store store, QObject *parent = nullptr);

    static QString storeKey(qint64 markType);
    static QString dataType(qint64 markType);
    // Views of an entry.
    static QString labelOf(const QString &entry) { return entry.mid(5); }
    static QString dateOf(const QString &entry) { return entry.left(10); }
    static QString calendarDateOf(const QString &entry) { return entry.chopped(qMin<qsizetype>(2, entry.size())); }
    // True when the entry starts with a real "yyyy/MM/dd" date: a trigger on
    // any other would be sent as the instant 0, which fires at once.
    static bool isTradeDate(const QString &entry);
    // "周日" ... "周六" of a date.
    static QString weekdayName(const QDate &date);
    // The reset time when the "HH:mm:ss" time lies outside the hours of a day
    // of that flag in the market (0 Hong Kong, 2 US); none when it is inside
    // or the rule does not apply (another market, another flag).
    static std::optional<QString> tradingHoursReset(qint64 markType, const QString &flag,
                                                    const QString &time);

    qint64 markType() const { return m_markType; }
    const QTimeZone &zone() const;

    // Reads the stored list of the market; true when it held entries.
    bool loadStored();
    // Asks the server for the dates again; a newer ask supersedes an older.
    void query();

    const QStringList &dateArray() const { return m_dateArray; }
    const QStringList &halfDayArray() const { return m_halfDayArray; }
    const QStringList &timestampArray() const { return m_timestampArray; }
    bool isEmpty() const { return m_dateArray.isEmpty(); }

    // The last entry with that label, or -1.
    int indexOfLabel(const QString &label) const;
    // The flag of the last entry with that label; empty when none.
    QString flagOfLabel(const QString &label) const;
    // "yyyy/MM/dd 16:00:00" of the entry as milliseconds in the market's zone.
    QString endOfDay(int index) const;
    // "MM/dd" plus the weekday of an instant (milliseconds) in the market's
    // zone; empty for a text that is no number.
    QString labelOfInstant(const QString &milliseconds) const;

    // Tests: the answer as the server sends it.
    void queryTradeDateCallback(const HqPublicQueryTradeDateListResponse &answer);

Q_SIGNALS:
    // The lists were replaced (from the store or an answer with entries).
    void datesChanged();

private:
    void rebuildTimestamps();

    qint64 m_markType;
    QPointer<qz::ScreenLifetime> m_lifetime;
    QZSocketManager *m_sockets;
    Store m_store;
    QStringList m_dateArray;
    QStringList m_halfDayArray;
    QStringList m_timestampArray;
};
