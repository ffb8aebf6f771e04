#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class HqPublicNoticeYbResponse;
class InfoStockNewsResponse;
class SandboxBroker;
struct SandboxSecurity;

// A security's news, announcements and research reports, seeded from its
// code and name:
// - request 6 on the platform server: news pages of `pageSize` (50 when 0,
//   at most 100), newest first, `sinceId` 0 for the first page and else the
//   items older than that id;
// - request 51 on the quote server: announcements (`infoType` "1") or
//   research reports (any other) by `offset` and `limit`; one report of each
//   security is a spreadsheet (".xls"). Every kResultsSlots-th announcement
//   slot is a results day of seven announcements at once. The same
//   announcements are the bulletins of the day chart's marks
//   (SandboxInfoMines).
// The pages the items open are served over HTTP: the configuration's
// `webCmsDetail` address followed by the news id, and the announcement and
// report addresses, each read back from the id it holds.
class SandboxStockNews : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kNewsRequest = 6;
    static constexpr qint32 kNewsResponse = 2;
    static constexpr qint32 kInfoRequest = 51;
    static constexpr qint32 kInfoResponse = 32;
    static constexpr int kNewsCount = 120;
    static constexpr int kNoticeCount = 70;
    static constexpr int kReportCount = 12;
    // Of every kReportCount reports in a row, the one on this place of the
    // slots is a spreadsheet.
    static constexpr int kSpreadsheetReport = 1;
    static constexpr int kResultsSlots = 20;
    static constexpr int kResultsNotices = 7;
    static constexpr const char *kCmsDetailPath = "/h5/webCmsDetail";
    static constexpr const char *kInfoPathPrefix = "/info/";

    static SandboxStockNews *install(SandboxBroker *broker);

    struct Item
    {
        qint64 id = 0;
        QString title;
        QString date;     // "yyyy-MM-dd HH:mm"
        qint64 msecs = 0; // the moment the date tells
        QString path;     // announcements and reports: the page on the HTTP server
    };
    // Newest first; empty for a security the universe does not hold.
    QList<Item> news(const QString &securityCode) const;
    QList<Item> infos(const QString &securityCode, bool notices) const;
    static QList<Item> infosOf(const SandboxSecurity &security, qint64 msecsSinceEpoch,
                               bool notices);
    // The moment of a security's newest announcement at a moment, the first
    // of infosOf(.., true) without making the list.
    static qint64 newestNoticeMoment(const QString &securityCode, qint64 msecsSinceEpoch);
    // The items of one slot of a security: one, or a results day's several.
    static QList<Item> infosAt(const SandboxSecurity &security, qint64 slot, bool notices);

    InfoStockNewsResponse newsPage(const QString &securityCode, qint64 sinceId, int pageSize);
    HqPublicNoticeYbResponse infoPage(const QString &securityCode, const QString &dataType,
                                      bool notices, int offset, int limit);

private:
    explicit SandboxStockNews(SandboxBroker *broker);
    void installHandlers();
    QString baseUrl() const;
    void installHttpRoutes();
    // The item whose page an address names; nullopt for one no list gives.
    std::optional<Item> itemOf(const QString &path) const;

    QPointer<SandboxBroker> m_broker;
};
