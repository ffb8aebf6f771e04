#pragma once

// Runs one test of this binary in a process of its own (Qt's string hash
// seeded afresh) and reads what it printed between "<tag><<" and ">>", for
// tests of what must be the same in every process.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

inline std::optional<QString> sandboxChildPrint(const QString &filter, const QString &variable,
                                                const QString &tag)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, QStringLiteral("1"));
    env.remove(QStringLiteral("QT_HASH_SEED"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + filter});
    if (!child.waitForFinished(60000))
        return std::nullopt;
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const QString open = tag + QStringLiteral("<<");
    const qsizetype from = out.indexOf(open);
    const qsizetype to = from < 0 ? -1 : out.indexOf(QLatin1String(">>"), from);
    if (to < 0)
        return std::nullopt;
    return out.mid(from + open.size(), to - from - open.size());
}
