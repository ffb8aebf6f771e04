/*
 * Decides whether the web engine may start in this process and, if so, gets it ready. problem
 * gathers the user and the environment and hands them to problemFor, which depends on its
 * arguments alone; prepare adds the graphics and module steps and returns the first obstacle as
 * text for makeProblemView.
 */
#include "uikit/web/QZWebEngineStart.h"

#include "uikit/web/QZWebEngineGraphics.h"
#include "uikit/web/QZWebEngineModule.h"

#include <QLabel>
#include <QLoggingCategory>

#include <unistd.h>

namespace qz {

namespace {
Q_LOGGING_CATEGORY(lcWebEngine, "qz.web")

std::optional<bool> &rootForTesting()
{
    static std::optional<bool> isRoot;
    return isRoot;
}
} // namespace

QString QZWebEngineStart::problemFor(bool isRoot, bool sandboxDisabled, const QByteArray &chromiumFlags)
{
    // The flag has to be a whole word between spaces: "--disable-gpu --no-sandbox" matches,
    // "--no-sandbox=1" does not.
    if (!isRoot || sandboxDisabled || chromiumFlags.split(' ').contains(QByteArrayLiteral("--no-sandbox")))
        return {};
    return QStringLiteral("网页无法打开：程序以 root 身份运行，网页引擎在开启沙盒时无法启动。"
                          "请以普通用户运行，或设置 QTWEBENGINE_DISABLE_SANDBOX=1 后重新启动。");
}

QString QZWebEngineStart::problem()
{
    const bool isRoot = rootForTesting().value_or(::geteuid() == 0);
    // Set at all, as the engine reads it.
    const bool disabled = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const QString found = problemFor(isRoot, disabled, flags);
    // Only the first call logs; the answer itself is worked out afresh each time.
    static bool told = false;
    if (!told) {
        told = true;
        if (!found.isEmpty())
            qCWarning(lcWebEngine) << "running as root with the web engine's sandbox on: web windows stay empty";
        else if (isRoot)
            qCInfo(lcWebEngine) << "running as root: the web engine starts without its sandbox";
    }
    return found;
}

QString QZWebEngineStart::prepare()
{
    // A refusal returns before the graphics or the module are touched.
    QString found = problem();
    if (!found.isEmpty())
        return found;
    // The context first: the engine checks for it as its module loads.
    QZWebEngineGraphics::makeSharedContext();
    // Overwrites found: empty when the views are there, otherwise why the module did not load.
    QZWebEngineModule::load(&found);
    return found;
}

QWidget *QZWebEngineStart::makeProblemView(const QString &problem, QWidget *parent)
{
    auto *label = new QLabel(problem, parent);
    label->setObjectName(QStringLiteral("webEngineProblem"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setMargin(24);
    return label;
}

void QZWebEngineStart::setRootForTesting(std::optional<bool> isRoot)
{
    rootForTesting() = isRoot;
}

} // namespace qz
