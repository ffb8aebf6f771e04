/*
 * Shows the disclaimer in a read-only text view inside a window built on first request. window()
 * creates the widgets, then windowDidLoad() sets the colours and passes the text from readText()
 * to fillDocument(). Later calls return the same window without reading the text again.
 */
#include "shell/mainwindow/QZDisclaimertWinCtrl.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace {
Q_LOGGING_CATEGORY(lcDisclaimer, "qz.shell.disclaimer")

// Room between the window's edge and the text.
constexpr int kTextMargin = 24;

QFont disclaimerFont(int pixelSize)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}
} // namespace

QZDisclaimertWinCtrl::QZDisclaimertWinCtrl(QObject *parent) : QObject(parent) {}

// If the window was deleted elsewhere, the QPointer is already null and the delete does nothing.
// The text view is the window's child and goes with it.
QZDisclaimertWinCtrl::~QZDisclaimertWinCtrl()
{
    // A top-level window without a parent: freed here.
    delete m_window.data();
}

QWidget *QZDisclaimertWinCtrl::window()
{
    // The QPointer also turns null when the window is deleted, so the next call builds a new one.
    if (!m_window) {
        m_window = new QWidget;
        m_window->setObjectName(QStringLiteral("QZDisclaimertWinCtrl"));
        m_window->setMinimumSize(int(kWindowWidth), int(kWindowHeight));
        auto *layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        m_txtView = new QTextEdit(m_window);
        m_txtView->setObjectName(QStringLiteral("txtView"));
        m_txtView->setReadOnly(true);
        m_txtView->setFrameShape(QFrame::NoFrame);
        m_txtView->document()->setDocumentMargin(kTextMargin);
        layout->addWidget(m_txtView);
        windowDidLoad();
    }
    return m_window;
}

void QZDisclaimertWinCtrl::windowDidLoad()
{
    // White whatever the skin: the text is a printed document.
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    // Base is the ground of the text view, Window that of the widget around it; both are set so no
    // skin colour shows.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    m_window->setPalette(palette);
    m_window->setAutoFillBackground(true);
    m_txtView->setPalette(palette);
    fillDocument(m_txtView->document(), readText());
}

// A 1920 by 1080 screen at the origin gives left 960 - 512.5 = 447.5 and top 540 - 300 = 240. The
// offsets are fixed, not derived from the window size constants.
QRectF QZDisclaimertWinCtrl::frameForScreen(const QRectF &screen)
{
    return QRectF(screen.x() + screen.width() / 2 - 512.5, screen.y() + screen.height() / 2 - 300,
                  kWindowWidth, kWindowHeight);
}

QString QZDisclaimertWinCtrl::readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDisclaimer) << "disclaimer text not readable";
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

void QZDisclaimertWinCtrl::fillDocument(QTextDocument *document, const QString &text)
{
    if (!document)
        return;
    // Cleared first, so filling again replaces the text instead of adding to it.
    document->clear();
    QTextCursor cursor(document);
    QTextCharFormat body;
    body.setFont(disclaimerFont(kTextPixelSize));
    cursor.insertText(text, body);
    const QString heading = QString::fromUtf8(kHeading);
    const qsizetype at = text.indexOf(heading);
    if (at < 0)
        return;
    QTextCursor headingCursor(document);
    // The index in the text is used as a document position, which holds while each character
    // before the heading takes one position. A heading at 0 with its four characters selects 0 to
    // 4.
    headingCursor.setPosition(int(at));
    headingCursor.setPosition(int(at + heading.size()), QTextCursor::KeepAnchor);
    QTextCharFormat large;
    large.setFont(disclaimerFont(kHeadingPixelSize));
    headingCursor.mergeCharFormat(large);
}
