#pragma once

#include "sandbox/SandboxSecurity.h"

#include <QList>

// The generated Hong Kong market behind the board lists: about 2,600 Main
// Board stocks, 350 GEM stocks and 150 ETFs (data type "10002"), some 550 of
// the Main Board in HK Connect and a few with delayed quotes. Fixed by its own
// seed, so every sandbox has the same universe whatever its price seed.
namespace SandboxHKUniverse {

constexpr int kMainBoardCount = 2600;
constexpr int kGemCount = 350;
constexpr int kEtfCount = 150;

// In universe order: Main Board, GEM, ETF.
const QList<SandboxSecurity> &generated();
// Gives the hand-written Hong Kong stocks their board, HK Connect flag and
// listing date, so the boards include them.
void classifyBuiltIn(QList<SandboxSecurity> &securities);
// The universe's bit mixer, for the generated data beside it.
quint64 mix(quint64 x);
// A hash of a code that is the same in every process (qHash of a string is
// seeded per process), so generated data stays put between runs.
quint64 codeHash(const QString &code, quint64 salt);

} // namespace SandboxHKUniverse
