// The server-list answer "/pc_all_ip_list.json" as the HTTP client reads it.

#include "tests/fuzz/QZFuzzSupport.h"

#include "protocol/QZServerListDocument.h"

// Reads the whole input as one JSON answer and requires a port of at least 1 from each server in
// the document's three lists; empty lists pass.
QZ_FUZZ_TARGET(server_list)(const uint8_t *data, size_t size)
{
    const QZServerListDocument document =
        QZServerListDocument::fromVariant(qz::fuzz::jsonAnswer(qz::fuzz::bytes(data, size)));
    for (const QList<IPItem> *list : {&document.platform(), &document.hq(), &document.hqPush()}) {
        for (const IPItem &server : *list)
            QZ_FUZZ_CHECK(server.port() >= 1);
    }
    return 0;
}
