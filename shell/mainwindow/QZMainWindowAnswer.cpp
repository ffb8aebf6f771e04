/*
 * Sends a query marked with an identifier made from the asker and later picks its answer out of
 * the notifications by that same mark, so ask() and response() must be given the same object.
 */
#include "shell/mainwindow/QZMainWindowAnswer.h"

#include "common/CommonTools.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/QZSocketManager.h"
#include "protocol/wire/QZFrameCodec.h"

#include "PBEnvelope.pb.h"

namespace qz {

bool MainWindowAnswer::ask(QZSocketManager *sockets, int requestMsgType, const QObject *asker)
{
    if (!sockets)
        return false;
    return sockets->getPbDataWithHost(sockets->socketFor(QZSocketManager::SocketKind::Platform),
                                      QZFrameCodec::kProtocolPB, QZFrameCodec::kRequestType,
                                      requestMsgType, nullptr,
                                      CommonTools::generalRequestID(asker));
}

std::shared_ptr<const PBResponse> MainWindowAnswer::response(const QZNotification &notification,
                                                             const QObject *asker)
{
    std::shared_ptr<const PBResponse> answer = QZSocketPayloads::response(notification.object);
    // The null test has to come first, as the other two read the answer.
    if (!answer || answer->responsecode() != 0 ||
        !CommonTools::judgeRequestID(QString::fromStdString(answer->requestid()), asker))
        return nullptr;
    return answer;
}

bool MainWindowAnswer::unpack(const PBResponse &answer, google::protobuf::Message *message)
{
    // An answer without payload reads as every field at its default.
    if (!answer.has_payload())
        return true;
    // UnpackTo() gives false when the payload holds another message type or cannot be parsed;
    // payload() then returns nothing.
    return answer.payload().UnpackTo(message);
}

} // namespace qz
