#pragma once

#include <QString>
#include <QVariant>

#include <functional>

// The member's preferences as the chart panel's rules read and write them
// when their owner hands no others.
namespace qz {

std::function<QVariant(const QString &key)> panelPreferenceReader();
std::function<void(const QVariant &value, const QString &key)> panelPreferenceWriter();

} // namespace qz
