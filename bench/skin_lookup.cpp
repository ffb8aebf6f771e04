#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <iterator>

namespace {

// The colours a list row asks for on every paint.
constexpr const char *kBenchSkinRowKeyConstants[] = {
    qz::kTheme_t_main,    qz::kTheme_main_rise,    qz::kTheme_main_fall, qz::kTheme_main_stop,
    qz::kTheme_grid_item, qz::kTheme_grid_item_ex, qz::kTheme_l_grid,    qz::kTheme_t_self_code,
};

QStringList benchSkinRowKeys()
{
    QStringList keys;
    for (const char *key : kBenchSkinRowKeyConstants)
        keys << QString::fromUtf8(key);
    return keys;
}
const QStringList kBenchSkinRowKeys = benchSkinRowKeys();

// One paint's row colours, asked the way ask() asks.
template <typename Keys, typename Ask>
void benchSkinRowColours(benchmark::State &state, const Keys &keys, Ask ask)
{
    QZSkinThemeManager skin;
    skin.switchThemeStyleByID(1);
    for (auto _ : state) {
        for (const auto &key : keys)
            benchmark::DoNotOptimize(ask(skin, key));
    }
    state.SetItemsProcessed(state.iterations() * std::size(keys));
}

void benchSkinColorForName(benchmark::State &state)
{
    benchSkinRowColours(state, kBenchSkinRowKeys,
                        [](QZSkinThemeManager &skin, const QString &key) { return skin.colorForName(key); });
}
BENCHMARK(benchSkinColorForName);

// Asking by a key constant.
void benchSkinColorForKeyConstant(benchmark::State &state)
{
    benchSkinRowColours(state, kBenchSkinRowKeyConstants,
                        [](QZSkinThemeManager &skin, const char *key) { return skin.colorForName(key); });
}
BENCHMARK(benchSkinColorForKeyConstant);

// Asking by a key constant turned into text at every call, as callers did
// before the manager took the constant itself.
void benchSkinColorForKeyText(benchmark::State &state)
{
    benchSkinRowColours(state, kBenchSkinRowKeyConstants, [](QZSkinThemeManager &skin, const char *key) {
        return skin.colorForName(QString::fromLatin1(key));
    });
}
BENCHMARK(benchSkinColorForKeyText);

// The first paint after a skin or rise/fall switch, when the cache is empty.
void benchSkinSwitchAndRepaint(benchmark::State &state)
{
    QZSkinThemeManager skin;
    qint64 skinID = 0;
    for (auto _ : state) {
        skinID = 1 - skinID;
        skin.switchThemeStyleByID(skinID);
        skin.updateRedGreenColor(false);
        for (const QString &key : kBenchSkinRowKeys)
            benchmark::DoNotOptimize(skin.colorForName(key));
    }
}
BENCHMARK(benchSkinSwitchAndRepaint);

void benchSkinImageForName(benchmark::State &state)
{
    QZSkinThemeManager skin;
    skin.switchThemeStyleByID(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(skin.imageForName(QStringLiteral("QZStock_zhang")));
}
BENCHMARK(benchSkinImageForName);

} // namespace

int main(int argc, char **argv)
{
    // Images need a GUI application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The skin reads preferences: keep away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
