#pragma once

#include "market/legacy/QZBaseMarketViewController.h"

// The Hong Kong Connect board: paged and sorted on the server.
class QZHKMarketTong : public QZBaseMarketViewController
{
    Q_OBJECT
public:
    explicit QZHKMarketTong(QZLegacyListServices services = {}, QWidget *parent = nullptr);

protected:
    // Each layout asks the container to lay its right-hand view out again.
    void resizeEvent(QResizeEvent *event) override;
};
