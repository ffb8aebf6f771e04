#pragma once

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxConnection.h"

#include "PBEnvelope.pb.h"

#include <QPointer>

// Answers one request number with what `make` (broker, query) gives, an
// optional message; refuses an unreadable query ("参数错误") and one it has
// no answer for ("证券代码不存在") with the bad-parameters code.
template <class Query, class Make>
void sandboxAnswerQueries(SandboxBroker *broker, SandboxChannel channel, qint32 number, qint32 responseType,
                          Make make)
{
    QPointer<SandboxBroker> weak(broker);
    broker->setRequestHandler(
        channel, number, [weak, responseType, make](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            if (!weak)
                return;
            const auto refuse = [response](const char *text) {
                response->set_responsecode(SandboxBroker::kCodeBadParameters);
                response->set_responsemsg(text);
            };
            Query query;
            if (!request.payload().UnpackTo(&query))
                return refuse("参数错误");
            const auto made = make(*weak, query);
            if (!made)
                return refuse("证券代码不存在");
            SandboxBroker::answerOk(response, responseType, *made);
        });
}
