#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QWidget;

namespace qz {
class QZWebContent;
}

// A plain window filled with one web view, loading one address at a time.
// Each screen keeps its own, sets the title and reuses it for later pages.
// When the web engine cannot start, the window says why and has no view.
class QZWebWindowCtr : public QObject
{
    Q_OBJECT

public:
    // Both kinds of web view are the same view here; the flag is kept for
    // the screens that ask for one.
    explicit QZWebWindowCtr(bool wkWebView = true, QObject *parent = nullptr);
    ~QZWebWindowCtr() override;

    QWidget *window() const { return m_window; }
    bool isWK() const { return m_isWK; }
    // The engine's view (a QWebEngineView); none when it cannot start.
    QWidget *wkWebView() const { return m_webView; }
    QWidget *webView() const { return m_webView; }

    // Percent-escapes the address and loads it. False, loading nothing, for an
    // address that still does not parse or is not an http or https address,
    // and when there is no view.
    bool setConnectUrl(const QString &address);

private:
    QPointer<QWidget> m_window;
    QWidget *m_webView = nullptr;
    qz::QZWebContent *m_content = nullptr;
    bool m_isWK = true;
};
