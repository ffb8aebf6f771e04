/*
 * Gives tests of the compact watchlist an in-memory server: a request made through the services is
 * logged, answered from hash tables and delivered before the request returns. The same services
 * serve a panel made by hand or one made by the detail page's factory. Answers find their list
 * through the panel pointer, so it has to be set before any request can be answered. The services
 * point back at the servers object, which must therefore outlive the panel. The member's groups
 * are seeded separately, through the user's stock manager.
 */
#pragma once

#include "quote/detail/QZStockDetailVC.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "watchlist/compact/QZFasterOptionalStockListBaseVC.h"
#include "watchlist/compact/QZFasterOptionalVC.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <memory>

namespace qz::test {

// Fake servers for a compact watchlist panel: each group's securities and
// every security's quote, answered at once to the list that asked.
struct FastPanelServers
{
    // Plain strings, copied as they are into the answer. A code without an entry gets a default
    // Quote: empty name and prices, but status "0" and isRealTime "1".
    struct Quote
    {
        QString name, dataType, last, preClose, change, status = QStringLiteral("0"), statusDescr,
            isRealTime = QStringLiteral("1");
    };

    // Groups by "type:tag" ("0:", "4:21" ...), securities in order.
    QHash<QString, QStringList> groups;
    QHash<QString, Quote> quotes;
    // Requests in the order made: the group key for a group, "74" for a snapshot whatever its
    // codes. A request is logged even when no panel is there to take the answer.
    QStringList asked;
    // Turns null when the panel is destroyed, and later answers are then dropped.
    QPointer<QZFasterOptionalVC> panel;

    // The result points into the list itself, so use it at once and don't keep it.
    QZFasterOptionalListLogic *listOf(quint64 type) const
    {
        if (!panel)
            return nullptr;
        for (QZFasterOptionalStockListBaseVC *list : panel->viewControllers())
            if (list->logic().type() == type)
                return &list->logic();
        return nullptr;
    }

    // The functions capture this, so don't move or copy the struct and drop the first one while a
    // panel still holds them.
    QZFasterOptionalListLogic::Services services()
    {
        QZFasterOptionalListLogic::Services s;
        s.requestGroup = [this](quint64 type, const QString &tag) {
            // Type 4 with tag "21" gives "4:21"; type 0 with an empty tag gives "0:". A test must
            // fill groups under exactly these keys.
            const QString key = QStringLiteral("%1:%2").arg(type).arg(tag);
            asked << key;
            OptStockGroupStocksGetResponse answer;
            // An unknown key gives no codes, and the list still receives an answer, just without
            // rows.
            for (const QString &code : groups.value(key)) {
                MemberOptionalStock *stock = answer.add_optionstocks();
                stock->set_securitycode(code.toStdString());
                stock->set_name(quotes.value(code).name.toStdString());
                stock->set_datatype(quotes.value(code).dataType.toStdString());
            }
            if (QZFasterOptionalListLogic *list = listOf(type))
                list->groupAnswer(type, tag, answer);
        };
        s.requestSnapshot = [this](const QString &codes) {
            asked << QStringLiteral("74");
            HqQuerySimpleBySecurityCodesResponse answer;
            // Expects a JSON array of objects, such as [{"securityCode":"A"}]. Text that does not
            // parse yields an empty array and so an answer without rows.
            for (const QJsonValue &v : QJsonDocument::fromJson(codes.toUtf8()).array()) {
                const QString code = v.toObject().value(QStringLiteral("securityCode")).toString();
                const Quote q = quotes.value(code);
                SimpleBysecurityCodesVO *row = answer.add_data();
                row->set_securitycode(code.toStdString());
                row->set_name(q.name.toStdString());
                row->set_datatype(q.dataType.toStdString());
                row->set_lastprice(q.last.toStdString());
                row->set_precloseprice(q.preClose.toStdString());
                row->set_highandlowlimited(q.change.toStdString());
                row->set_status(q.status.toStdString());
                row->set_statusdescr(q.statusDescr.toStdString());
                row->set_isrealtime(q.isRealTime.toStdString());
            }
            if (!panel)
                return;
            // The request does not say which list sent it, so every list of the panel gets the
            // rows, including codes it may not hold.
            for (QZFasterOptionalStockListBaseVC *list : panel->viewControllers())
                list->logic().snapshotAnswer(answer);
        };
        // Nothing is pushed from here: after a change to quotes, a test needs a new snapshot
        // request to bring it to the lists.
        s.subscribe = [](const QZFasterOptionalListLogic::Pairs &) {};
        s.cancel = [](const QZFasterOptionalListLogic::Pairs &) {};
        s.observePushes = [](bool) {};
        return s;
    }
};

// The member's groups as the manager holds them.
inline void fastPanelSeedGroups(const QList<QPair<QString, QString>> &system,
                                const QList<QPair<QString, QString>> &custom)
{
    qz::OptionalGroupDict dict;
    dict.present = true;
    // One count runs through both calls below: two system groups get "1" and "2", and the first
    // custom group then gets "3".
    int order = 1;
    const auto add = [&order](QList<qz::OptionalGroup> &into, const QList<QPair<QString, QString>> &groups) {
        for (const auto &g : groups) {
            qz::OptionalGroup group;
            group.groupId = g.first;
            group.groupName = g.second;
            group.groupOrderNum = QString::number(order++);
            into << group;
        }
    };
    add(dict.system, system);
    add(dict.custom, custom);
    UserModel::currentUser()->optionalStocksManager()->saveOptionalStocks(dict);
}

// A detail page's services without servers, its compact watchlist made on
// the fake servers (and kept in *made).
inline qz::QZStockDetailServices fastPanelDetailServices(FastPanelServers &servers, QPointer<QZFasterOptionalVC> *made)
{
    qz::QZStockDetailServices s;
    s.model.canReadLv2 = [] { return false; };
    s.model.isGreyMarketStock = [](const QString &) { return false; };
    s.model.aSharePermission = [] { return false; };
    s.header.member = [] { return qz::QZStockInfoHeaderLogic::Member{"6", "0", "0", "0"}; };
    s.header.codeIsExist = [](const QString &) { return true; };
    s.header.queryGroupStocks = [] { return QVariantMap(); };
    s.reportLevel2In = [](const QString &) {};
    s.memberId = [] { return QStringLiteral("QZ80000001"); };
    // servers is held by reference and made by pointer, so both must outlive the last call of this
    // factory, and made must not be null.
    s.makeWatchlistPanel = [&servers, made](QWidget *parent, std::function<void(const QZStockItem &)> open,
                                            std::function<void(const QZStockItem &)> deal) {
        auto *panel = new QZFasterOptionalVC(parent, 0, servers.services());
        // Set before appear(), so that requests sent from there find their lists.
        servers.panel = panel;
        *made = panel;
        panel->setFastOpHandle(std::move(open));
        panel->setFastOpDealHandle(std::move(deal));
        panel->appear();
        // These functions hold the bare panel pointer and may be called only while the panel
        // lives.
        return qz::QZStockDetailServices::WatchlistPanel{
            panel, [panel](const QZStockItem &item) { panel->changeSelectStock(item); },
            [panel] { panel->BMPManualRefreshData(); }, [panel] { panel->refreshAllStock(); }};
    };
    return s;
}

} // namespace qz::test
