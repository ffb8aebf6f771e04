/*
 * Turns a panel into a five-slot list, posts it with a tag, and reads such a list back into typed
 * values. The static builders share one centring helper, so both kinds of copy have the same slot
 * order, which pasteContent relies on. State lives in two places: the named clipboard holds just
 * the class name for the menu rules, while the instance holds the full list. pasteBoardAction
 * writes both on a copy, and a paste is answered from the request or from that stored list.
 */
#include "trade/cards/QZPanelClipboard.h"

#include "platform/QZNamedClipboard.h"
#include "platform/QZNotificationCenter.h"

namespace qz {

const QString QZPanelClipboard::kPasteboardName = QStringLiteral("DealClipboard");
const QString QZPanelClipboard::kNotificationName = QStringLiteral("DealClipboardName");

namespace {

// "The integer part of": toward zero, as the stored frames are read.
int clipboardTrunc(double value)
{
    return static_cast<int>(value);
}

// The origin goes negative when the panel is larger than the host, and nothing clamps it. The half
// size is an integer division before the fraction is cut: a 305 wide panel on an 801 wide host
// gives 400.5 - 152 = 248.5, so x is 248.
QVariantList clipboardCentred(const QString &className, int w, int h, const QSizeF &host,
                              const QVariantMap &stock, qint64 marketType, qint64 panelStyle)
{
    const int x = clipboardTrunc(host.width() * 0.5 - w / 2);
    const int y = clipboardTrunc(host.height() * 0.5 - h / 2);
    return QVariantList{className, QVariantList{x, y, w, h}, stock, marketType, panelStyle};
}

// Only a real string is taken. A number or a missing key reads as "" rather than being converted.
QString clipboardText(const QVariantMap &map, const char *key)
{
    const QVariant v = map.value(QString::fromLatin1(key));
    return v.typeId() == QMetaType::QString ? v.toString() : QString("");
}

} // namespace

QZNamedClipboard *QZPanelClipboard::pasteboard()
{
    return QZNamedClipboard::pasteboardWithName(kPasteboardName);
}

QString QZPanelClipboard::pasteboardString()
{
    const QString text = pasteboard()->string();
    return text.isNull() ? QString("") : text;
}

// All three keys are present even for a null stock, so a reader need not tell a missing key from
// an empty value.
QVariantMap QZPanelClipboard::stockSlot(const QZStockItem *stock)
{
    const auto text = [](const QString &value) { return value.isEmpty() ? QString("") : value; };
    return QVariantMap{{QStringLiteral("code"), stock ? text(stock->securityCode()) : QString("")},
                       {QStringLiteral("name"), stock ? text(stock->name()) : QString("")},
                       {QStringLiteral("dataType"), stock ? text(stock->dataType()) : QString("")}};
}

QVariantList QZPanelClipboard::panelDescription(const QString &className, const QSizeF &viewSize,
                                                const QSizeF &hostSize, const QVariantMap &stock,
                                                qint64 marketType, qint64 panelStyle)
{
    // The margin is added before the fraction is cut, so a view 300.7 wide gives 304.
    return clipboardCentred(className, clipboardTrunc(viewSize.width() + 4),
                            clipboardTrunc(viewSize.height() + 4), hostSize, stock, marketType,
                            panelStyle);
}

QVariantList QZPanelClipboard::selectedDescription(const QString &className, const QSizeF &frameSize,
                                                   const QSizeF &visibleSize, const QVariantMap &stock,
                                                   qint64 marketType, qint64 panelStyle)
{
    return clipboardCentred(className, clipboardTrunc(frameSize.width()),
                            clipboardTrunc(frameSize.height()), visibleSize, stock, marketType,
                            panelStyle);
}

void QZPanelClipboard::post(int tag, const QVariantList &control)
{
    // The two keys are the ones pasteBoardAction reads, so both ends must change together.
    QZNotificationCenter::defaultCenter()->post(
        kNotificationName, QVariant(),
        QVariantMap{{QStringLiteral("tag"), tag}, {QStringLiteral("control"), control}});
}

bool QZPanelClipboard::panelPasteEnabled(const QString &className)
{
    return pasteboardString() == className;
}

bool QZPanelClipboard::canvasPasteEnabled()
{
    return !pasteboardString().isEmpty();
}

QZPanelClipboard::Paste QZPanelClipboard::pasteContent(const QVariantList &control)
{
    Paste paste;
    // value() answers an invalid variant past the end of a list, so a short or empty description
    // gives an empty name, a zero frame and zero numbers without an index check.
    paste.className = control.value(0).toString();
    const QVariantList frame = control.value(1).toList();
    paste.frame = QRectF(frame.value(0).toInt(), frame.value(1).toInt(), frame.value(2).toInt(),
                         frame.value(3).toInt());
    const QVariantMap stock = control.value(2).toMap();
    paste.stockItem = QZStockItem::itemWithCode(clipboardText(stock, "code"), clipboardText(stock, "name"),
                                                clipboardText(stock, "dataType"));
    paste.marketType = control.value(3).toLongLong();
    paste.panelStyle = control.value(4).toLongLong();
    return paste;
}

void QZPanelClipboard::viewDidLoad()
{
    pasteboard()->clearContents();
}

std::optional<QVariantList> QZPanelClipboard::pasteBoardAction(const QVariantMap &userInfo)
{
    if (userInfo.isEmpty())
        return std::nullopt;
    // A missing tag reads as 0, which is kCopy; the check for an empty description below then
    // keeps such a request from replacing the stored copy.
    const int tag = userInfo.value(QStringLiteral("tag")).toInt();
    const QVariantList control = userInfo.value(QStringLiteral("control")).toList();
    if (tag == kCopy) {
        // A copy from the empty canvas carries nothing and changes nothing.
        if (control.isEmpty())
            return std::nullopt;
        pasteboard()->clearContents();
        pasteboard()->setString(control.at(0).toString());
        m_pasteBoardArr = control;
        return std::nullopt;
    }
    // The stored copy is the condition even when the request brings its own description, so a
    // paste before the first copy answers nothing either way.
    if (tag == kPaste && !m_pasteBoardArr.isEmpty())
        return control.isEmpty() ? m_pasteBoardArr : control;
    return std::nullopt;
}

std::optional<QVariantList> QZPanelClipboard::borderAtion() const
{
    if (m_pasteBoardArr.isEmpty())
        return std::nullopt;
    return m_pasteBoardArr;
}

} // namespace qz
