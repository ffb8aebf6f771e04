#pragma once

#include <QString>

// Named in-process clipboards: one text per name, shared by every screen of
// the process and never by other programs (the system clipboard stays the
// member's own). Thread-safe.
class QZNamedClipboard
{
public:
    // The clipboard of that name; the same object for the same name, alive
    // until the process ends.
    static QZNamedClipboard *pasteboardWithName(const QString &name);

    const QString &name() const { return m_name; }

    // Empties it; its text reads null afterwards.
    void clearContents();
    void setString(const QString &text);
    // Null when nothing was set since the last clear.
    QString string() const;
    // Whether it holds exactly this text.
    bool holds(const QString &text) const;

    QZNamedClipboard(const QZNamedClipboard &) = delete;
    QZNamedClipboard &operator=(const QZNamedClipboard &) = delete;

private:
    explicit QZNamedClipboard(const QString &name) : m_name(name) {}

    QString m_name;
    QString m_text;
};
