#pragma once

#include "QuoteSnapshotMessages.pb.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

// The list window's index ticker without its widgets: the mode, the
// rotation through the 63 answer's three lists, the daytime test of the
// timed switch and the texts of one entry. Main thread only.
class QZIndexTickerLogic
{
public:
    enum Mode : qint64 { kHongKong = 0, kAShares = 1, kUS = 2, kTimed = 3, kCarousel = 4 };

    struct Services
    {
        // Sends 63 (apiVersion "1") on the quote connection.
        std::function<void()> send;
        std::function<bool()> supportAStock;
        // The machine's clock and zone.
        std::function<QDateTime()> now;
        std::function<QTimeZone()> zone;
    };

    enum class Tone { Flat, Rise, Fall };
    struct Text
    {
        QString name;
        QString price;
        Tone tone = Tone::Flat;
        // The index future's premium or discount.
        bool premiumShown = false;
        QString premiumWord;
        QString premiumValue;
        Tone premiumTone = Tone::Flat;
    };

    struct MenuItem
    {
        QString title;
        int tag;
    };

    explicit QZIndexTickerLogic(Services services);

    qint64 showType() const { return m_showType; }
    qint64 passometer() const { return m_passometer; }
    bool isAutoReload() const { return m_isAutoReload; }
    const std::optional<Text> &shown() const { return m_shown; }

    void marketEntertainDiversions();
    // Picks and draws the next entry; the text now on show (unchanged when
    // the answer has no entry at the position).
    const std::optional<Text> &changeReloadTypeAction(const HqIndexSimpleDataListResponse &answer);
    bool comperListStocksStatus() const;
    // 1 when a is earlier, -1 when later, 0 when equal.
    static int compareDate(const QString &a, const QString &b);

    // The mode menu as made now; the tag of the item checked at start.
    QList<MenuItem> menuItems() const;
    static constexpr int kCheckedAtStart = 5;
    // Chooses the mode of an item's tag and asks at once.
    void additem(int tag);

    static Text reload(const HqIndexSimpleDataVO &entry);
    static Tone toneOf(const std::string &change);

private:
    void reloadPMDData(const HqIndexSimpleDataListResponse &answer, qint64 market);
    void reloadListPMDData(const HqIndexSimpleDataListResponse &answer);
    void show(const google::protobuf::RepeatedPtrField<HqIndexSimpleDataVO> &list, qint64 index);
    bool supportAStock() const { return m_services.supportAStock && m_services.supportAStock(); }

    Services m_services;
    qint64 m_showType = kCarousel;
    qint64 m_passometer = 0;
    bool m_isAutoReload = false;
    std::optional<Text> m_shown;
};
