/*
 * Declares the separator widget, which shares the QZMenuItemDrawing interface with the ordinary
 * items.
 */
#pragma once

#include "uikit/popups/QZMenuItemDrawing.h"
#include "uikit/views/QZBaseView.h"

// The 11-point separator of a simulated menu.
class QZMenuSeparator : public QZBaseView, public QZMenuItemDrawing
{
    Q_OBJECT

public:
    static constexpr int kHeight = 11;

    explicit QZMenuSeparator(QWidget *parent = nullptr);
    ~QZMenuSeparator() override;

    void redrawIfNeeded(const QZNotification &notification) override;
    // Lets code holding the interface tell a separator from an item without a cast.
    bool isSeparator() const override { return true; }

protected:
    void paintEvent(QPaintEvent *event) override;
};
