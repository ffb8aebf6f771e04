#pragma once

#include <QString>
#include <QStringList>

namespace qz {

// How the day's traded money splits into the donut's four shares, in slice
// order: retail outflow, retail inflow, main-force inflow, main-force
// outflow. The main-force inflow takes what the other three leave of 100,
// so the four texts add up to 100.00 unless it is cut at 0.
struct QZFundFlowShares
{
    // All four flows 0: the donut shows its placeholder and the shares are
    // left as they were.
    bool placeholder = false;
    QStringList shares;

    // The flows as the server writes them; a text that is not a number is 0.
    static QZFundFlowShares split(const QString &retailSell, const QString &retailBuy, const QString &largeSell,
                                  const QString &largeBuy);
    // The slice names, in slice order.
    static QStringList names();
};

} // namespace qz
