/*
 * Builds one table from stock code to industry block, Hong Kong blocks first and then the US and
 * A-share ones, and answers lookups from it. The table is made on the first lookup and kept for
 * the life of the process, so a later change to the blocks would not show. A code in no block
 * still gets a name, picked by its hash, but no block code.
 */
#include "sandbox/SandboxIndustries.h"

#include "sandbox/SandboxHKBlocks.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxUSAShareLists.h"

#include <QHash>

#include <array>

namespace {

constexpr std::array<const char *, 10> kDrawnIndustries = {
    "地产建筑", "金融",     "资讯科技", "医疗保健", "消费品制造",
    "工业",     "公用事业", "能源",     "原材料",   "电讯"};

QHash<QString, SandboxIndustries::Industry> industriesByStock()
{
    QHash<QString, SandboxIndustries::Industry> out;
    // In the order a stock's blocks are listed, so its first industry block
    // is the one it belongs to.
    for (const SandboxHKBlocks::Block &block :
         SandboxHKBlocks::blocksOfType(QLatin1String(SandboxHKBlocks::kIndustryType)))
        for (const QString &code : SandboxHKBlocks::members(block.securityCode))
            if (!out.contains(code))
                out.insert(code, {block.securityCode, block.industryName});
    // A code that a Hong Kong block already placed keeps that block, since the same contains test
    // guards this pass.
    for (const SandboxUSAShareLists::Block &block : SandboxUSAShareLists::blocks()) {
        if (!block.dataType.endsWith(QLatin1String("0006")))
            continue;
        for (const QString &code : SandboxUSAShareLists::constituents(block.securityCode))
            if (!out.contains(code))
                out.insert(code, {block.securityCode, block.industryName});
    }
    return out;
}

} // namespace

namespace SandboxIndustries {

std::optional<Industry> of(const QString &securityCode)
{
    static const QHash<QString, Industry> industries = industriesByStock();
    const auto it = industries.constFind(securityCode);
    if (it == industries.constEnd())
        return std::nullopt;
    return *it;
}

QString nameOf(const QString &securityCode)
{
    if (const std::optional<Industry> industry = of(securityCode))
        return industry->name;
    // The code alone picks the name: a shifted hash of 23 gives 23 % 10 = 3, which is 医疗保健.
    return QString::fromUtf8(
        kDrawnIndustries[(SandboxMarket::codeHash(securityCode) >> 40) % kDrawnIndustries.size()]);
}

} // namespace SandboxIndustries
