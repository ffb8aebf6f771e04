// The remote-configuration answer applied to a fresh configuration, as the
// start-up does with its "config" object, and the whole answer as one
// dictionary of keys.

#include "tests/fuzz/QZFuzzSupport.h"

#include "session/config/QZClientConfig.h"

QZ_FUZZ_TARGET(client_config)(const uint8_t *data, size_t size)
{
    const QVariantMap answer = qz::fuzz::jsonAnswer(qz::fuzz::bytes(data, size)).toMap();
    {
        QZClientConfig config;
        config.setValuesForKeysWithDictionary(answer.value(QStringLiteral("config")).toMap());
    }
    {
        QZClientConfig config;
        config.setValuesForKeysWithDictionary(answer);
    }
    return 0;
}
