#pragma once

#include <QString>

namespace qz {

// A whole number written in Chinese numerals, as the level captions spell
// them: 1 一, 10 十, 12 十二, 20 二十, 105 一百零五, -3 负三. Numbers up to
// 99,999,999 are written out; larger ones keep their digits.
QString chineseNumeral(qint64 number);

} // namespace qz
