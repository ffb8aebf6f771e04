// Server time and reference data: the server clock's timestamp and the
// trading-day answer, the warrant issuers, the block list, the code changes,
// the pre-IPO list and the brokers' names, each applied to a configuration
// of the input's own. Pieces: 0 the timestamp text, 1 to 6 the answers, 7
// the code changes as the change answer carries them.

#include "tests/fuzz/QZFuzzPieces.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "session/config/QZClientConfig.h"
#include "session/config/QZReferenceData.h"
#include "session/config/QZTimestamper.h"
#include "session/codetable/QZStockList.h"
#include "session/records/QZTradeBrokers.h"

#include "BasicReferenceDataMessages.pb.h"
#include "BlockFundFlowMessages.pb.h"
#include "WarrantMessages.pb.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

template <class Answer> bool parsed(const qz::fuzz::Piece &p, Answer *answer)
{
    return answer->ParseFromArray(p.bytes.constData(), int(p.bytes.size()));
}

} // namespace

QZ_FUZZ_TARGET(server_time)(const uint8_t *data, size_t size)
{
    // The shared code list the changes apply to starts empty for each input,
    // as it would grow across them.
    QZStockList::setStockesArray({});
    QZClientConfig config;
    QZTradeBrokers brokers;
    QZTimestamper clock(&config);
    QZReferenceData reference(&config, &brokers);
    for (const qz::fuzz::Piece &p : qz::fuzz::pieces(data, size)) {
        switch (p.kind % 8) {
        case 0:
            clock.setSysTimestamp(QString::fromUtf8(p.bytes));
            clock.parseTimestamp();
            // Up to the tick before the periodic sync: that one asks the
            // server over HTTP, which no one answers here, and a request
            // still open when the process ends races its exit.
            for (int tick = 0; tick < 3 && clock.counter() < QZTimestamper::kSyncEveryTicks - 1;
                 ++tick)
                clock.handlerTimer();
            qz::fuzz::checkTimestampText(clock.currentSysTimestamp());
            qz::fuzz::checkTimestampText(clock.currentUSSysTimestamp());
            clock.generalRecordTimestamp();
            break;
        case 1: {
            HqPublicQueryTradeDateResponse answer;
            if (parsed(p, &answer))
                clock.queryTradDateCallback(answer);
            break;
        }
        case 2: {
            HqPublicQueryWarrantIssuerListResponse answer;
            if (parsed(p, &answer))
                reference.pbWarrantPubCallback(answer);
            break;
        }
        case 3: {
            HqPublicQueryBlockInfoResponse answer;
            if (parsed(p, &answer))
                reference.pbBlockInfoCallback(answer);
            break;
        }
        case 4: {
            HqPublicQueryPreIpoListResponse answer;
            if (parsed(p, &answer))
                reference.queryPreIpoListCallback(answer);
            break;
        }
        case 5:
        case 6: {
            HqBasicDataQueryCurrentSehkEpResponse answer;
            if (parsed(p, &answer))
                reference.BrokersNameCallback(answer, p.kind % 8 == 6);
            break;
        }
        default: {
            HqPublicQuerySecurityChangeResponse answer;
            if (parsed(p, &answer)) {
                const QJsonDocument changes = QJsonDocument::fromJson(QByteArray::fromStdString(answer.changes()));
                if (changes.isArray())
                    QZReferenceData::processStockChanges(changes.array());
            }
            break;
        }
        }
    }
    clock.stopTimer();
    // What the input posted and the objects it let go, as the event loop would.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
