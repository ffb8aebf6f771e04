#include "session/member/QZOptionalStocksManager.h"

#include "common/CommonTools.h"
#include "platform/QZClock.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "session/QZSessionLog.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QTimeZone>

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
    sendOptStockRequest(kOptStockAddRequest, request);
}

void QZOptionalStocksManager::removeStcokRequest(const QZStockItem &item)
{
    m_lastModifiedDate = QZClock::shared()->now();
    OptStockDelRequest request;
    request.set_deletecodes(
        QStringLiteral("%1|%2").arg(item.securityCode(), item.dataType()).toStdString());
    sendOptStockRequest(kOptStockDelRequest, request);
}

void QZOptionalStocksManager::sendOptStockRequest(qint32 requestMsgType,
                                                  const google::protobuf::Message &message)
{
    QZSocketNotifyCenter *center = QZSocketNotifyCenter::defaultCenter();
    const QString name = QZSocketNotificationNames::ptAnswer(requestMsgType);
    center->removeObserver(this, name);
    center->addObserver(
        this,
        [this](const QZNotification &notification) { pbOptStockUpdateCallback(notification); },
        name);
    QZSocketManager *sockets = QZSocketManager::shareSocketManager();
    sockets->getPbDataWithHost(sockets->socket(), 1, 1, requestMsgType, &message,
                               CommonTools::generalRequestID(this));
}

void QZOptionalStocksManager::pbOptStockUpdateCallback(const QZNotification &notification)
{
    const std::shared_ptr<const PBResponse> response =
        CommonTools::ownResponse(notification.object, this);
    if (!response)
        return;
    if (response->responsecode() != 0) {
        qCInfo(lcSession, "watchlist change %d refused: %d %s", int(response->requestmsgtype()),
               int(response->responsecode()), response->responsemsg().c_str());
        return;
    }
    m_lastModifiedDate = distantPast();
}

void QZOptionalStocksManager::noticeHqPeremissionChanged()
{
    m_dataArray = QZStockItem::readOptionalArchive(QZStockItem::optionalArchivePath());
}
