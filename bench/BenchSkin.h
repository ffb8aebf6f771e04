#pragma once

// The skin the painting benchmarks draw in, made current as sign-in does:
// the white skin unless QZ_BENCH_SKIN=dark, red rising, for a member on user
// defaults of the benchmark's own. Without it every colour reads black and
// every image null, and the figures describe screens nobody sees.

#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZUserDefaults.h"
#include "session/member/QZMemberProviders.h"
#include "session/member/UserModel.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QVariantMap>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

// 0 the white skin, 1 the dark one.
inline qint64 benchSkinID()
{
    const QByteArray name = qgetenv("QZ_BENCH_SKIN").trimmed().toLower();
    if (name.isEmpty() || name == "white")
        return 0;
    if (name == "dark")
        return 1;
    std::fprintf(stderr, "QZ_BENCH_SKIN is \"white\" or \"dark\", not \"%s\"\n", name.constData());
    std::exit(2);
}

inline const char *benchSkinName(qint64 skinID) { return skinID == 1 ? "dark" : "white"; }

// Signs a member in on fresh user defaults in `dir`, makes the chosen skin
// current and names it in the benchmark context. Call after the application
// exists and before benchmark::Initialize().
inline void makeBenchSkinCurrent(const QTemporaryDir &dir)
{
    const qint64 skinID = benchSkinID();
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    defaults->resetToFile(dir.filePath(QStringLiteral("user-defaults.dat")));
    QZPreferenceManager::registerDefaultsPreferenceList();
    qz::MemberProviders::install();
    const QString phone = QStringLiteral("13800001234");
    UserModel::currentUser()->setPhoneNum(phone);
    defaults->setInteger(0, QStringLiteral("QZLoginAccountType"));
    defaults->setInteger(0, QStringLiteral("QZOtherLoginAccountType"));
    QVariantMap accounts = defaults->dictionaryForKey(QStringLiteral("QZPreferenceAccountDict"));
    accounts.insert(phone, QVariantMap());
    defaults->setObject(accounts, QStringLiteral("QZPreferenceAccountDict"));

    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    skin->switchThemeStyleByID(skinID);
    skin->updateRedGreenColor(false);
    // A skin whose tables did not load would paint black again, unnoticed.
    if (skin->colorFileDict().isEmpty() || skin->imageForName(QStringLiteral("QZStock_zhang")).isNull()) {
        std::fprintf(stderr, "the %s skin did not load\n", benchSkinName(skinID));
        std::exit(2);
    }
    benchmark::AddCustomContext("skin", benchSkinName(skinID));
}
