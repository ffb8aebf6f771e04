#pragma once

#include <QString>
#include <QStringList>

namespace qz {

// The account field's e-mail completion: typing an at sign at the end offers
// the text with each of five mail domains; deleting the at sign withdraws
// them.
class QZEmailCompletion
{
public:
    enum class Action { None, Open, Close };

    // The five domains of the settings ("signin/mailDomains"), in their order.
    static QStringList mailDomains();

    // One change of the field's text; remembers it for the next.
    Action textDidChange(const QString &text);
    // The five rows for a text that ends with the at sign.
    static QStringList suggestions(const QString &text);

    QString preTextStr() const { return m_preTextStr; }

private:
    QString m_preTextStr;
};

} // namespace qz
