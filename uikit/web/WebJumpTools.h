#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class WebJumpVCDelegate;

// Hands the signed-in desktop session to the broker's member web pages:
// asks the interface server for a page address carrying the sign-in and
// passes the answer to its delegate. Lives for one request: made without a
// parent, it deletes itself once a handler has run, so a caller may start it
// and drop it.
class WebJumpTools : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kPath = "/passport/pc/exlogin";

    explicit WebJumpTools(QObject *parent = nullptr);

    // Watched, not owned; must implement WebJumpVCDelegate to be told
    // anything. A delegate that is gone by the answer hears nothing.
    void setWebDelegate(QObject *delegate) { m_webDelegate = delegate; }
    QObject *webDelegate() const { return m_webDelegate; }

    // Sends the hand-off for the page code; on failure the delegate gets the
    // fallback address. Only web pages' addresses (http or https with a host)
    // reach the delegate: another "url" in the answer is left out, another
    // fallback arrives empty.
    void webJumpAction(const QString &target, const QString &fileJumpURL);

    // What a delegate does with an answer: opens its "url" in the default
    // browser when it is an http or https address. False when nothing opened.
    static bool openJumpAnswer(const QVariantMap &answer);

private:
    WebJumpVCDelegate *delegate() const;

    QPointer<QObject> m_webDelegate;
};
