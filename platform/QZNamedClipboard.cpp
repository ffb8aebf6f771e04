/*
 * Keeps one text per name in a table shared by the whole process, with a single mutex guarding
 * both the table and the texts.
 */
#include "platform/QZNamedClipboard.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace {

// One lock for the book and every text: the texts are short and rarely
// touched.
QMutex &clipboardLock()
{
    static QMutex lock;
    return lock;
}

} // namespace

QZNamedClipboard *QZNamedClipboard::pasteboardWithName(const QString &name)
{
    static QHash<QString, std::shared_ptr<QZNamedClipboard>> book;
    QMutexLocker locker(&clipboardLock());
    // A new name gets an empty pointer here, filled under the same lock, so two threads asking at
    // once receive one object.
    std::shared_ptr<QZNamedClipboard> &board = book[name];
    if (!board)
        board.reset(new QZNamedClipboard(name));
    return board.get();
}

void QZNamedClipboard::clearContents()
{
    QMutexLocker locker(&clipboardLock());
    m_text = QString();
}

void QZNamedClipboard::setString(const QString &text)
{
    QMutexLocker locker(&clipboardLock());
    m_text = text;
}

QString QZNamedClipboard::string() const
{
    QMutexLocker locker(&clipboardLock());
    return m_text;
}

bool QZNamedClipboard::holds(const QString &text) const
{
    QMutexLocker locker(&clipboardLock());
    // QString compares null and empty as equal, so without the null test a cleared clipboard would
    // claim to hold "".
    return !m_text.isNull() && m_text == text;
}
