#pragma once

#include "sandbox/SandboxTradeFees.h"
#include "sandbox/SandboxUpdateOffer.h"

#include <QHostAddress>
#include <QStringList>

// Command line of the sandbox broker. Port 0 asks the system for a free port,
// which tests use.
struct SandboxOptions
{
    QHostAddress host = QHostAddress(QHostAddress::LocalHost);
    quint16 httpPort = 18080;
    quint16 platformPort = 18081;
    quint16 quotePort = 18082;
    quint16 pushPort = 18083;
    // "--push-interval MS": the rounds of quote pushes to every subscribed
    // security; a few milliseconds give a busy market.
    qint64 pushIntervalMs = 1000;
    // The configuration answer: the update it offers, how long it waits
    // (ms) and whether it refuses with a code other than "0000".
    SandboxUpdateOffer updateOffer;
    qint64 configDelayMs = 0;
    bool configRefused = false;
    // "--web-jump-fault on": the web sign-in hand-off fails.
    bool webJumpFault = false;
    // "--market-clock wall": the market clock follows the wall clock instead
    // of running in Hong Kong and A-share trading hours.
    bool wallClockMarket = false;
    // "--data-dir DIR": where the members' state is kept across restarts
    // (empty: the user's data location). "--fresh": start from the demo
    // state, discarding what was kept.
    QString dataDir;
    bool fresh = false;
    // "--hk-commission 0.03", "--us-commission-min 0.99" and the other
    // names of SandboxTradeFees::Rates::names(): the fees every fill
    // charges, percentages, per-share fees or amounts.
    SandboxTradeFees::Rates fees;

    static SandboxOptions parse(const QStringList &arguments, QString *error);
    static QString usage();
};
