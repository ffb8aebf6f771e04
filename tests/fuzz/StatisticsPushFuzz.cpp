// Statistics pushes merged into list rows and into a security's snapshot, as
// the lists and the detail page do, between the answers that make them.
// Pieces: 0 a list record (a row), 1 the basic-data answer (the snapshot),
// 2 a push, 3 the snapshot's data type (the market rules it steers).

#include "tests/fuzz/QZFuzzPieces.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "charts/data/KLineCommon.h"
#include "protocol/wire/QZMessageMapper.h"
#include "session/records/QZMarketPushCommonTool.h"
#include "session/records/QZMarketRowIndex.h"
#include "session/records/QZMraketSocketModel.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZStockItem.h"

#include "ConnectionAndPushMessages.pb.h"
#include "BasicReferenceDataMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

// Keeps one growing list of rows, an index over them and one snapshot for the whole input, so each
// piece acts on the state earlier pieces left. The kind modulo 4 picks the step, and a message
// that fails to parse is skipped with that state unchanged. A push may come before any row or
// basic answer, and then meets an empty index and the initial snapshot.
QZ_FUZZ_TARGET(statistics_push)(const uint8_t *data, size_t size)
{
    QList<QZMraketSocketModel> rows;
    QZMarketRowIndex index;
    QZStockInfoEntity entity = QZStockInfoEntity::entityWithSotck(
        QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("hk1")));
    for (const qz::fuzz::Piece &p : qz::fuzz::pieces(data, size)) {
        switch (p.kind % 4) {
        case 0: {
            HqDetailBySecurityCodesVO record;
            if (!record.ParseFromArray(p.bytes.constData(), int(p.bytes.size())))
                break;
            QZMraketSocketModel row;
            QZMraketSocketModel::keyValueTable().setValuesForKeysWithDictionary(
                row, QZMessageMapper::dictionaryFromMessage(record));
            rows.append(row);
            // Rebuilt after each append, because mergePush is given this index together with the
            // same list and the two must describe the same rows.
            index.rebuild(rows);
            break;
        }
        case 1: {
            HqQueryBasicResponse answer;
            if (!answer.ParseFromArray(p.bytes.constData(), int(p.bytes.size())))
                break;
            KLineCommon::parseStockInfo(QZMessageMapper::dictionaryFromMessage(answer.data()), &entity);
            KLineCommon::adjustStockInfoEntity(&entity);
            break;
        }
        case 2: {
            StatisticsNotify push;
            if (!push.ParseFromArray(p.bytes.constData(), int(p.bytes.size())))
                break;
            const qsizetype row = index.mergePush(push, rows);
            // A negative result passes too; while there are no rows it is the only one that can,
            // since 0 < 0 fails.
            QZ_FUZZ_CHECK(row < rows.size());
            // The rows are offered each push that parses, the snapshot only those whose code
            // equals its current one.
            if (QString::fromStdString(push.stockcode()) == entity.stockcode())
                KLineCommon::parsePushStockInfo(&push, &entity);
            break;
        }
        default:
            // The cut counts bytes before decoding, so a multi-byte character that straddles the
            // eighth byte is split.
            entity.setDataType(QString::fromUtf8(p.bytes.left(8)));
            break;
        }
    }
    for (QZMraketSocketModel &row : rows)
        QZMarketPushCommonTool::adjustStockInfoEntity(&row);
    return 0;
}
