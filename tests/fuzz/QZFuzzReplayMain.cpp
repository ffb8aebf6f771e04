// The plain build of the fuzz targets: one program holding every target,
// replaying the files of the folders (or the files) named after the target's
// name through its entry point, so each committed input runs on every change.
// A crash or a failed check ends the run, as it would under libFuzzer.

#include "tests/fuzz/QZFuzzSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

// Filled by the targets' static registrations, before main.
std::map<std::string, qz::fuzz::Entry> &qzFuzzTargets()
{
    static std::map<std::string, qz::fuzz::Entry> targets;
    return targets;
}

int gQZFuzzReplayed = 0;

void qzFuzzReplayRun(qz::fuzz::Entry entry, const char *name, const QByteArray &input)
{
    std::fprintf(stderr, "replaying %s (%lld bytes)\n", name, static_cast<long long>(input.size()));
    entry(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
    ++gQZFuzzReplayed;
}

bool qzFuzzReplayFile(qz::fuzz::Entry entry, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    qzFuzzReplayRun(entry, qPrintable(QFileInfo(path).fileName()), file.readAll());
    return true;
}

} // namespace

bool qz::fuzz::registerTarget(const char *name, Entry entry)
{
    return qzFuzzTargets().emplace(name, entry).second;
}

qz::fuzz::Entry qz::fuzz::target(const char *name)
{
    const auto it = qzFuzzTargets().find(name);
    return it == qzFuzzTargets().end() ? nullptr : it->second;
}

int main(int argc, char **argv)
{
    const qz::fuzz::Entry entry = argc > 1 ? qz::fuzz::target(argv[1]) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "usage: %s TARGET FILE_OR_FOLDER...\ntargets:", argv[0]);
        for (const auto &named : qzFuzzTargets())
            std::fprintf(stderr, " %s", named.first.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    LLVMFuzzerInitialize(&argc, &argv);
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir()) {
            QStringList files;
            QDirIterator it(path, QDir::Files);
            while (it.hasNext())
                files << it.next();
            files.sort();
            for (const QString &file : files)
                ok = qzFuzzReplayFile(entry, file) && ok;
        } else {
            ok = qzFuzzReplayFile(entry, path) && ok;
        }
    }
    std::fprintf(stderr, "%d inputs replayed\n", gQZFuzzReplayed);
    return ok && gQZFuzzReplayed > 0 ? 0 : 1;
}
