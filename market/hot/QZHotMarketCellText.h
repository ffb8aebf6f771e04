#pragma once

#include <QFont>
#include <QString>

// The cell rules the dashboard's ranking tiles share: how a code, a price
// change and its colour are written. Colours are skin keys, resolved at
// paint time so a skin switch recolours the tiles.
namespace qz::hotcell {

inline constexpr const char *kMainText = "kTheme_t_main";
inline constexpr const char *kRise = "kTheme_main_rise";
inline constexpr const char *kStop = "kTheme_main_stop";
inline constexpr const char *kFall = "kTheme_main_fall";
inline constexpr const char *kWatchlist = "kTheme_t_self_code";
inline constexpr const char *kNoData = "--";

// The code up to its first "." (00700.HK shows 00700); whole without one.
QString resetCode(const QString &code);
// The float value of a text; a text that is no number counts as 0. A
// trailing "%" is read past, so "0.81%" is 0.81.
double valueOf(const QString &text);
// The rise, unchanged or fall colour by the sign of the text's value; a
// value that is NaN takes the fall colour when nanIsFall, else unchanged.
const char *colorKeyBySign(const QString &text, bool nanIsFall = false);
// When "%" follows the value: never, always, or only when it is not zero.
enum class Percent { Never, Always, NonZero };
// "+" before a positive value, then the text, then "%" as asked.
QString signedText(const QString &text, Percent percent);
// The code without its market suffix ".HK", ".hk", ".SH" or ".SZ"; US codes
// have none.
QString cutMarketSuffix(const QString &code);

// Whether the signed-in member's watchlist holds the code.
bool isInMemberWatchlist(const QString &securityCode);

// The tiles' tab strips: the system font at 12.
QFont tabFont();

} // namespace qz::hotcell
