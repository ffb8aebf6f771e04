#pragma once

#include <QList>

class QImage;

namespace qz {

// The pixels of a mostly clear 32-bit picture that are not 0 (transparent
// black), as runs of whole pixels on each row in picture order; short gaps
// are joined into the runs around them.
class QZKlineLitSpans
{
public:
    struct Span
    {
        int y = 0;
        int left = 0;
        int right = 0; // one past the last pixel
    };

    QZKlineLitSpans() = default;
    // A picture of another depth counts as lit throughout.
    explicit QZKlineLitSpans(const QImage &picture);

    const QList<Span> &spans() const { return m_spans; }

    // Makes target the same pixels as source, the picture these spans were
    // found on: the spans are copied and every other pixel cleared, so the
    // rest of source is never read. A target of another size, format or row
    // length becomes a copy of source.
    void restore(QImage &target, const QImage &source) const;

private:
    QList<Span> m_spans;
};

} // namespace qz
