#pragma once

#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <limits>

// One info-mine icon of the K-line chart: a plain object, not a widget. The
// chart paints its image at its frame (main box coordinates, y up).
class QZKInfoMinesImgView
{
public:
    static constexpr qsizetype kNotFound = std::numeric_limits<qsizetype>::max();
    // The kinds, as bits: bulletins, financial reports, dividends, both of
    // the last two on one bar.
    static constexpr qint64 kBulletin = 1;
    static constexpr qint64 kFinReport = 16;
    static constexpr qint64 kDividend = 256;
    static constexpr qint64 kFinReportAndDividend = 272;

    QZKInfoMinesImgView() { _updateImage(); }

    qsizetype index() const { return m_index; }
    void setIndex(qsizetype index) { m_index = index; }
    qint64 infoMinesType() const { return m_infoMinesType; }
    void setInfoMinesType(qint64 type)
    {
        m_infoMinesType = type;
        _updateImage();
    }
    bool hoverIn() const { return m_hoverIn; }
    void setHoverIn(bool hover)
    {
        m_hoverIn = hover;
        _updateImage();
    }
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame) { m_frame = frame; }
    // The skin image the icon shows now.
    QString imageName() const { return m_imageName; }

    // The image of a kind, its hover form when hovered.
    static QString imageNameFor(qint64 type, bool hover);

private:
    void _updateImage() { m_imageName = imageNameFor(m_infoMinesType, m_hoverIn); }

    qsizetype m_index = kNotFound;
    qint64 m_infoMinesType = 0;
    bool m_hoverIn = false;
    QRectF m_frame;
    QString m_imageName;
};
