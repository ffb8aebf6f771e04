#include "sandbox/SandboxWatchlist.h"

#include "sandbox/SandboxBroker.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

// Five decimal digits, as every data-type code is written.
bool sandboxWatchlistIsDataType(const QString &text)
{
    return text.size() == 5 &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The entries of a ";"-joined text, each of `fields` "|"-joined parts, none
// empty, the last a data-type code; nothing when any entry is malformed.
std::optional<QList<QStringList>> sandboxWatchlistParse(const std::string &text, int fields)
{
    const QString all = QString::fromStdString(text);
    if (all.isEmpty())
        return std::nullopt;
    QList<QStringList> entries;
    for (const QString &entry : all.split(QLatin1Char(';'))) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        if (parts.size() != fields ||
            std::any_of(parts.cbegin(), parts.cend(),
                        [](const QString &p) { return p.isEmpty(); }) ||
            !sandboxWatchlistIsDataType(parts.last()))
            return std::nullopt;
        entries.append(parts);
    }
    return entries;
}

void sandboxWatchlistAnswer(PBResponse *response, qint32 code, const char *message)
{
    response->set_responsecode(code);
    response->set_responsemsg(message);
    response->set_responsemsgtype(CommonResponseMsgType);
}

void sandboxWatchlistBadParameters(PBResponse *response, const char *field)
{
    response->set_responsecode(SandboxBroker::kCodeBadParameters);
    response->set_responsemsg(
        QStringLiteral("参数错误：%1").arg(QLatin1String(field)).toStdString());
}

} // namespace

SandboxWatchlist *SandboxWatchlist::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    SandboxWatchlist *watchlist = of(broker);
    if (!watchlist) {
        watchlist = new SandboxWatchlist(broker);
        watchlist->installHandlers();
    }
    return watchlist;
}

SandboxWatchlist *SandboxWatchlist::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxWatchlist *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

SandboxWatchlist::SandboxWatchlist(SandboxBroker *broker) : QObject(broker), m_broker(broker)
{}

SandboxWatchlist::~SandboxWatchlist() = default;

void SandboxWatchlist::setStocks(const QString &sid, const QList<Entry> &entries)
{
    m_lists.insert(sid, entries);
}

void SandboxWatchlist::installHandlers()
{
    QPointer<SandboxWatchlist> self(this);
    m_broker->setRequestHandler(
        SandboxChannel::Platform, kAddRequest,
        [self](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            if (self)
                self->answerAdd(request, response);
        });
    m_broker->setRequestHandler(
        SandboxChannel::Platform, kDeleteRequest,
        [self](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            if (self)
                self->answerDelete(request, response);
        });
}

void SandboxWatchlist::answerAdd(const PBRequest &request, PBResponse *response)
{
    OptStockAddRequest add;
    if (!request.payload().UnpackTo(&add))
        return sandboxWatchlistBadParameters(response, "OptStockAddRequest");
    const std::optional<QList<QStringList>> parsed = sandboxWatchlistParse(add.addstocks(), 3);
    if (!parsed)
        return sandboxWatchlistBadParameters(response, "addStocks");

    QList<Entry> &list = m_lists[QString::fromStdString(request.sid())];
    QList<Entry> fresh;
    for (const QStringList &parts : *parsed) {
        const Entry entry{parts.at(0), parts.at(1), parts.at(2)};
        const auto same = [&entry](const Entry &e) { return e.securityCode == entry.securityCode; };
        // Securities already listed keep their place.
        if (std::none_of(list.cbegin(), list.cend(), same) &&
            std::none_of(fresh.cbegin(), fresh.cend(), same))
            fresh.append(entry);
    }
    if (list.size() + fresh.size() > kLimit)
        return sandboxWatchlistAnswer(response, kCodeWatchlistFull, "自选数量不能超过200只");
    list = fresh + list;
    sandboxWatchlistAnswer(response, SandboxBroker::kCodeOk, "成功");
}

void SandboxWatchlist::answerDelete(const PBRequest &request, PBResponse *response)
{
    OptStockDelRequest del;
    if (!request.payload().UnpackTo(&del))
        return sandboxWatchlistBadParameters(response, "OptStockDelRequest");
    const std::optional<QList<QStringList>> parsed = sandboxWatchlistParse(del.deletecodes(), 2);
    if (!parsed)
        return sandboxWatchlistBadParameters(response, "deleteCodes");

    const auto found = m_lists.find(QString::fromStdString(request.sid()));
    if (found != m_lists.end()) {
        // A security is named by its code; one that is not listed is already gone.
        for (const QStringList &parts : *parsed)
            found->removeIf([&parts](const Entry &e) { return e.securityCode == parts.at(0); });
    }
    sandboxWatchlistAnswer(response, SandboxBroker::kCodeOk, "成功");
}
