#pragma once

#include <QList>
#include <QString>

#include <optional>

// One subscription a connection holds: a topic and, except for the member
// topic "21", one security with its data-type code.
struct SandboxSubscription
{
    QString topic;
    QString securityCode; // empty for topic "21"
    QString dataType;     // as the subscriber gave it

    friend bool operator==(const SandboxSubscription &a, const SandboxSubscription &b)
    {
        return a.topic == b.topic && a.securityCode == b.securityCode;
    }
    friend bool operator<(const SandboxSubscription &a, const SandboxSubscription &b)
    {
        return a.topic != b.topic ? a.topic < b.topic : a.securityCode < b.securityCode;
    }

    // Reads the relatedParam text of requests 9 and 10:
    // {"securityCodes":[{"securityCode":"00700.HK", "dataType":"10000"},...]}.
    // Topic "21" takes the empty text and gives one entry without a security.
    // nullopt (with a reason) when the text is not of that form.
    static std::optional<QList<SandboxSubscription>>
    parseRelatedParam(const QString &topic, const QString &relatedParam, QString *error = nullptr);
};
