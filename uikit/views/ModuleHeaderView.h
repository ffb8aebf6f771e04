#pragma once

#include "uikit/views/QZBaseView.h"

// A title or tab band in the skin's module background, with a 1-pt line
// along its top and bottom edges.
class ModuleHeaderView : public QZBaseView
{
    Q_OBJECT

public:
    explicit ModuleHeaderView(QWidget *parent = nullptr);

    QZBaseView *topLine() const { return m_topLine; }
    QZBaseView *bottomLine() const { return m_bottomLine; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QZBaseView *m_topLine = nullptr;
    QZBaseView *m_bottomLine = nullptr;
};
