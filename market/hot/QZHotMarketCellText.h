#pragma once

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
// The rise, unchanged or fall colour by the sign of the text's value.
const char *colorKeyBySign(const QString &text);
// "+" before a positive value, then the text, then "%" when asked.
QString signedText(const QString &text, bool withPercent);

} // namespace qz::hotcell
