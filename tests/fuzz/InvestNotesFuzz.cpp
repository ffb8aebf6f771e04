// The investment notes: pages of stored notes (each a JSON text with the
// note's text in hex) and the answers to saves and deletes, as the platform
// server sends them, driven through the notes pane's logic.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "alerts/notes/QZInvestmentNotesLogic.h"
#include "common/QZPreferenceManager.h"

#include "PBEnvelope.pb.h"

// Takes the notes logic through three rounds of answers: after the first refresh, after
// selections, an edit, a date, a removal and a filter, and after a new note. Each round cuts the
// same input into pieces again, so one input is played against different states of the logic. No
// results are compared here.
QZ_FUZZ_TARGET(invest_notes)(const uint8_t *data, size_t size)
{
    using Kind = QZSocketManager::SocketKind;
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(MemberCustomizedAttributeBatchGetRequestMsgType, "MemberCustomizedAttributeListResponse",
                         Kind::Platform),
        qz::fuzz::answer(MemberCustomizedAttributeSetRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::answer(MemberCustomizedAttributeDelRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::fail(MemberCustomizedAttributeBatchGetRequestMsgType),
        qz::fuzz::fail(MemberCustomizedAttributeSetRequestMsgType),
        qz::fuzz::wait(),
    };
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    QZPreferenceManager::setPreferenceValue(true, QZInvestmentNotesLogic::kRemoveKey);
    {
        // Declared before the logic, whose callback refers to it, so it is destroyed after the
        // logic.
        QObject owner;
        QZInvestmentNotesLogic logic([&owner] { return &owner; }, peer.sockets());
        logic.refreshData();
        peer.play(qz::fuzz::pieces(data, size), script);
        logic.scrolledToEnd();
        const int rows = int(logic.notes().size());
        for (int row = 0; row < rows && row < 8; ++row)
            logic.selectionChanged(row);
        logic.editorTextChanged(QStringLiteral("改$腾讯控股(00700)$"));
        // Picks the calendar's own date again when it is valid, else a fixed one, so an invalid
        // date is never passed in.
        logic.datePicked(logic.calendarDate().isValid() ? logic.calendarDate() : QDate(2024, 1, 2));
        logic.removeCurrentNote();
        logic.setFilterText(QStringLiteral("a"));
        peer.play(qz::fuzz::pieces(data, size), script);
        logic.setFilterText(QString());
        logic.createNote();
        peer.play(qz::fuzz::pieces(data, size), script);
    }
    // Pumped after the block, when the logic and its owner are already destroyed.
    peer.pump();
    return 0;
}
