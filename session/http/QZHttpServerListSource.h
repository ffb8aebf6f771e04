#pragma once

#include "protocol/QZServerListSource.h"

#include <QString>

// Fetches "/pc_all_ip_list.json" from the update host through the shared HTTP
// client: a plain GET, no parameters, no signed fields. The host is the
// update host of the settings unless one is given.
class QZHttpServerListSource : public QZServerListSource
{
public:
    explicit QZHttpServerListSource(const QString &host = QString());

    void fetchServerList(Success success, Failure failure) override;

    QString host() const;
    static QString path() { return QStringLiteral("/pc_all_ip_list.json"); }

private:
    QString m_host;
};
