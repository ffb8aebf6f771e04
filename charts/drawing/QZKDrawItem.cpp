/*
 * Fills a drawing's item with its starting style and converts it to and from the protobuf message
 * it is stored as. A new item takes its style from the saved preference, which is created from
 * defaults on first use. Loading starts from such an item and then overwrites the style with the
 * message's own. Screen coordinates and the selected state are not stored, so a loaded item has
 * neither until they are set.
 */
#include "charts/drawing/QZKDrawItem.h"

#include "common/QZPreferenceManager.h"

#include "MemberDataMessages.pb.h"

namespace {

// QString converts to and from std::string as UTF-8, the encoding protobuf expects in string
// fields.
std::string drawItemText(const QString &text)
{
    return text.toStdString();
}

QString drawItemString(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

QZKDrawItem::QZKDrawItem()
{
    _initData();
}

void QZKDrawItem::_initData()
{
    m_spotsArray.clear();
    m_spotsCoords.clear();
    m_tagsArray.clear();
    m_pId = 0;
    m_lineWidth = 2;
    m_lineType = 0;
    m_selected = false;
    const QVariantMap info = DrawInfo();
    m_color = info.value(kColorKey).toString();
    // Replaces the 2 set above: with the default dictionary a new item gets width 1.
    m_lineWidth = info.value(kLineWidthKey).toLongLong();
    m_lineType = info.value(kLineTypeKey).toLongLong();
}

QVariantMap QZKDrawItem::defaultDrawInfo()
{
    return {
        {kColorKey, QStringLiteral("FF0000")},
        {kLineWidthKey, 1},
        {kLineTypeKey, 0},
        {kFontSizeKey, 12},
    };
}

QVariantMap QZKDrawItem::DrawInfo()
{
    const QVariant stored = QZPreferenceManager::getPreferenceValueByKey(kDrawPreKey);
    // An absent, empty or differently typed preference falls through to the defaults.
    if (stored.typeId() == QMetaType::QVariantMap && !stored.toMap().isEmpty())
        return stored.toMap();
    const QVariantMap defaults = defaultDrawInfo();
    QZPreferenceManager::setPreferenceValue(defaults, kDrawPreKey);
    return defaults;
}

std::shared_ptr<QZKDrawItem> QZKDrawItem::kDrawItemFrom(const KlineDraw &draw)
{
    auto item = make();
    // Chart types are stored one higher than they are held: 0 is written as 1 and read back as 0.
    item->m_chartType = qint64(draw.klinetype()) - 1;
    // Every drawing the panel makes names the MA slot (16), stored as 1; the
    // write side stores slots up to 7 as slot + 1, read back the same way.
    const qint64 index = draw.indextype();
    // A stored 4 becomes slot 3, while 1 or anything above 8 becomes 16.
    item->m_techIdxType = index >= 2 && index <= 8 ? index - 1 : 16;
    item->m_drawType = draw.drawingtype();
    item->m_spotsArray.clear();
    for (const Spot &spot : draw.spots())
        item->m_spotsArray.append({drawItemString(spot.x()), drawItemString(spot.y())});
    item->m_color = drawItemString(draw.color());
    item->m_lineWidth = draw.width();
    item->m_lineType = draw.linetype();
    item->m_locked = draw.locked();
    item->m_tagsArray.clear();
    for (const Tag &tag : draw.tags())
        item->m_tagsArray.append({drawItemString(tag.content()), drawItemString(tag.textsize())});
    item->m_pId = draw.id();
    item->m_stockCode = drawItemString(draw.stockcode());
    item->m_dataType = drawItemString(draw.datatype());
    item->m_selected = false;
    return item;
}

KlineDraw QZKDrawItem::kLineDrawObj() const
{
    KlineDraw draw;
    draw.set_klinetype(qint32(m_chartType + 1));
    // Slot 3 is written as 4; slot 16 is above 7 and so is written as 1, which loading turns back
    // into 16.
    draw.set_indextype(m_techIdxType <= 7 ? qint32(m_techIdxType + 1) : 1);
    draw.set_drawingtype(qint32(m_drawType));
    // Spots are written in list order, which must be kept because the drawing kinds read their
    // points by position.
    for (const QZKDrawSpot &spot : m_spotsArray) {
        Spot *out = draw.add_spots();
        out->set_x(drawItemText(spot.x));
        out->set_y(drawItemText(spot.y));
    }
    draw.set_color(drawItemText(m_color));
    draw.set_width(qint32(m_lineWidth));
    draw.set_linetype(qint32(m_lineType));
    draw.set_locked(m_locked);
    for (const QZKDrawTag &tag : m_tagsArray) {
        Tag *out = draw.add_tags();
        out->set_content(drawItemText(tag.content));
        out->set_textsize(drawItemText(tag.textSize));
    }
    draw.set_id(m_pId);
    draw.set_stockcode(drawItemText(m_stockCode));
    draw.set_datatype(drawItemText(m_dataType));
    return draw;
}
