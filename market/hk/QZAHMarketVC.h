#pragma once

#include <QObject>

// The A+H premium list. Until it lands it is an empty page answering the
// calls the Hong Kong page makes, doing nothing.
class QZAHMarketVC : public QObject
{
    Q_OBJECT

public:
    explicit QZAHMarketVC(QObject *parent = nullptr) : QObject(parent) {}

    qint64 stockListType = -1;

    virtual void requestAHList() {}
    virtual void refreshAHList() {}
    virtual void reqRefshStockDetail() {}
    virtual void refreshStockWarningSign() {}
};
