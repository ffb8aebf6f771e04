/*
 * Compares variant trees by value and moves the process into a temporary home. The two parts share
 * no state, and prepareProcess has to run before the application object exists, as makeApplication
 * arranges.
 */
#include "tests/fuzz/QZFuzzSupport.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

namespace qz::fuzz {

bool sameValue(const QVariant &a, const QVariant &b)
{
    // An int 1 and a double 1.0 differ here, though QVariant's own == would convert and match
    // them.
    if (a.metaType() != b.metaType())
        return false;
    switch (a.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return (std::isnan(x) && std::isnan(y)) || x == y;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap m = a.toMap();
        const QVariantMap n = b.toMap();
        if (m.size() != n.size())
            return false;
        // QMap iterates in ascending key order, so with equal sizes one loop walks both: keys {a,
        // b} against {a, c} stop at the second pair.
        for (auto it = m.constBegin(), jt = n.constBegin(); it != m.constEnd(); ++it, ++jt) {
            if (it.key() != jt.key() || !sameValue(it.value(), jt.value()))
                return false;
        }
        return true;
    }
    case QMetaType::QVariantList: {
        const QVariantList l = a.toList();
        const QVariantList k = b.toList();
        if (l.size() != k.size())
            return false;
        for (qsizetype i = 0; i < l.size(); ++i) {
            if (!sameValue(l[i], k[i]))
                return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

} // namespace qz::fuzz

namespace qz::fuzz {

void prepareProcess()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    static QTemporaryDir *home = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/lanzhou-fuzz-XXXXXX"));
    if (home->isValid()) {
        qputenv("HOME", home->path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", home->path().toLocal8Bit());
        // On Linux these would win over HOME and lead Qt's folders out of the temporary home.
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_CACHE_HOME");
    }
    // Also reached when the temporary folder could not be made and the environment stays
    // unchanged.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("tovekan-fuzz"));
    QCoreApplication::setApplicationName(QStringLiteral("lanzhou-fuzz"));
    // The home goes with the process.
    std::atexit([] { delete home; });
}

} // namespace qz::fuzz
