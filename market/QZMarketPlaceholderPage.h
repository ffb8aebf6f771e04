#pragma once

#include "market/module/QZMarketPage.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace qz {

// A market page that has not landed yet: an empty view under its name that
// answers the module's calls and does nothing.
class QZMarketPlaceholderPage : public QObject, public QZMarketPage
{
    Q_OBJECT

public:
    QZMarketPlaceholderPage(const QString &title, QObject *parent = nullptr);
    ~QZMarketPlaceholderPage() override;

    QWidget *view();
    qint64 curentIndex() const override { return m_curentIndex; }

private:
    QString m_title;
    qint64 m_curentIndex = 0;
    QPointer<QWidget> m_view;
};

} // namespace qz
