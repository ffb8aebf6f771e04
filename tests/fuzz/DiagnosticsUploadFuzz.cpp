// The diagnostics upload's answer ("/client/report") as the starter reads it:
// only a status "0000" takes the report and lets the collector clean up; any
// other answer keeps the files for the next start. Each piece is one upload
// of one record, its bytes the answer's body. The collector's folders live
// in a temporary folder of the input's own, removed when the input ends.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "session/diagnostics/QZAnalysis.h"
#include "session/diagnostics/QZAnalysisApiError.h"
#include "session/diagnostics/QZAnalysisPath.h"
#include "session/diagnostics/QZLogger.h"
#include "shell/QZDiagnosticsStarter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <optional>

namespace {

// The collector's queue has run what it was given; the completion hands the
// clean-up to it again.
void diagnosticsUploadDrain()
{
    QZAnalysis::analysis()->queue().sync([] {});
    QZAnalysis::analysis()->queue().sync([] {});
}

} // namespace

QZ_FUZZ_TARGET(diagnostics_upload)(const uint8_t *data, size_t size)
{
    static const qz::fuzz::Peer::Script http{qz::fuzz::http()};
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    QTemporaryDir root;
    QZ_FUZZ_CHECK(root.isValid());
    QZAnalysis::resetForTesting();
    QZAnalysisPath::setRootPathForTesting(root.path());
    QZAnalysis::analysis()->queue().sync(
        [] { QZLogger::setLogFilepath(QZAnalysisPath::logPath()); });
    {
        QZDiagnosticsStarter starter;
        std::optional<bool> outcome;
        QObject::connect(&starter, &QZDiagnosticsStarter::reportUploadFinished,
                         [&outcome](bool accepted) { outcome = accepted; });
        int uploads = 0;
        for (const qz::fuzz::Piece &p : qz::fuzz::pieces(data, size)) {
            if (++uploads > 3)
                break;
            auto record = QZAnalysisApiError::error();
            record->setApi(QStringLiteral("/api/fuzz"));
            QZAnalysis::writeLog(*record);
            outcome.reset();
            starter.startUploadAnalysis();
            // The report packed, then sent from the main thread.
            diagnosticsUploadDrain();
            peer.pump();
            peer.awaitHttp(5000);
            peer.play({p}, http);
            const QDeadlineTimer deadline(5000);
            while (!outcome && !deadline.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                QThread::usleep(100);
            }
            diagnosticsUploadDrain();
            peer.pump();
            QZ_FUZZ_CHECK(outcome.has_value());
            QZ_FUZZ_CHECK(*outcome == qz::fuzz::httpAnswerTaken(p.bytes));
            // A refused report stays for the next try; a taken one is gone.
            QZ_FUZZ_CHECK(QFile::exists(QZAnalysisPath::zipPath()) == !*outcome);
        }
    }
    QZAnalysis::resetForTesting();
    QZAnalysisPath::setRootPathForTesting(QString());
    peer.pump();
    return 0;
}
