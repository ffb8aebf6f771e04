#pragma once

#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZTbHoverLineCell.h"

#include <QPixmap>

class QZBaseView;
class QZLabel;

namespace qz {
class QZImageView;
}

// A category row of the message centre: its image, its name and the red dot
// of unread messages.
class QZMsgTabViewCell : public QZTbHoverLineCell
{
    Q_OBJECT

public:
    static constexpr const char *kIdentifier = "QZMsgTabViewCellID";
    static constexpr double kDotSize = 8;

    explicit QZMsgTabViewCell(QWidget *parent = nullptr);

    qz::QZImageView *imgView() const { return m_imgView; }
    QZLabel *txtName() const { return m_txtName; }
    QZBaseView *tipView() const { return m_tipView; }

    // Filled by the window: the category's image, name and whether it has
    // unread messages.
    void setCategory(const QPixmap &image, const QString &name, bool hasUnread);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();

    qz::QZImageView *m_imgView = nullptr;
    QZLabel *m_txtName = nullptr;
    QZBaseView *m_tipView = nullptr;
};
