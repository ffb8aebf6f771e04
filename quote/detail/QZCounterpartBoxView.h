#pragma once

#include "quote/detail/QZCounterpartBoxText.h"
#include "quote/detail/QZDetailRequest.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QPointer>
#include <QWidget>

class QZTipsButton;

namespace qz {

// What the ADR and A/H boxes show, painted on two lines: the counterpart's
// caption, its code and name (a link) and its quote line; then the converted
// price and the difference with their captions. Colours are skin keys, read
// at paint time.
class QZCounterpartBoxView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kHeight = 39;

    struct Display
    {
        QString desc;
        QString link;
        QString quoteLine;
        const char *quoteKey = nullptr;
        QString conversionCaption;
        QString conversion;
        const char *conversionKey = nullptr;
        QString compareCaption;
        QString compare;
        const char *compareKey = nullptr;
        bool lineHidden = false;
    };

    QZCounterpartBoxView(QZCounterpartBoxServices services, QWidget *parent);

    ScreenLifetime &lifetime() { return m_lifetime; }
    const Display &display() const { return m_display; }
    // The A/H box's separator gives way while the ADR box shows below it.
    void setLineHidden(bool hidden);
    QRectF linkRect() const;
    const std::optional<QZStockItem> &stockItem() const { return m_stockItem; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }

    // The counterpart's click: opens its detail page.
    virtual void clickStockName() = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // Keeps the page's security; a change of security forgets the counterpart.
    void keep(const QZStockItem &stock);
    // Back to the look before the first answer: the counterpart, its quote,
    // the converted price and the difference of the security before go.
    virtual void forgetCounterpart();
    void applyCaptions(QZCounterpartBoxText::Box box);
    // Opens the counterpart in the stock module.
    static void openCounterpart(const QString &code, const QString &name, const QString &dataType);
    // No counterpart, as the page is told (nothing to show).
    virtual void tellNoCounterpart() = 0;
    // The start of a query: false when the tick has nothing to ask (no
    // ordinary stock). A change of security to one tells the page at once
    // that there is no counterpart, and still asks.
    bool beginQuery(QZCounterpartBoxText::Box box, bool isAutoRefresh);
    // The query on its channel ("codeChanged" or "autoRefresh"): only the
    // channel's latest answer arrives, and only while its security is still
    // the box's. A change of security without an answer reports none.
    template <class Answer, class Handler>
    void sendQuery(RequestMsgType type, const google::protobuf::Message &request, bool isAutoRefresh,
                   Handler onAnswer)
    {
        QPointer<QZCounterpartBoxView> self(this);
        const bool codeChanged = !isAutoRefresh;
        std::function<void(const RequestFailure &)> onFailure;
        if (codeChanged)
            onFailure = [self](const RequestFailure &) {
                if (self)
                    self->tellNoCounterpart();
            };
        detailRequest<Answer>(
            m_lifetime.owner(), Request::Connection::Quote, type, request,
            QString::fromLatin1(codeChanged ? "codeChanged" : "autoRefresh"), m_stockItem->securityCode(),
            m_services.sockets, [self] { return self && self->m_stockItem ? self->m_stockItem->securityCode() : QString(); },
            [self, codeChanged, onAnswer = std::move(onAnswer)](const Answer &answer) {
                if (self)
                    onAnswer(answer, codeChanged);
            },
            onFailure);
    }

    QZCounterpartBoxServices m_services;
    Display m_display;
    std::optional<QZStockItem> m_stockItem;
    qint64 m_marketType = 3;
    qint64 m_stockType = -1;
    ScreenLifetime m_lifetime{this};
};

} // namespace qz
