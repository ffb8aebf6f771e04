// The plain build of a fuzz target: replays every file of the folders (or
// the files) named on the command line through the entry point, so each
// committed input runs on every change. A crash or a failed check ends the
// run, as it would under libFuzzer.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

int gQZFuzzReplayed = 0;

void qzFuzzReplayRun(const char *name, const QByteArray &input)
{
    std::fprintf(stderr, "replaying %s (%lld bytes)\n", name, static_cast<long long>(input.size()));
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
    ++gQZFuzzReplayed;
}

bool qzFuzzReplayFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    qzFuzzReplayRun(qPrintable(QFileInfo(path).fileName()), file.readAll());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir()) {
            QStringList files;
            QDirIterator it(path, QDir::Files);
            while (it.hasNext())
                files << it.next();
            files.sort();
            for (const QString &file : files)
                ok = qzFuzzReplayFile(file) && ok;
        } else {
            ok = qzFuzzReplayFile(path) && ok;
        }
    }
    std::fprintf(stderr, "%d inputs replayed\n", gQZFuzzReplayed);
    return ok && gQZFuzzReplayed > 0 ? 0 : 1;
}
