#pragma once

#include <QImage>
#include <QList>
#include <QSize>

namespace qz {

// The pixels of a mostly clear 32-bit picture that are not its clear value
// (0, transparent black, or the opaque colour it was filled with), kept as
// runs of whole pixels on each row in picture order with their values; short
// gaps are joined into the runs around them. A picture can be laid back from
// them without being kept itself.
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
    // A picture of another depth gives no spans, and fits nothing.
    explicit QZKlineLitSpans(const QImage &picture, quint32 clear = 0);

    const QList<Span> &spans() const { return m_spans; }
    // Whether target has the size and format of the picture.
    bool fits(const QImage &target) const;

    // Makes a fitting target the picture the spans were found on: the spans
    // are written and every other pixel set to the clear value. False, with the target as
    // it was, when it does not fit.
    bool restore(QImage &target) const;

private:
    QList<Span> m_spans;
    QList<quint32> m_pixels; // the spans' pixels, one after the other
    QSize m_size;
    QImage::Format m_format = QImage::Format_Invalid;
    quint32 m_clear = 0;
};

} // namespace qz
