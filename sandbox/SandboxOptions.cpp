/*
 * Turns the command line into a SandboxOptions value, starting from the defaults of the struct.
 * Arguments are read left to right, and a repeated option overwrites the earlier one. The first
 * problem ends the walk: parse then returns what it has read so far and describes the problem in
 * the error text. That text is written only on failure, so the caller must pass a valid pointer
 * and look at it before using the result.
 */
#include "sandbox/SandboxOptions.h"

namespace {
// Leaves the port as it was when the text is refused: "70000" parses as a uint but exceeds 65535,
// and "-1" does not parse at all.
bool readPort(const QString &text, quint16 *port)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    if (!ok || value > 65535)
        return false;
    *port = static_cast<quint16>(value);
    return true;
}
} // namespace

QString SandboxOptions::usage()
{
    return QStringLiteral(
               "usage: lanzhou-sandbox [--host ADDR] [--http-port N] [--platform-port N] "
               "[--quote-port N] [--push-port N] [--push-interval MS] "
               "[--offer-update none|optional|forced] "
               "[--offer-version TEXT] [--config-delay MS] [--config-answer ok|refuse] "
               "[--web-jump-fault on|off] [--market-clock session|wall] "
               "[--data-dir DIR] [--fresh] "
               "[--FEE VALUE], FEE one of: %1")
        .arg(SandboxTradeFees::Rates::names().join(QStringLiteral(", ")));
}

SandboxOptions SandboxOptions::parse(const QStringList &arguments, QString *error)
{
    SandboxOptions o;
    // Index 0 holds the program's name.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("--fresh")) {
            o.fresh = true;
            continue;
        }
        // Every option but "--fresh" takes a value, so an unknown name in last place is also
        // reported as a missing value.
        if (i + 1 >= arguments.size()) {
            *error = QStringLiteral("missing value for %1").arg(arg);
            return o;
        }
        // The next argument is taken whatever it looks like: "--host --fresh" tries "--fresh" as
        // an address and fails.
        const QString value = arguments.at(++i);
        bool ok = true;
        if (arg == "--host") {
            ok = o.host.setAddress(value);
        } else if (arg == "--http-port") {
            ok = readPort(value, &o.httpPort);
        } else if (arg == "--platform-port") {
            ok = readPort(value, &o.platformPort);
        } else if (arg == "--quote-port") {
            ok = readPort(value, &o.quotePort);
        } else if (arg == "--push-port") {
            ok = readPort(value, &o.pushPort);
        } else if (arg == "--push-interval") {
            o.pushIntervalMs = value.toLongLong(&ok);
            ok = ok && o.pushIntervalMs > 0;
        } else if (arg == "--offer-update") {
            const auto kind = SandboxUpdateOffer::parseKind(value);
            ok = kind.has_value();
            if (ok)
                o.updateOffer.kind = *kind;
        } else if (arg == "--offer-version") {
            ok = !value.trimmed().isEmpty();
            o.updateOffer.version = value.trimmed();
        } else if (arg == "--config-delay") {
            o.configDelayMs = value.toLongLong(&ok);
            ok = ok && o.configDelayMs >= 0;
        } else if (arg == "--config-answer") {
            ok = value == "ok" || value == "refuse";
            o.configRefused = value == "refuse";
        } else if (arg == "--web-jump-fault") {
            ok = value == QLatin1String("on") || value == QLatin1String("off");
            o.webJumpFault = value == QLatin1String("on");
        } else if (arg == QLatin1String("--data-dir")) {
            ok = !value.trimmed().isEmpty();
            o.dataDir = value;
        } else if (arg == "--market-clock") {
            ok = value == QLatin1String("session") || value == QLatin1String("wall");
            o.wallClockMarket = value == QLatin1String("wall");
        } else if (!arg.startsWith(QLatin1String("--")) || !o.fees.set(arg.mid(2), value, &ok)) {
            *error = QStringLiteral("unknown option %1").arg(arg);
            return o;
        }
        if (!ok) {
            *error = QStringLiteral("bad value for %1: %2").arg(arg, value);
            return o;
        }
    }
    return o;
}
