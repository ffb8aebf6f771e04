#include "common/QZSkinThemeManager.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// The colours a list row asks for on every paint.
const QStringList kBenchSkinRowKeys{
    QStringLiteral("kTheme_t_main"),      QStringLiteral("kTheme_main_rise"),
    QStringLiteral("kTheme_main_fall"),   QStringLiteral("kTheme_main_stop"),
    QStringLiteral("kTheme_grid_item"),   QStringLiteral("kTheme_grid_item_ex"),
    QStringLiteral("kTheme_l_grid"),      QStringLiteral("kTheme_t_self_code"),
};

void benchSkinColorForName(benchmark::State &state)
{
    QZSkinThemeManager skin;
    skin.switchThemeStyleByID(1);
    for (auto _ : state) {
        for (const QString &key : kBenchSkinRowKeys)
            benchmark::DoNotOptimize(skin.colorForName(key));
    }
    state.SetItemsProcessed(state.iterations() * kBenchSkinRowKeys.size());
}
BENCHMARK(benchSkinColorForName);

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
