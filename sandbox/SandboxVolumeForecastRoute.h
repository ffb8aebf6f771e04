#pragma once

#include "sandbox/SandboxHttpAnswer.h"

#include <QString>

class SandboxHttpServer;
class SandboxMarket;
struct SandboxHttpRequest;

// The quant service's volume forecast "/api/widget/forecast/volume": a GET
// with "securityCode" and "minutes" ("start,elapsed,end", minutes from the
// market's open). The answer's "model" holds three "volumeRatio" texts ("%"):
// the share of a day's volume traded by the range's start, by the elapsed
// minute and by the range's end, on one U-shaped intraday curve per market
// length (330 minutes in Hong Kong, 390 in the US, 240 for A-shares). A
// security outside the universe gets 404, malformed minutes 400.
class SandboxVolumeForecastRoute
{
public:
    SandboxVolumeForecastRoute() = delete;

    static constexpr const char *kPath = "/api/widget/forecast/volume";
    static constexpr const char *kBadRequestCode = "10400";
    static constexpr const char *kUnknownSecurityCode = "10404";

    // Adds the route, answering from the sandbox's built-in universe.
    static void install(SandboxHttpServer *server);

    // Share of the day's volume traded in the first minute minutes of a day
    // of dayLength minutes, 0 to 1.
    static double cumulativeShare(int minute, int dayLength);
    // The day's length in minutes for a data-type code's market; 0 for none.
    static int dayLength(const QString &dataType);

    static SandboxHttpAnswer answer(const SandboxHttpRequest &request, const SandboxMarket &market);
};
