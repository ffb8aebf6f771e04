#pragma once

#include <QString>
#include <QtGlobal>

// One server address of a connection, with the two display names the server
// list gives it (kept, never shown).
class IPItem
{
public:
    IPItem() = default;

    // Keeps the low 16 bits of the port.
    static IPItem itemWithHost(const QString &host, qint64 port, const QString &tips,
                               const QString &ftTips);

    const QString &host() const { return m_host; }
    void setHost(const QString &host) { m_host = host; }
    quint16 port() const { return m_port; }
    void setPort(quint16 port) { m_port = port; }
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    const QString &ftText() const { return m_ftText; }
    void setFtText(const QString &ftText) { m_ftText = ftText; }

    friend bool operator==(const IPItem &, const IPItem &) = default;

private:
    QString m_host;
    quint16 m_port = 0;
    QString m_text;
    QString m_ftText;
};
