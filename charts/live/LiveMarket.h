#pragma once

namespace qz::LiveMarket {

// Markets and the stock type the live rules tell apart.
constexpr int HongKong = 0;
constexpr int AShare = 1;
constexpr int US = 2;
constexpr int HKFuturesStockType = 8;

} // namespace qz::LiveMarket
