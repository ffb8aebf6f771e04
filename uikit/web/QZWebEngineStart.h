#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

namespace qz {

// Whether this process may start the web engine. Chromium ends the whole
// program (status 1) when it starts as root with its sandbox on, before any
// page can report an error, so the decision is taken before the first view.
// Root runs it without the sandbox only when told so: QTWEBENGINE_DISABLE_SANDBOX
// or "--no-sandbox" in QTWEBENGINE_CHROMIUM_FLAGS (scripts/run and the tests
// set the first when the user is root). Any other user keeps the sandbox.
class QZWebEngineStart
{
public:
    // Empty when the engine can start; else what a web window shows instead.
    static QString problem();
    // problem(), and when the engine can start, its graphics made ready and
    // its module loaded (QZWebEngineModule::loaded() then has the views), or
    // why the module did not load: what every place does before it makes a
    // web view.
    static QString prepare();
    // The rule itself, for the given user and environment.
    static QString problemFor(bool isRoot, bool sandboxDisabled, const QByteArray &chromiumFlags);
    // A plain panel with the problem, made in place of a web view.
    static QWidget *makeProblemView(const QString &problem, QWidget *parent);

    // Tests stand in for the process's user; nothing: the real one.
    static void setRootForTesting(std::optional<bool> isRoot);
};

} // namespace qz
