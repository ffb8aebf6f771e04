#pragma once

#include "uikit/views/HoverButton.h"

#include <QColor>

namespace qz {

// The kind button of an indicator sub-pane: its image stands left of its
// left-aligned title, both vertically centred.
class QZKlineTechIdxNameButton : public HoverButton
{
    Q_OBJECT

public:
    explicit QZKlineTechIdxNameButton(QWidget *parent = nullptr);

    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_titleColor;
};

} // namespace qz
