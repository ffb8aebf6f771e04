#pragma once

#include "session/records/QZStockItem.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class QZNamedClipboard;

namespace qz {

// Copy and paste of trade-card panels. A copy is a panel description, the
// five-slot list [class name, [x, y, w, h], {"code", "name", "dataType"},
// market type, panel style]; it travels on "DealClipboardName" and the
// trading page keeps it in memory. The "DealClipboard" named clipboard only
// holds the class name of the last copy, which the menus read to enable
// 粘贴. The static half builds descriptions and menu rules for panels and
// cards; an instance is the page's side (the stored copy). Main thread only.
class QZPanelClipboard
{
public:
    static const QString kPasteboardName;   // "DealClipboard"
    static const QString kNotificationName; // "DealClipboardName"
    enum Tag { kCopy = 0, kPaste = 1 };

    static QZNamedClipboard *pasteboard();
    // The class name of the last copy, "" when there is none.
    static QString pasteboardString();

    // ---- Descriptions ---------------------------------------------------------

    // {"code", "name", "dataType"} with "" for a missing or empty value.
    static QVariantMap stockSlot(const QZStockItem *stock);
    // A panel's own copy: its frame is the view plus the 2-pt margin on
    // each side, centred on the view two levels up (the card's canvas).
    static QVariantList panelDescription(const QString &className, const QSizeF &viewSize,
                                         const QSizeF &hostSize, const QVariantMap &stock,
                                         qint64 marketType, qint64 panelStyle);
    // The card's copy of its selected panel: the frame's own size, centred
    // on the scroll view's visible area.
    static QVariantList selectedDescription(const QString &className, const QSizeF &frameSize,
                                            const QSizeF &visibleSize, const QVariantMap &stock,
                                            qint64 marketType, qint64 panelStyle);
    // Posts the request: copy or paste with a description (or an empty one).
    static void post(int tag, const QVariantList &control);

    // ---- Menus ----------------------------------------------------------------

    // 粘贴 on a panel: only after a copy of its own class.
    static bool panelPasteEnabled(const QString &className);
    // 粘贴 on the empty canvas: after any copy.
    static bool canvasPasteEnabled();

    // ---- The page's side ----------------------------------------------------------

    struct Paste
    {
        QString className;
        QRectF frame;
        QZStockItem stockItem;
        qint64 marketType = 0;
        qint64 panelStyle = 0;
    };
    // A description read back; missing slots read as empty or 0.
    static Paste pasteContent(const QVariantList &control);

    // The page's view loaded: the clipboard starts empty.
    void viewDidLoad();
    // A request: a copy with a description is stored (and its class goes
    // to the clipboard); a paste answers the description to re-create,
    // its own when it has one, else the stored one. Nothing before any copy.
    std::optional<QVariantList> pasteBoardAction(const QVariantMap &userInfo);
    // The "v" key: the stored copy, if any.
    std::optional<QVariantList> borderAtion() const;
    const QVariantList &pasteBoardArr() const { return m_pasteBoardArr; }

private:
    QVariantList m_pasteBoardArr;
};

} // namespace qz
