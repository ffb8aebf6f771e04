#include "session/member/QZOptionalStocksManager.h"

#include "common/CommonTools.h"
#include "platform/QZClock.h"
#include "protocol/Request.h"
#include "session/QZSessionLog.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QTimeZone>

#include <algorithm>

QZOptionalStocksManager::QZOptionalStocksManager(QObject *parent)
    : QObject(parent), m_lastModifiedDate(distantPast())
{}

// The notification centres drop a destroyed observer's registrations by
// themselves.
QZOptionalStocksManager::~QZOptionalStocksManager() = default;

QDateTime QZOptionalStocksManager::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
}

void QZOptionalStocksManager::addStcokRequest(const QZStockItem &item)
{
    m_lastModifiedDate = QZClock::shared()->now();
    OptStockAddRequest request;
    request.set_addstocks(QStringLiteral("%1|%2|%3")
                              .arg(item.securityCode(), item.name(), item.dataType())
                              .toStdString());
    sendOptStockRequest(OptStockAddRequestMsgType, request);
}

void QZOptionalStocksManager::removeStcokRequest(const QZStockItem &item)
{
    m_lastModifiedDate = QZClock::shared()->now();
    OptStockDelRequest request;
    request.set_deletecodes(
        QStringLiteral("%1|%2").arg(item.securityCode(), item.dataType()).toStdString());
    sendOptStockRequest(OptStockDelRequestMsgType, request);
}

void QZOptionalStocksManager::sendOptStockRequest(int requestMsgType,
                                                  const google::protobuf::Message &message)
{
    // A refusal (a full watchlist, say) leaves the change pending; the path
    // logs it.
    qz::Request::send<google::protobuf::Empty>(
        this, qz::Request::Connection::Platform, RequestMsgType(requestMsgType), &message,
        [this](const google::protobuf::Empty &) { pbOptStockUpdateCallback(); },
        {.sockets = m_sockets});
}

void QZOptionalStocksManager::pbOptStockUpdateCallback()
{
    m_lastModifiedDate = distantPast();
}

void QZOptionalStocksManager::noticeHqPeremissionChanged()
{
    m_dataArray = QZStockItem::readOptionalArchive(QZStockItem::optionalArchivePath());
}

void QZOptionalStocksManager::clearOptional()
{
    m_dataArray.clear();
}

bool QZOptionalStocksManager::isExist(const QString &securityCode) const
{
    if (securityCode.isEmpty())
        return false;
    return std::any_of(m_dataArray.cbegin(), m_dataArray.cend(), [&](const QZStockItem &item) {
        return item.securityCode() == securityCode;
    });
}
