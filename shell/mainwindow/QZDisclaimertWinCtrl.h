#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QTextEdit>
#include <QWidget>

class QTextDocument;

// The disclaimer window: the broker's disclaimer text on a white ground, its
// first heading larger. Made once by the main window and kept for the run.
class QZDisclaimertWinCtrl : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kTextResource = ":/texts/岚舟资本证券免责声明_ft.txt";
    static constexpr const char *kHeading = "免责声明";
    static constexpr double kWindowWidth = 900;
    static constexpr double kWindowHeight = 620;
    static constexpr int kTextPixelSize = 14;
    static constexpr int kHeadingPixelSize = 20;

    explicit QZDisclaimertWinCtrl(QObject *parent = nullptr);
    ~QZDisclaimertWinCtrl() override;

    // Made with its text view and text on first read.
    QWidget *window();
    QTextEdit *txtView() const { return m_txtView; }

    // The window's frame, top-left in screen coordinates (y down), for the
    // main screen's rectangle: centred a little left of and above the middle.
    static QRectF frameForScreen(const QRectF &screen);

    // The disclaimer as UTF-8 text; empty when the resource cannot be read.
    static QString readText(const QString &path = QString::fromUtf8(kTextResource));
    // The whole text at the body size, the first heading at its own size.
    static void fillDocument(QTextDocument *document, const QString &text);

private:
    void windowDidLoad();

    QPointer<QWidget> m_window;
    QPointer<QTextEdit> m_txtView;
};
