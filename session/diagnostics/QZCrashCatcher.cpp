#include "session/diagnostics/QZCrashCatcher.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSysInfo>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <typeinfo>

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int kQZCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
constexpr int kQZCrashMaxFrames = 64;
constexpr size_t kQZCrashAltStackSize = 64 * 1024;
const char *const kQZCrashFirstLine = "QZ crash report";
const char *const kQZCrashEndLine = "End-Of-Report";

struct QZCrashCatcherText
{
    char *data = nullptr;
    size_t size = 0;
};

// Read by the handler: plain data, set before the handlers go in.
std::atomic<int> g_qzCrashFd{-1};
char g_qzCrashHeader[2048];
std::atomic<size_t> g_qzCrashHeaderSize{0};
std::atomic<QZCrashCatcherText *> g_qzCrashUser{nullptr};
char g_qzCrashTerminateLine[1024];
std::atomic<size_t> g_qzCrashTerminateSize{0};
std::atomic<int> g_qzCrashHandling{0};
struct sigaction g_qzCrashPrevious[std::size(kQZCrashSignals)];
std::terminate_handler g_qzCrashPreviousTerminate = nullptr;

// Touched outside the handler only.
struct QZCrashCatcherState
{
    QMutex mutex;
    bool installed = false;
    QString filePath;
    // The section replaced last, kept a while so that a handler still copying
    // it never reads freed memory.
    QZCrashCatcherText *retiredUser = nullptr;
};

QZCrashCatcherState &crashCatcherState()
{
    static QZCrashCatcherState state;
    return state;
}

// ---- async-signal-safe writing -------------------------------------------------

void qzCrashWrite(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        size -= size_t(written);
    }
}

void qzCrashWriteText(int fd, const char *text)
{
    qzCrashWrite(fd, text, std::strlen(text));
}

void qzCrashWriteDecimal(int fd, long long value)
{
    char digits[24];
    int at = int(sizeof digits);
    const bool negative = value < 0;
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[--at] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 && at > 1);
    if (negative)
        digits[--at] = '-';
    qzCrashWrite(fd, digits + at, sizeof digits - size_t(at));
}

void qzCrashWriteHex(int fd, unsigned long long value)
{
    char digits[20];
    int at = int(sizeof digits);
    do {
        digits[--at] = "0123456789abcdef"[value & 0xf];
        value >>= 4;
    } while (value != 0 && at > 0);
    qzCrashWriteText(fd, "0x");
    qzCrashWrite(fd, digits + at, sizeof digits - size_t(at));
}

const char *qzCrashSignalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    case SIGSYS: return "SIGSYS";
    default: return nullptr;
    }
}

const char *qzCrashSignalCodeName(int sig, int code)
{
    switch (code) {
    case SI_USER: return "SI_USER";
    case SI_KERNEL: return "SI_KERNEL";
    case SI_QUEUE: return "SI_QUEUE";
    case SI_TKILL: return "SI_TKILL";
    default: break;
    }
    switch (sig) {
    case SIGSEGV:
        switch (code) {
        case SEGV_MAPERR: return "SEGV_MAPERR";
        case SEGV_ACCERR: return "SEGV_ACCERR";
        default: return nullptr;
        }
    case SIGBUS:
        switch (code) {
        case BUS_ADRALN: return "BUS_ADRALN";
        case BUS_ADRERR: return "BUS_ADRERR";
        case BUS_OBJERR: return "BUS_OBJERR";
        default: return nullptr;
        }
    case SIGILL:
        switch (code) {
        case ILL_ILLOPC: return "ILL_ILLOPC";
        case ILL_ILLOPN: return "ILL_ILLOPN";
        case ILL_ILLADR: return "ILL_ILLADR";
        case ILL_ILLTRP: return "ILL_ILLTRP";
        case ILL_PRVOPC: return "ILL_PRVOPC";
        case ILL_PRVREG: return "ILL_PRVREG";
        case ILL_COPROC: return "ILL_COPROC";
        case ILL_BADSTK: return "ILL_BADSTK";
        default: return nullptr;
        }
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return "FPE_INTDIV";
        case FPE_INTOVF: return "FPE_INTOVF";
        case FPE_FLTDIV: return "FPE_FLTDIV";
        case FPE_FLTOVF: return "FPE_FLTOVF";
        case FPE_FLTUND: return "FPE_FLTUND";
        case FPE_FLTRES: return "FPE_FLTRES";
        case FPE_FLTINV: return "FPE_FLTINV";
        case FPE_FLTSUB: return "FPE_FLTSUB";
        default: return nullptr;
        }
    case SIGTRAP:
        switch (code) {
        case TRAP_BRKPT: return "TRAP_BRKPT";
        case TRAP_TRACE: return "TRAP_TRACE";
        default: return nullptr;
        }
    default:
        return nullptr;
    }
}

int qzCrashSignalIndex(int sig)
{
    for (size_t i = 0; i < std::size(kQZCrashSignals); ++i) {
        if (kQZCrashSignals[i] == sig)
            return int(i);
    }
    return -1;
}

void qzCrashWriteReport(int fd, int sig, const siginfo_t *info)
{
    qzCrashWrite(fd, g_qzCrashHeader, g_qzCrashHeaderSize.load());

    struct timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    qzCrashWriteText(fd, "Crashed-At-Ms: ");
    qzCrashWriteDecimal(fd, (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000);
    qzCrashWriteText(fd, "\nSignal: ");
    qzCrashWriteDecimal(fd, sig);
    if (const char *name = qzCrashSignalName(sig)) {
        qzCrashWriteText(fd, " ");
        qzCrashWriteText(fd, name);
    }
    qzCrashWriteText(fd, "\n");
    if (info) {
        if (const char *code = qzCrashSignalCodeName(sig, info->si_code)) {
            qzCrashWriteText(fd, "Signal-Code: ");
            qzCrashWriteText(fd, code);
            qzCrashWriteText(fd, "\n");
        }
        qzCrashWriteText(fd, "Fault-Address: ");
        qzCrashWriteHex(fd, reinterpret_cast<unsigned long long>(info->si_addr));
        qzCrashWriteText(fd, "\n");
    }
    qzCrashWriteText(fd, "Thread: ");
    qzCrashWriteDecimal(fd, static_cast<long long>(syscall(SYS_gettid)));
    qzCrashWriteText(fd, "\n");
    if (const size_t size = g_qzCrashTerminateSize.load())
        qzCrashWrite(fd, g_qzCrashTerminateLine, size);
    if (const QZCrashCatcherText *user = g_qzCrashUser.load()) {
        qzCrashWrite(fd, user->data, user->size);
        static const char kCrashNotice[] = "发生Crash\n";
        qzCrashWrite(STDERR_FILENO, kCrashNotice, sizeof kCrashNotice - 1);
    }
    qzCrashWriteText(fd, "Backtrace:\n");
    void *frames[kQZCrashMaxFrames];
    const int count = backtrace(frames, kQZCrashMaxFrames);
    backtrace_symbols_fd(frames, count, fd);
    qzCrashWriteText(fd, kQZCrashEndLine);
    qzCrashWriteText(fd, "\n");
    fsync(fd);
}

void qzCrashHandler(int sig, siginfo_t *info, void *)
{
    const int saved = errno;
    if (g_qzCrashHandling.exchange(1) != 0) {
        // Another thread is writing the report; give it time to finish,
        // then let this signal end the process.
        struct timespec pause = {2, 0};
        nanosleep(&pause, nullptr);
    } else {
        const int fd = g_qzCrashFd.load();
        if (fd >= 0)
            qzCrashWriteReport(fd, sig, info);
    }
    const int index = qzCrashSignalIndex(sig);
    if (index >= 0)
        sigaction(sig, &g_qzCrashPrevious[index], nullptr);
    else
        signal(sig, SIG_DFL);
    errno = saved;
    raise(sig);
}

void qzCrashAppendLine(size_t &at, const char *text, size_t limit)
{
    while (*text && at < limit)
        g_qzCrashTerminateLine[at++] = *text++;
}

void qzCrashTerminateHandler()
{
    // Ordinary context, not a signal handler: the heap may still be used.
    if (std::exception_ptr current = std::current_exception()) {
        const char *type = "unknown";
        char *demangled = nullptr;
        if (const std::type_info *info = abi::__cxa_current_exception_type()) {
            int status = 0;
            demangled = abi::__cxa_demangle(info->name(), nullptr, nullptr, &status);
            type = status == 0 && demangled ? demangled : info->name();
        }
        const char *reason = "";
        try {
            std::rethrow_exception(current);
        } catch (const std::exception &error) {
            reason = error.what();
        } catch (...) {
        }
        const size_t limit = sizeof g_qzCrashTerminateLine - 2;
        size_t at = 0;
        qzCrashAppendLine(at, "*** Terminating app due to uncaught exception '", limit);
        qzCrashAppendLine(at, type, limit);
        qzCrashAppendLine(at, "', reason: '", limit);
        qzCrashAppendLine(at, reason, limit);
        qzCrashAppendLine(at, "'", limit);
        g_qzCrashTerminateLine[at++] = '\n';
        g_qzCrashTerminateSize.store(at);
        std::free(demangled);
    }
    std::abort();
}

QByteArray qzCrashHeaderText()
{
    QByteArray header = QByteArray(kQZCrashFirstLine) + '\n';
    header += "Process: " + QCoreApplication::applicationName().toUtf8() + '\n';
    header += "Version: " + QCoreApplication::applicationVersion().toUtf8() + '\n';
    header += "System: " + QSysInfo::prettyProductName().toUtf8() + '\n';
    header += "PID: " + QByteArray::number(qint64(::getpid())) + '\n';
    header.replace('\r', ' ');
    return header.left(int(sizeof g_qzCrashHeader));
}

// "<start ms>-<pid>.qzcrash" -> pid, or 0.
qint64 qzCrashFilePid(const QString &fileName)
{
    const QString stem = fileName.left(fileName.size() - qsizetype(std::strlen(QZCrashCatcher::kReportSuffix)));
    const qsizetype dash = stem.lastIndexOf(QLatin1Char('-'));
    bool ok = false;
    const qint64 pid = dash < 0 ? 0 : stem.mid(dash + 1).toLongLong(&ok);
    return ok ? pid : 0;
}

bool qzCrashProcessRuns(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

bool qzCrashIsComplete(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll().contains(kQZCrashEndLine);
}

enum class QZCrashFileState { Own, Live, Report, Stale };

QZCrashFileState qzCrashClassify(const QFileInfo &info, const QString &ownPath)
{
    if (!ownPath.isEmpty() && info.absoluteFilePath() == QFileInfo(ownPath).absoluteFilePath())
        return QZCrashFileState::Own;
    const bool runs = qzCrashProcessRuns(qzCrashFilePid(info.fileName()));
    if (info.size() == 0)
        return runs ? QZCrashFileState::Live : QZCrashFileState::Stale;
    // A running process may still be writing its report.
    if (runs && !qzCrashIsComplete(info.absoluteFilePath()))
        return QZCrashFileState::Live;
    return QZCrashFileState::Report;
}

QFileInfoList qzCrashStoreFiles(const QString &storePath)
{
    QDir dir(storePath);
    return dir.entryInfoList({QStringLiteral("*") + QLatin1String(QZCrashCatcher::kReportSuffix)},
                             QDir::Files, QDir::Name);
}

QString qzCrashOwnPath()
{
    QZCrashCatcherState &state = crashCatcherState();
    QMutexLocker locker(&state.mutex);
    return state.filePath;
}

} // namespace

bool QZCrashCatcher::install(const QString &storePath)
{
    QZCrashCatcherState &state = crashCatcherState();
    QMutexLocker locker(&state.mutex);
    if (state.installed)
        return true;
    if (!QDir().mkpath(storePath))
        return false;

    const QString fileName = QString::number(QDateTime::currentMSecsSinceEpoch()) +
                             QLatin1Char('-') + QString::number(qint64(::getpid())) +
                             QLatin1String(kReportSuffix);
    const QString path = QDir(storePath).filePath(fileName);
    // Runs that ended without a crash and without removing their file (a
    // kill, a power cut) leave it empty: nothing else ever takes those.
    for (const QFileInfo &info : qzCrashStoreFiles(storePath)) {
        if (qzCrashClassify(info, path) == QZCrashFileState::Stale)
            QFile::remove(info.absoluteFilePath());
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                          0600);
    if (fd < 0)
        return false;

    const QByteArray header = qzCrashHeaderText();
    std::memcpy(g_qzCrashHeader, header.constData(), size_t(header.size()));
    g_qzCrashHeaderSize.store(size_t(header.size()));
    g_qzCrashTerminateSize.store(0);
    g_qzCrashHandling.store(0);
    g_qzCrashFd.store(fd);

    // backtrace() loads its unwinder on first use, which allocates: do that
    // now rather than inside the handler.
    void *warmUp[2];
    backtrace(warmUp, 2);

    struct sigaction action = {};
    action.sa_sigaction = qzCrashHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kQZCrashSignals); ++i)
        sigaction(kQZCrashSignals[i], &action, &g_qzCrashPrevious[i]);
    g_qzCrashPreviousTerminate = std::set_terminate(qzCrashTerminateHandler);

    state.installed = true;
    state.filePath = path;
    return true;
}

bool QZCrashCatcher::isInstalled()
{
    QZCrashCatcherState &state = crashCatcherState();
    QMutexLocker locker(&state.mutex);
    return state.installed;
}

void QZCrashCatcher::uninstall()
{
    QZCrashCatcherState &state = crashCatcherState();
    QMutexLocker locker(&state.mutex);
    if (!state.installed)
        return;
    for (size_t i = 0; i < std::size(kQZCrashSignals); ++i)
        sigaction(kQZCrashSignals[i], &g_qzCrashPrevious[i], nullptr);
    std::set_terminate(g_qzCrashPreviousTerminate);
    const int fd = g_qzCrashFd.exchange(-1);
    if (fd >= 0)
        ::close(fd);
    if (QFileInfo(state.filePath).size() == 0)
        QFile::remove(state.filePath);
    state.installed = false;
    state.filePath.clear();
}

void QZCrashCatcher::installAlternateStackForCurrentThread()
{
    stack_t current = {};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return;
    // Lives as long as the thread may take a signal: never freed.
    stack_t stack = {};
    stack.ss_sp = std::malloc(kQZCrashAltStackSize);
    if (!stack.ss_sp)
        return;
    stack.ss_size = kQZCrashAltStackSize;
    if (sigaltstack(&stack, nullptr) != 0)
        std::free(stack.ss_sp);
}

void QZCrashCatcher::setUserSection(const QVariantMap &fields)
{
    QZCrashCatcherText *text = nullptr;
    if (!fields.isEmpty()) {
        const QByteArray line = "User: " +
                                QJsonDocument(QJsonObject::fromVariantMap(fields)).toJson(QJsonDocument::Compact) +
                                '\n';
        text = new QZCrashCatcherText;
        text->data = new char[size_t(line.size())];
        std::memcpy(text->data, line.constData(), size_t(line.size()));
        text->size = size_t(line.size());
    }
    QZCrashCatcherState &state = crashCatcherState();
    QMutexLocker locker(&state.mutex);
    QZCrashCatcherText *previous = g_qzCrashUser.exchange(text);
    if (state.retiredUser) {
        delete[] state.retiredUser->data;
        delete state.retiredUser;
    }
    state.retiredUser = previous;
}

QStringList QZCrashCatcher::pendingReportIdentifiers(const QString &storePath)
{
    const QString own = qzCrashOwnPath();
    QStringList identifiers;
    for (const QFileInfo &info : qzCrashStoreFiles(storePath)) {
        if (qzCrashClassify(info, own) == QZCrashFileState::Report)
            identifiers.append(info.fileName());
    }
    return identifiers;
}

QVariantMap QZCrashCatcher::loadReport(const QString &storePath, const QString &identifier)
{
    // Identifiers are plain names inside the store.
    if (identifier.isEmpty() || QFileInfo(identifier).fileName() != identifier)
        return QVariantMap();
    QFile file(QDir(storePath).filePath(identifier));
    if (!file.open(QIODevice::ReadOnly))
        return QVariantMap();
    return parseReportText(file.readAll());
}

QVariantMap QZCrashCatcher::parseReportText(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first() != kQZCrashFirstLine)
        return QVariantMap();

    QVariantMap signal;
    QVariantMap mach;
    QVariantMap exception;
    QVariantMap system;
    QVariantMap user;
    QVariantMap report;
    QString thread;
    for (const QByteArray &line : lines) {
        if (line == "Backtrace:")
            break;
        if (line.startsWith("*** Terminating app due to uncaught exception")) {
            exception.insert(QStringLiteral("reason"), QString::fromUtf8(line));
            continue;
        }
        const qsizetype colon = line.indexOf(": ");
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon);
        const QString value = QString::fromUtf8(line.mid(colon + 2));
        if (name == "Process" || name == "Version" || name == "System" || name == "PID") {
            system.insert(QString::fromLatin1(name).toLower(), value);
        } else if (name == "Crashed-At-Ms") {
            report.insert(QStringLiteral("crashedAtMs"), value.toLongLong());
        } else if (name == "Signal") {
            const QStringList parts = value.split(QLatin1Char(' '));
            signal.insert(QStringLiteral("signal"), parts.value(0).toInt());
            if (parts.size() > 1)
                signal.insert(QStringLiteral("name"), parts.value(1));
        } else if (name == "Signal-Code") {
            signal.insert(QStringLiteral("code"), value);
            mach.insert(QStringLiteral("exception_name"), value);
        } else if (name == "Fault-Address") {
            signal.insert(QStringLiteral("address"), value);
        } else if (name == "Thread") {
            thread = value;
        } else if (name == "User") {
            const QJsonDocument document = QJsonDocument::fromJson(line.mid(colon + 2));
            if (document.isObject())
                user = document.object().toVariantMap();
        }
    }

    QVariantMap error;
    if (!signal.isEmpty())
        error.insert(QStringLiteral("signal"), signal);
    if (!mach.isEmpty())
        error.insert(QStringLiteral("mach"), mach);
    QVariantMap crash;
    crash.insert(QStringLiteral("error"), error);
    if (!exception.isEmpty())
        crash.insert(QStringLiteral("exception"), exception);
    if (!thread.isEmpty())
        crash.insert(QStringLiteral("thread"), thread);
    report.insert(QStringLiteral("crash"), crash);
    report.insert(QStringLiteral("user"), user);
    report.insert(QStringLiteral("system"), system);
    report.insert(QStringLiteral("text"), QString::fromUtf8(text));
    return report;
}

QString QZCrashCatcher::formattedReportText(const QVariantMap &report)
{
    return report.value(QStringLiteral("text")).toString();
}

void QZCrashCatcher::purgePendingReports(const QString &storePath)
{
    const QString own = qzCrashOwnPath();
    for (const QFileInfo &info : qzCrashStoreFiles(storePath)) {
        const QZCrashFileState fileState = qzCrashClassify(info, own);
        if (fileState == QZCrashFileState::Report || fileState == QZCrashFileState::Stale)
            QFile::remove(info.absoluteFilePath());
    }
}
