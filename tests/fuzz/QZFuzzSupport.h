#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QVariant>

#include <cmath>
#include <cstdint>
#include <cstdlib>

// Shared by the fuzz entry points: one application object for the Qt code
// that wants one, the input as bytes, and checks that abort on a broken rule
// so both libFuzzer and the corpus replay report it.
namespace qz::fuzz {

// Once per process, before the first input: a home of its own (the parsers
// read and write preferences and member folders, never a user's), Qt's
// test-mode folders, and the application object (QApplication for the
// targets of widgets). Each libFuzzer binary compiles one of
// QZFuzzInit.cpp or QZFuzzWidgetInit.cpp, which call it; the replay program
// of every target compiles the widget one.
void prepareProcess();

// The process prepared and its one application object of that class.
template <class Application> void makeApplication()
{
    prepareProcess();
    static int argc = 1;
    static char name[] = "qz-fuzz";
    static char *argv[] = {name, nullptr};
    static Application *app = new Application(argc, argv);
    (void)app;
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The JSON reading the HTTP client gives an answer: the document's value, or
// an invalid variant when the bytes are not JSON.
inline QVariant jsonAnswer(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return QVariant();
    return document.toVariant();
}

// Equal values, with NaN equal to itself, recursing into maps and lists.
bool sameValue(const QVariant &a, const QVariant &b);

} // namespace qz::fuzz

// Aborts with a message: a fuzz find.
#define QZ_FUZZ_CHECK(condition)                                                           \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            qFatal("fuzz check failed: %s (%s:%d)", #condition, __FILE__, __LINE__);       \
        }                                                                                  \
    } while (false)

namespace qz::fuzz {

// The HTTP services' status object "ro" says "0000": the service took the
// request.
inline bool httpAnswerTaken(const QByteArray &body)
{
    return QJsonDocument::fromJson(body)
               .object()
               .value(QStringLiteral("ro"))
               .toObject()
               .value(QStringLiteral("respCode"))
               .toString() == QLatin1String("0000");
}

// A shown text carries no "nan" or "inf" of a formatter.
inline bool plainText(const QString &text)
{
    return !text.contains(QLatin1String("nan"), Qt::CaseInsensitive) &&
           !text.contains(QLatin1String("inf"), Qt::CaseInsensitive);
}

// A server timestamp as the clock keeps it: none, or a whole number.
inline void checkTimestampText(const QString &timestamp)
{
    bool ok = true;
    if (!timestamp.isNull())
        timestamp.toLongLong(&ok);
    QZ_FUZZ_CHECK(ok);
}

} // namespace qz::fuzz

// The entry point of a target. Under libFuzzer each target is its own
// program with the one entry libFuzzer calls; the plain build links every
// target into one replay program, which finds each by its name.
#ifdef QZ_FUZZ_REPLAY_ALL
namespace qz::fuzz {
using Entry = int (*)(const uint8_t *data, size_t size);
bool registerTarget(const char *name, Entry entry);
Entry target(const char *name);
} // namespace qz::fuzz
#define QZ_FUZZ_TARGET(name)                                                                 \
    static int qzFuzzOneInput_##name(const uint8_t *data, size_t size);                      \
    [[maybe_unused]] static const bool qzFuzzRegistered_##name =                             \
        qz::fuzz::registerTarget(#name, &qzFuzzOneInput_##name);                            \
    static int qzFuzzOneInput_##name
#else
#define QZ_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput
#endif
