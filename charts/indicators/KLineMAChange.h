#pragma once

#include <QtGlobal>

struct KLineChartEntity;
class QZTechIndexMAModel;

namespace qz {

// Bit k - 1 stands for MA line k.
inline constexpr quint8 kMAAllLines = 0x7f;

// A change of the MA settings from `before` to `now`: when the bars hold the
// values of `before` to the newest bar, only the lines whose period changed
// are worked out again (none when only switches or colours changed); else
// all seven. The texts end as a full run with `now` leaves them. Answers the
// lines written.
quint8 klineMARecalculateChanged(KLineChartEntity &entity, const QZTechIndexMAModel &before,
                                 const QZTechIndexMAModel &now);

} // namespace qz
