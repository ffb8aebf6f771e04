// The keyed-archive decoder; what it reads writes back and reads the same.

#include "tests/fuzz/QZFuzzSupport.h"

#include "platform/QZKeyedArchiver.h"
#include "platform/QZKeyedUnarchiver.h"

// Input that fails to decode, or whose root the archiver cannot write, ends quietly; anything else
// must survive a second decode with an equal value.
QZ_FUZZ_TARGET(keyed_archive)(const uint8_t *data, size_t size)
{
    bool ok = false;
    const QVariant root = QZKeyedUnarchiver::unarchiveObjectWithData(qz::fuzz::bytes(data, size), &ok);
    if (ok && QZKeyedArchiver::isArchivable(root)) {
        bool again = false;
        const QVariant back = QZKeyedUnarchiver::unarchiveObjectWithData(
            QZKeyedArchiver::archivedDataWithRootObject(root), &again);
        // Checked first, so a failed second decode shows apart from a changed value.
        QZ_FUZZ_CHECK(again);
        QZ_FUZZ_CHECK(qz::fuzz::sameValue(back, root));
    }
    return 0;
}
